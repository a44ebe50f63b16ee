/*
 * Opens one pop-up menu when any label in one window asks for a context menu, by filtering every
 * event of the application. The excluded labels are held through QPointer, so a label destroyed
 * later simply drops out of the list instead of being left dangling.
 */
#include "MenuRotulos.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

MenuRotulos::MenuRotulos(QWidget *janela, QMenu *popup, QList<QWidget *> excluidos)
    : QObject(janela), m_janela(janela), m_popup(popup)
{
    setObjectName(QStringLiteral("MenuRotulos"));
    for (QWidget *w : excluidos)
        m_excluidos << w;
    qApp->installEventFilter(this);
}

MenuRotulos::~MenuRotulos()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MenuRotulos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::ContextMenu || !m_janela || !m_popup)
        return false;
    auto *rotulo = qobject_cast<QLabel *>(objeto);
    if (!rotulo || rotulo->window() != m_janela || m_excluidos.contains(rotulo))
        return false;
    // A menu whose entries are all hidden (the local installation) stays shut.
    bool algumaVisivel = false;
    for (QAction *a : m_popup->actions())
        algumaVisivel = algumaVisivel || a->isVisible();
    if (!algumaVisivel)
        return false;
    // The chosen label is left on the menu as its "rotulo" property for the action's handler to
    // read. Returning true stops the label's own context menu.
    m_popup->setProperty("rotulo", QVariant::fromValue<QObject *>(rotulo));
    m_popup->popup(static_cast<QContextMenuEvent *>(evento)->globalPos());
    return true;
}
