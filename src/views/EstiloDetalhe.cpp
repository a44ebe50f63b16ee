/*
 * Paints each tab of a detail page bar in colours read from its page: the tab being drawn is found
 * by its rectangle's centre, mapped to the page of the parent QTabWidget, and its shape is filled
 * or its label recoloured. Bars outside a QTabWidget, other elements and pages without the
 * properties keep the base style's drawing.
 */
#include "EstiloDetalhe.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

void EstiloDetalhe::drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *pintor,
                                const QWidget *widget) const
{
    const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(opcao);
    const auto *barra = qobject_cast<const QTabBar *>(widget);
    const auto *paginas = barra ? qobject_cast<const QTabWidget *>(barra->parentWidget()) : nullptr;
    if (!aba || !paginas || (elemento != CE_TabBarTabShape && elemento != CE_TabBarTabLabel)) {
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
        return;
    }
    // The tab option carries no index, so the tab is found from the centre of the rectangle being
    // drawn.
    const int indice = barra->tabAt(aba->rect.center());
    QWidget *pagina = indice >= 0 ? paginas->widget(indice) : nullptr;
    const QColor fundo = pagina ? pagina->property("corAba").value<QColor>() : QColor();
    const QColor texto = pagina ? pagina->property("corTextoAba").value<QColor>() : QColor();
    if (elemento == CE_TabBarTabShape && fundo.isValid()) {
        QProxyStyle::drawControl(elemento, opcao, pintor, widget);
        // The base shape is drawn first; the fill is inset 2 px at the sides, 1 at the top and 2
        // at the bottom, so the frame stays visible.
        pintor->fillRect(aba->rect.adjusted(2, 1, -2, -2), fundo);
        return;
    }
    if (elemento == CE_TabBarTabLabel && texto.isValid()) {
        // A copy is recoloured so the caller's option is left as it was; both text roles are set
        // because styles differ in which one the label uses.
        QStyleOptionTab copia(*aba);
        copia.palette.setColor(QPalette::WindowText, texto);
        copia.palette.setColor(QPalette::ButtonText, texto);
        QProxyStyle::drawControl(elemento, &copia, pintor, widget);
        return;
    }
    QProxyStyle::drawControl(elemento, opcao, pintor, widget);
}

int EstiloDetalhe::pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *widget) const
{
    if (metrica == PM_TabBarTabHSpace)
        return 12;
    return QProxyStyle::pixelMetric(metrica, opcao, widget);
}

void EstiloDetalhe::Aplica(QTabBar *barra)
{
    auto *estilo = new EstiloDetalhe;
    // Parented to the bar, the style is destroyed along with the bar.
    estilo->setParent(barra);
    barra->setStyle(estilo);
}
