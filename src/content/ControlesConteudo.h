#pragma once

// Controls the content pages share: rich texts and pictures bound to a
// column of the parameters record (property "dataField", which the screen
// translation turns into the language's column), captions and buttons in
// the pages' look.

#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace db {
class AbstractDataset;
}

namespace conteudo {

// A read-only rich text without frame or caret, bound to the column.
QTextEdit *TextoConteudo(QWidget *pai, const char *nome, const QString &coluna);
// A picture bound to the column (empty until loaded).
QLabel *ImagemConteudo(QWidget *pai, const char *nome, const QString &coluna);
// A caption in the pages' heading (grande) or label style.
QLabel *RotuloConteudo(QWidget *pai, const char *nome, const QString &texto, bool grande = false);
// The pages' coloured button.
QPushButton *BotaoConteudo(QWidget *pai, const char *nome, const QString &texto);

// The column a control is bound to.
QString ColunaDe(const QWidget *controle);
// Loads the bound column's rich text from the record's current row.
void CarregaTexto(QTextEdit *texto, db::AbstractDataset *registro);
// The picture stored in a column of the record's current row (null when the
// column is null or missing).
QPixmap ImagemColuna(db::AbstractDataset *registro, const QString &coluna);
// The text shows something besides blanks.
bool TemTexto(const QTextEdit *texto);

// A menu button's fixed page: its tab made visible and the page brought to
// the front; when it already was in front its show handler runs again.
// contar runs first when the tab was hidden (the usage statistics count
// only such openings).
void AbrePagina(QTabWidget *paginas, QWidget *pagina, const std::function<void()> &aoMostrar,
                const std::function<void()> &contar);
// Closing a fixed page hides it and its tab; it is never destroyed.
void FechaPagina(QTabWidget *paginas, QWidget *pagina);

} // namespace conteudo
