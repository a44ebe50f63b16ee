#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

// The labels' pop-up menu ("Editar Tooltip") on every label of the main
// window: those made at start and those the views and pages add later. It
// watches the application's context-menu requests instead of wiring each
// label once.
class MenuRotulos : public QObject
{
    Q_OBJECT
public:
    // excluidos: labels that keep no menu.
    MenuRotulos(QWidget *janela, QMenu *popup, QList<QWidget *> excluidos);
    ~MenuRotulos() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> m_janela;
    QPointer<QMenu> m_popup;
    QList<QPointer<QWidget>> m_excluidos;
};
