#pragma once

#include <QHash>
#include <QProxyStyle>

class QTabWidget;

// Draws the workspace's tab strip: each tab in its page's colour (property
// "corAba", white by default) with silver borders, Verdana 13 pixels, the
// active tab bold, 25 pixels high.
class EstiloAbas : public QProxyStyle
{
    Q_OBJECT
public:
    explicit EstiloAbas(QTabWidget *paginas);

    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho,
                           const QWidget *widget) const override;

    // The font of a tab (bold when active).
    static QFont fonteAba(bool ativa);

private:
    QTabWidget *m_paginas;
    // Widths of tab texts in the bold face: the strip is laid out again on
    // every page change, once per tab, and shaping the texts each time made
    // showing a page slower the more tabs were open.
    mutable QHash<QString, int> m_larguras;
};
