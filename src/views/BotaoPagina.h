#pragma once

#include <QLabel>

#include <functional>

// A coloured panel with a centred caption that acts as a button: the page
// buttons and the "<" and ">" buttons of the picture page. Its colour is a
// property, so a copy made with CopiaPropriedades takes it with the size
// and the font; the click handler is copied by hand.
class BotaoPagina : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor cor READ cor WRITE setCor)
public:
    explicit BotaoPagina(QWidget *parent = nullptr);

    QColor cor() const;
    void setCor(const QColor &cor);

    std::function<void(BotaoPagina *)> OnClick;

    // Runs the click handler as a click with the mouse would.
    void Clica();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
};
