#pragma once

#include <QProxyStyle>

// Tabs of a view's detail pages, each in its page's colours: background
// from the page property "corAba", text from "corTextoAba" (the style's
// own look when unset).
class EstiloDetalhe : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget) const override;
};
