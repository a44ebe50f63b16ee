/*
 * Replaces how a QTabBar paints and sizes its tabs, and leaves every other element to the base
 * style. drawControl takes the tab's index from its rectangle, looks up the page at that index in
 * the QTabWidget, and fills the tab with that page's "corAba" colour before drawing the label in
 * the tab font. sizeFromContents reserves the bold text's width plus margins and any close button,
 * at a fixed height. Both methods inset the label by the same amounts, so the text drawn fits the
 * width that was measured. m_larguras caches the text widths across layouts.
 */
#include "EstiloAbas.h"

#include "app/Visual.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace {
// Every tab gets this height whatever the font or text.
constexpr int kAlturaAba = 25;
// Horizontal inset on each side of the label; sizeFromContents adds it twice so the drawn label
// has exactly the measured width.
constexpr int kMargem = 10;
} // namespace

EstiloAbas::EstiloAbas(QTabWidget *paginas) : QProxyStyle(), m_paginas(paginas) {}

QFont EstiloAbas::fonteAba(bool ativa)
{
    return visual::verdana(13, ativa);
}

void EstiloAbas::drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                             const QWidget *widget) const
{
    // Anything that is not a tab option on a QTabBar, or not one of the three tab elements, is
    // drawn by the base style unchanged.
    const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
    const auto *barra = qobject_cast<const QTabBar *>(widget);
    if (!aba || !barra ||
        (elemento != CE_TabBarTab && elemento != CE_TabBarTabShape && elemento != CE_TabBarTabLabel)) {
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
        return;
    }
    const bool ativa = aba->state & State_Selected;
    if (elemento == CE_TabBarTab || elemento == CE_TabBarTabShape) {
        // The index is found from the rectangle's centre; -1 (no tab there) leaves the fill white.
        const int indice = barra->tabAt(aba->rect.center());
        QColor cor = Qt::white;
        if (m_paginas && indice >= 0) {
            // A missing property or an invalid colour keeps the white default.
            const QVariant v = m_paginas->widget(indice)->property("corAba");
            if (v.isValid() && v.value<QColor>().isValid())
                cor = v.value<QColor>();
        }
        pintor->save();
        // Inactive tabs start 2 pixels lower, so the active one stands taller; the right edge is
        // pulled in one pixel so its border stays inside the rectangle.
        const QRect r = aba->rect.adjusted(0, ativa ? 0 : 2, -1, 0);
        pintor->fillRect(r, cor);
        pintor->setPen(QColor(192, 192, 192));
        pintor->drawLine(r.bottomLeft(), r.topLeft());
        pintor->drawLine(r.topLeft(), r.topRight());
        pintor->drawLine(r.topRight(), r.bottomRight());
        // Only inactive tabs are closed at the bottom; the active tab stays open towards its page.
        if (!ativa)
            pintor->drawLine(r.bottomLeft(), r.bottomRight());
        pintor->restore();
    }
    if (elemento == CE_TabBarTab || elemento == CE_TabBarTabLabel) {
        pintor->save();
        pintor->setFont(fonteAba(ativa));
        pintor->setPen(Qt::black);
        QRect r = aba->rect.adjusted(kMargem, 0, -kMargem, 0);
        // Leaves room for the close button and a 2-pixel gap, the same amount sizeFromContents
        // adds.
        if (aba->rightButtonSize.isValid())
            r.adjust(0, 0, -aba->rightButtonSize.width() - 2, 0);
        pintor->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, aba->text);
        pintor->restore();
    }
}

QSize EstiloAbas::sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho,
                                   const QWidget *widget) const
{
    if (tipo != CT_TabBarTab)
        return QProxyStyle::sizeFromContents(tipo, opcao, tamanho, widget);
    const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
    const QString texto = aba ? aba->text : QString();
    // Room for the bold face, so the strip does not move when a tab becomes
    // the active one, and for the close button.
    auto medida = m_larguras.constFind(texto);
    if (medida == m_larguras.cend()) {
        // The cache is emptied once it holds more than 1024 texts, which keeps it from growing
        // without limit.
        if (m_larguras.size() > 1024)
            m_larguras.clear();
        medida = m_larguras.insert(texto, QFontMetrics(fonteAba(true)).horizontalAdvance(texto));
    }
    // For example, a text 80 pixels wide in bold gives 100, and a 16-pixel close button makes it
    // 118, at 25 pixels high.
    int largura = *medida + 2 * kMargem;
    if (aba && aba->rightButtonSize.isValid())
        largura += aba->rightButtonSize.width() + 2;
    return QSize(largura, kAlturaAba);
}
