#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// The texts of a window's components that the translation pass and the
// phrase list work on, found the same way for both. How component kinds map
// onto Qt:
//   caption       QLabel, QGroupBox title and QAbstractButton text;
//   tab caption   the tab text of a page in its QTabWidget;
//   grid title    each GridColumn title of a db::DatasetModel;
//   prompt text   QLineEdit placeholderText;
//   menu item     QAction text;
//   hint          toolTip of a widget;
//   Tag           the dynamic property "tag" (int, 0 when absent).
// Captions, tab captions and hints of components with Tag 1 are left alone,
// and so are the hints of data-bound picture controls (property "dataField").
namespace textostela {

enum class Tipo
{
    Rotulo,      // QLabel
    Painel,      // QGroupBox
    Botao,       // QAbstractButton
    Aba,         // tab caption
    TituloGrade, // grid column title
    TextoVazio,  // prompt text of an edit
    ItemMenu,    // QAction
    Dica,        // hint
};

struct Texto
{
    QObject *componente;
    Tipo tipo;
    QString texto;
    std::function<void(const QString &)> grava;
};

int Tag(const QObject *componente);

// Every component of the window in creation order (each parent before its
// children, siblings in the order they were made), without the contents of
// other windows parented to it (dialogs); a pop-up menu's actions belong to
// the window. Models shown by its item views come right after the view.
QList<QObject *> Componentes(QWidget *janela);

// The texts of one component in the order of the translation table.
QList<Texto> TextosDe(QObject *componente);

// TextosDe over Componentes, in walk order.
QList<Texto> TextosDaJanela(QWidget *janela);

} // namespace textostela
