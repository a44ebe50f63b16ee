#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// The exploded figure's picture control: draws its picture centred, and
// with stretching on scaled proportionally to its own size, always from the
// original picture so that it stays sharp at any size.
class ImagemVista : public QWidget
{
    Q_OBJECT
public:
    explicit ImagemVista(QWidget *parent = nullptr);

    void setImagem(const QImage &imagem);
    const QImage &imagem() const { return m_imagem; }
    void setEsticar(bool esticar);
    bool esticar() const { return m_esticar; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QImage m_imagem;
    bool m_esticar = false;
    QPixmap m_cache;
};
