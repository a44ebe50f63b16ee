#pragma once

#include <QLabel>

#include <functional>

// A callout on the exploded figure: a small numbered panel that points at
// one item of the drawing and knows the component row it stands for.
class TPnlIndex : public QLabel
{
    Q_OBJECT
public:
    explicit TPnlIndex(QWidget *parent = nullptr);

    int ChaveFigura = 0;
    int ChaveMontagem = 0;
    int ChaveReparosPecas = 0;
    int ChavePecasReparos = 0;
    // Takes part in the current blinking.
    bool Piscando = false;
    int TopOriginal = 0;
    int LeftOriginal = 0;

    // Click and double-click handlers (copied from the template).
    std::function<void(TPnlIndex *)> OnClick;
    std::function<void(TPnlIndex *)> OnDblClick;

    void setCorFundo(const QColor &cor);
    QColor corFundo() const;
    void setCorFonte(const QColor &cor);
    QColor corFonte() const;
    void setNegrito(bool negrito);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    bool m_duplo = false;
    bool m_clicou = false;
};
