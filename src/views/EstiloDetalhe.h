#pragma once

#include <QProxyStyle>

// Tabs of a view's detail pages, each in its page's colours: background
// from the page property "corAba", text from "corTextoAba" (the style's
// own look when unset). Tabs are padded narrowly so that every page's tab
// fits the detail pages at their minimum width.
class EstiloDetalhe : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao = nullptr,
                    const QWidget *widget = nullptr) const override;
};
