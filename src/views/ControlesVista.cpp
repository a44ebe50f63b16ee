/*
 * Builds the product views' shared controls, each with an object name and the views' Verdana fonts
 * and colours, plus datasets over named design queries rewritten for the run's market, and helpers
 * that lay out and fit grids once shown. The header builders work together: RotuloVista and
 * CampoCabecalho make caption-field pairs, AvisoVista's label goes inside PainelAvisoVista, and
 * CabecalhoVista lays all of them into one two-row grid. CoresGradeVista installs a hook that
 * reads the grid's own dataset at paint time, so it follows whatever dataset the grid shows. No
 * state is kept between calls.
 */
#include "ControlesVista.h"
#include "CoresVista.h"
#include "GradeVista.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "i18n/Traduz.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

QLabel *RotuloVista(QWidget *pai, const char *nome, const char *texto)
{
    // The screen translation pass finds the caption by its Portuguese text.
    auto *l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(visual::verdana(13, true));
    QPalette p = l->palette();
    // The same grey (93, 93, 93) as PainelVazioVista's caption, so captions and empty-page notices
    // match.
    p.setColor(QPalette::WindowText, QColor(93, 93, 93));
    l->setPalette(p);
    return l;
}

QLineEdit *CampoCabecalho(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFont(visual::verdana(16, true));
    // Tab never lands on the field, but a click still can, so the read-only text stays selectable.
    e->setFocusPolicy(Qt::ClickFocus);
    // A transparent background lets the field show the header's colour behind it, so it reads as
    // text rather than an input box.
    e->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0,80,160); background: transparent; }"));
    return e;
}

QLabel *AvisoVista(QWidget *pai, const char *nome, const char *texto)
{
    auto *l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(visual::verdana(15, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

QLabel *EstrelaVista(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFixedSize(28, 28);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(visual::iconeEstrela(24, false));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QFrame *PainelAvisoVista(QWidget *pai, const char *nome, QLabel *aviso)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(aviso);
    painel->hide();
    return painel;
}

QWidget *CabecalhoVista(QWidget *pai, std::initializer_list<std::pair<QLabel *, QLineEdit *>> campos,
                        QWidget *aviso, QLabel *estrela)
{
    auto *cabecalho = new QWidget(pai);
    auto *grade = new QGridLayout(cabecalho);
    grade->setContentsMargins(4, 2, 4, 2);
    grade->setHorizontalSpacing(12);
    grade->setVerticalSpacing(0);
    int coluna = 0;
    // Two pairs put their captions at (0,0) and (0,1) and their fields at (1,0) and (1,1); the
    // notice then takes column 2 and the star column 3, each spanning both rows.
    for (const auto &[rotulo, campo] : campos) {
        grade->addWidget(rotulo, 0, coluna);
        grade->addWidget(campo, 1, coluna);
        ++coluna;
    }
    grade->addWidget(aviso, 0, coluna, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(estrela, 0, coluna + 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Column 1 gets all the spare width; with only one pair, column 1 is the notice panel instead
    // of a field.
    grade->setColumnStretch(1, 1);
    return cabecalho;
}

QWidget *PainelBranco(QWidget *pai, const char *nome)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QString::fromLatin1(nome));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

QWidget *PaginaVista(QTabWidget *paginas, const char *nome, const char *titulo)
{
    // Created without a parent: addTab reparents the panel into the tab widget.
    QWidget *p = PainelBranco(nullptr, nome);
    paginas->addTab(p, Traduz(QString::fromUtf8(titulo)));
    return p;
}

GradeVista *PaginaGradeVista(QWidget *pagina, const char *nomeRotulo, const char *titulo, const char *nomeGrade)
{
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->addWidget(RotuloVista(pagina, nomeRotulo, titulo));
    auto *grade = new GradeVista(QString::fromLatin1(nomeGrade), pagina);
    // Stretch 1 gives the grid all the height the caption leaves.
    coluna->addWidget(grade, 1);
    return grade;
}

QLabel *PainelVazioVista(QWidget *pagina, const char *nome, const char *texto)
{
    auto *l = new QLabel(Traduz(QString::fromUtf8(texto)), pagina);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(visual::verdana(13, true));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(93, 93, 93));
    l->setPalette(p);
    return l;
}

db::Dataset *ConsultaVista(QObject *dono, db::Database *banco, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    // The market markers are replaced first, then the fixed keys registered under this query's
    // name.
    QString sql =
        db::SubstituiMarcadoresMercado(db::ConsultaProjeto(n), db::CondicoesDoMercado(SufixoIdioma()));
    sql = db::SubstituiChavesFixas(n, sql);
    auto *ds = new db::Dataset(banco, dono);
    ds->setObjectName(n);
    ds->setSelectSql(sql);
    return ds;
}

void CoresGradeVista(GradeVista *g, const QStringList &colunasNumero)
{
    g->setDataHook([g, colunasNumero](int linha, int coluna, int papel) -> QVariant {
        db::AbstractDataset *ds = g->dataset();
        // Only the display text of the listed columns is rewritten; the field is looked up by
        // name, and a field the dataset lacks formats an empty string.
        if (papel == Qt::DisplayRole) {
            const QString &campo = g->modelo()->columns()[coluna].field;
            if (!colunasNumero.contains(campo))
                return {};
            const int i = ds->fieldIndex(campo);
            return FormataNumeroTelka(i >= 0 ? ds->valueAt(linha, i).toString() : QString());
        }
        // The colours follow the dataset's current row, not the view's selection, so moving the
        // dataset moves the highlight.
        if (linha != ds->currentRow())
            return {};
        if (papel == Qt::BackgroundRole)
            return Cores().CorLinhaSelecionada;
        if (papel == Qt::ForegroundRole)
            return QColor(Qt::black);
        return {};
    });
}

void MovePainelParaAba(QWidget *painel, QWidget *aba)
{
    // A zero-margin layout is created only when the tab has none; a later move adds the panel to
    // the existing layout.
    if (!aba->layout()) {
        auto *l = new QVBoxLayout(aba);
        l->setContentsMargins(0, 0, 0, 0);
    }
    painel->setParent(aba);
    aba->layout()->addWidget(painel);
}

void AjustaGradesVista(QWidget *painel, std::initializer_list<QTableView *> grades)
{
    // Running the layout now gives the grids their final sizes before the scroll bar and columns
    // are fitted to them.
    if (painel->layout())
        painel->layout()->activate();
    for (QTableView *g : grades) {
        AjustaBarraRolagem(g, false);
        AjustaColunasGrade(g);
    }
}

int PosicaoAtual(db::AbstractDataset *dataset, const QString &campo)
{
    // An empty dataset has no row to read, so 0 is returned without touching the field.
    return dataset->isEmpty() ? 0 : dataset->fieldByName(campo).asInteger();
}
