#pragma once

#include <QProxyStyle>

class QTabBar;

// Tabs of a view's detail pages, each in its page's colours: background
// from the page property "corAba", text from "corTextoAba" (the style's
// own look when unset). Tabs are padded narrowly so that every page's tab
// fits the detail pages at their minimum width.
class EstiloDetalhe : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    // Styles the bar with a style of its own that goes with the bar: a
    // widget does not own the style it is given.
    static void Aplica(QTabBar *barra);

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao = nullptr,
                    const QWidget *widget = nullptr) const override;
};
