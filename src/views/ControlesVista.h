#pragma once

// Building blocks the product views share: named controls in the views'
// look (captions, header fields and headers, detail pages), datasets over
// the design queries, the selected-row colours of a list, the move of a
// shared panel into a tab and the fitting of its grids once shown.

#include <QStringList>

#include <initializer_list>
#include <utility>

class GradeVista;
class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QTabWidget;
class QTableView;
class QWidget;

namespace db {
class AbstractDataset;
class Database;
class Dataset;
} // namespace db

// A caption in the views' label style.
QLabel *RotuloVista(QWidget *pai, const char *nome, const char *texto);
// A read-only header field.
QLineEdit *CampoCabecalho(QWidget *pai, const char *nome);
// The red notice label of a header (hint and hand cursor set on show).
QLabel *AvisoVista(QWidget *pai, const char *nome, const char *texto);
// The favourites star of a header.
QLabel *EstrelaVista(QWidget *pai, const char *nome);
// The hidden panel holding a header's notice label.
QFrame *PainelAvisoVista(QWidget *pai, const char *nome, QLabel *aviso);
// A product view's header: caption-over-field pairs side by side (the second
// takes the spare width), then the notice panel and the star at the right.
QWidget *CabecalhoVista(QWidget *pai, std::initializer_list<std::pair<QLabel *, QLineEdit *>> campos,
                        QWidget *aviso, QLabel *estrela);
// A white panel named as the form names it.
QWidget *PainelBranco(QWidget *pai, const char *nome);
// A white detail page added to the page control under its translated title.
QWidget *PaginaVista(QTabWidget *paginas, const char *nome, const char *titulo);
// Fills a detail page with a caption over one grid, and returns the grid.
GradeVista *PaginaGradeVista(QWidget *pagina, const char *nomeRotulo, const char *titulo, const char *nomeGrade);
// The grey caption a page shows behind an empty text box.
QLabel *PainelVazioVista(QWidget *pagina, const char *nome, const char *texto);

// A dataset over the design query of that name, with the market of the run
// and the fixed design key replaced by :CHAVE.
db::Dataset *ConsultaVista(QObject *dono, db::Database *banco, const char *nome);

// The list's selected row on the selection colour with black text; the
// listed columns show part numbers in their display form.
void CoresGradeVista(GradeVista *grade, const QStringList &colunasNumero = {});

// Moves a view's shared panel into the tab, filling it.
void MovePainelParaAba(QWidget *painel, QWidget *aba);

// After a view's lists were loaded behind its hidden panel and the panel is
// shown: lays the panel out at once, then each shown grid gets its vertical
// scroll bar only when its rows do not fit and its columns fitted.
void AjustaGradesVista(QWidget *painel, std::initializer_list<QTableView *> grades);

// The key a list's current row holds in campo, to keep the user's place;
// 0 for an empty list.
int PosicaoAtual(db::AbstractDataset *dataset, const QString &campo);
