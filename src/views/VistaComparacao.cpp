/*
 * Builds and runs the comparison page: a splitter with two halves, each holding a number input, a
 * description and a component grid over either a part or a repair-kit component dataset. Enter,
 * leaving the input, or the Comparar button call carregaComparacao, which looks up the first
 * matching product in the cached rows and passes it to carregaProduto. carregaProduto runs that
 * product's component query, stores its "<key>" list and repaints both grids. Each grid's paint
 * hook reads the other half's list to colour the shared components green. Typing into an input
 * empties its half; m_escrevendo stops the lookup's own write from doing so.
 */
#include "VistaComparacao.h"
#include "ControlesVista.h"
#include "CoresVista.h"
#include "GradeVista.h"
#include "ProdutosComparaveis.h"

#include "app/RotinasLayout.h"
#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The counted option of the home button "Comparar Produtos".
constexpr int kOpcaoComparar = 6;

// The component key column behind both the "<key>" lists and the double-click that opens a
// component.
const QString kChaveFilha = QStringLiteral("CHAVE_PECA_FILHA");

db::Dataset *listaComponentes(QObject *dono, db::TDM *dm, const char *nome)
{
    // A dataset on the main database, owned by dono; it gets its query text only when
    // carregaProduto assigns one.
    auto *ds = new db::Dataset(dm->Banco, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    return ds;
}

QString marcaChave(const QVariant &chave)
{
    // The brackets make contains match whole keys only: "<12>" is not found in "<112>".
    return QLatin1Char('<') + db::AbstractDataset::textOf(chave) + QLatin1Char('>');
}

} // namespace

VistaComparacao::VistaComparacao(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas,
                                 db::Dataset *montagemPeca, db::Dataset *componentesReparo, QObject *parent)
    : QObject(parent), tabComparar(abas->tabComparar), m_dm(dm), m_abas(abas), m_estatisticas(estatisticas),
      m_montagemPeca(montagemPeca), m_componentesReparo(componentesReparo),
      m_produtos(std::make_unique<ProdutosComparaveis>())
{
    setObjectName(QStringLiteral("VistaComparacao"));
    // tProduto's rows are read by ProdutosComparaveis::carrega on the first lookup.
    tProduto = ConsultaVista(this, dm->Banco, "tProduto");
    tComparaPeca1 = listaComponentes(this, dm, "tComparaPeca1");
    tComparaPeca2 = listaComponentes(this, dm, "tComparaPeca2");
    tComparaReparo1 = listaComponentes(this, dm, "tComparaReparo1");
    tComparaReparo2 = listaComponentes(this, dm, "tComparaReparo2");
    // This comes after the four datasets exist, because montaPagina puts them into the halves that
    // the grids bind to.
    montaPagina();

    m_abas->DefineFechamento(tabComparar, [this] { tabCompararClose(); });
    // The grids are refitted and the input focused only when the page that became current is the
    // comparison page.
    connect(m_abas, &AreaAbas::paginaMudou, this, [this](QWidget *pagina) {
        if (pagina == tabComparar)
            tabCompararShow();
    });
}

// ---- Page ------------------------------------------------------------------

void VistaComparacao::montaPagina()
{
    auto *tudo = new QVBoxLayout(tabComparar);
    tudo->setContentsMargins(0, 0, 0, 0);
    AdvSplitter2 = new QSplitter(Qt::Horizontal, tabComparar);
    AdvSplitter2->setObjectName(QStringLiteral("AdvSplitter2"));
    AdvSplitter2->setChildrenCollapsible(false);
    AdvSplitter2->setHandleWidth(5);
    tudo->addWidget(AdvSplitter2);

    // Both halves are wired before montaMetade runs: pintaGrade for half 0 keeps half 1's
    // ListaComponentes pointer, which must already be set.
    m_metades[0].tComparaPeca = tComparaPeca1;
    m_metades[0].tComparaReparo = tComparaReparo1;
    m_metades[0].ListaComponentes = &ListaComponentes1;
    m_metades[1].tComparaPeca = tComparaPeca2;
    m_metades[1].tComparaReparo = tComparaReparo2;
    m_metades[1].ListaComponentes = &ListaComponentes2;
    pnlComp1 = montaMetade(0, "Produto 1");
    pnlComp2 = montaMetade(1, "Produto 2");
    AdvSplitter2->setStretchFactor(0, 1);
    AdvSplitter2->setStretchFactor(1, 1);
    // The headers are found by the names montaMetade gave them, "lblComp" plus the half's number.
    lblComp1 = pnlComp1->findChild<QLabel *>(QStringLiteral("lblComp1"));
    lblComp2 = pnlComp2->findChild<QLabel *>(QStringLiteral("lblComp2"));
    edtProduto1 = m_metades[0].edtProduto;
    edtProduto2 = m_metades[1].edtProduto;
    edtComparaDescricao1 = m_metades[0].edtComparaDescricao;
    edtComparaDescricao2 = m_metades[1].edtComparaDescricao;
    gridCompara1 = m_metades[0].gridCompara;
    gridCompara2 = m_metades[1].gridCompara;

    // These filters handle a page resize, a resize of half 1 and a double-click on the divider.
    tabComparar->installEventFilter(this);
    pnlComp1->installEventFilter(this);
    // handle(1) is the divider between the two halves, because a QSplitter never shows the handle
    // at index 0.
    AdvSplitter2->handle(1)->installEventFilter(this);
}

QWidget *VistaComparacao::montaMetade(int n, const char *titulo)
{
    Metade &m = m_metades[n];
    // The suffix "1" or "2" makes names such as "edtProduto1" and "gridCompara2".
    const QByteArray sufixo = QByteArray::number(n + 1);
    auto nome = [&sufixo](const char *base) { return QByteArray(base) + sufixo; };

    m.pnlComp = PainelBranco(AdvSplitter2, nome("pnlComp").constData());
    AdvSplitter2->addWidget(m.pnlComp);
    auto *coluna = new QVBoxLayout(m.pnlComp);
    coluna->setContentsMargins(8, 6, 8, 6);
    coluna->setSpacing(4);

    QLabel *cabecalho = RotuloVista(m.pnlComp, nome("lblComp").constData(), titulo);
    cabecalho->setAlignment(Qt::AlignCenter);
    cabecalho->setAutoFillBackground(true);
    QPalette pc = cabecalho->palette();
    pc.setColor(QPalette::Window, QColor(205, 231, 255));
    pc.setColor(QPalette::WindowText, QColor(0, 80, 160));
    cabecalho->setPalette(pc);
    cabecalho->setMinimumHeight(26);
    coluna->addWidget(cabecalho);

    auto *linha = new QHBoxLayout;
    m.edtProduto = new QLineEdit(m.pnlComp);
    m.edtProduto->setObjectName(QString::fromLatin1(nome("edtProduto")));
    m.edtProduto->setFont(visual::verdana(14, true));
    m.edtProduto->setMinimumHeight(28);
    linha->addWidget(m.edtProduto, 1);
    // Only the second half gets the Comparar button, placed next to its input.
    if (n == 1) {
        AdvGlowButton4 = new QPushButton(QStringLiteral("Comparar"), m.pnlComp);
        AdvGlowButton4->setObjectName(QStringLiteral("AdvGlowButton4"));
        AdvGlowButton4->setFont(visual::verdana(13, true));
        AdvGlowButton4->setMinimumHeight(28);
        AdvGlowButton4->setCursor(Qt::PointingHandCursor);
        linha->addWidget(AdvGlowButton4);
        connect(AdvGlowButton4, &QPushButton::clicked, this, &VistaComparacao::AdvGlowButton4Click);
    }
    coluna->addLayout(linha);

    m.edtComparaDescricao = CampoCabecalho(m.pnlComp, nome("edtComparaDescricao").constData());
    m.edtComparaDescricao->setFont(visual::verdana(14, true));
    coluna->addWidget(m.edtComparaDescricao);

    coluna->addWidget(RotuloVista(m.pnlComp, nome("lblCompara").constData(), "Componentes"));
    m.gridCompara = new GradeVista(QString::fromLatin1(nome("gridCompara")), m.pnlComp);
    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    // The grid starts bound to the part dataset; carregaProduto moves it to the kit dataset with
    // the same columns when a kit is loaded.
    m.gridCompara->setDataset(m.tComparaPeca, {{QStringLiteral("ORDEM"), 4, t("Item")},
                                               {QStringLiteral("NUM_TELKA"), 13, t("Part Number")},
                                               {QStringLiteral("DESCRICAO_FILHA"), 38, t("Descrição")},
                                               {QStringLiteral("QTDE"), 5, t("Qtde")}});
    // Long descriptions wrap onto further lines of their row; rows are
    // measured again whenever the columns are refitted.
    m.gridCompara->setWordWrap(true);
    m.gridCompara->setTextElideMode(Qt::ElideNone);
    // Rows grow to fit their wrapped descriptions.
    m.gridCompara->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    coluna->addWidget(m.gridCompara, 1);
    pintaGrade(n);

    // The filter catches Enter and the loss of focus in this input.
    m.edtProduto->installEventFilter(this);
    connect(m.edtProduto, &QLineEdit::textChanged, this, [this, n] { edtProdutoChange(n); });
    connect(m.gridCompara, &GradeVista::duploClique, this, [this, n] { gridComparaDblClick(n); });
    // Whichever of the half's two datasets opens, the grid's scroll bar is adjusted.
    for (db::Dataset *t : {m.tComparaPeca, m.tComparaReparo})
        connect(t, &db::AbstractDataset::afterOpen, this,
                [this, n] { AjustaBarraRolagem(m_metades[n].gridCompara, false); });
    return m.pnlComp;
}

// The colour rule: a component the other product also holds is green; the
// selected row is bold in the selection colours (green behind it when
// common). Part numbers in their display form, item and quantity centred.
void VistaComparacao::pintaGrade(int n)
{
    GradeVista *grade = m_metades[n].gridCompara;
    // The other half's list is read at paint time, so a repaint alone shows its latest contents
    // without setting the hook again.
    const QString *outra = m_metades[1 - n].ListaComponentes;
    grade->setDataHook([grade, outra](int linha, int coluna, int papel) -> QVariant {
        db::AbstractDataset *ds = grade->dataset();
        const QString &campo = grade->modelo()->columns()[coluna].field;
        auto valor = [ds, linha](const QString &nome) {
            const int i = ds->fieldIndex(nome);
            return i >= 0 ? ds->valueAt(linha, i) : QVariant();
        };
        switch (papel) {
        case Qt::DisplayRole:
            if (campo == QLatin1String("NUM_TELKA"))
                return FormataNumeroTelka(valor(campo).toString());
            return {};
        case Qt::TextAlignmentRole:
            if (campo == QLatin1String("ORDEM") || campo == QLatin1String("QTDE"))
                return int(Qt::AlignCenter);
            return {};
        default:
            break;
        }
        if (papel != Qt::BackgroundRole && papel != Qt::ForegroundRole && papel != Qt::FontRole)
            return {};
        // The selected row is the dataset's current row.
        const bool selecionada = linha == ds->currentRow();
        // An empty list means the other half is not loaded, so nothing is common. Example: with
        // the other list "<5><9>", a row with key 9 looks up "<9>", finds it and is painted green.
        const bool comum = !outra->isEmpty() && outra->contains(marcaChave(valor(kChaveFilha)));
        if (papel == Qt::BackgroundRole) {
            if (comum)
                return selecionada ? Cores().CorReparoSelecionado : Cores().CorReparo;
            return selecionada ? Cores().CorFundoSelecionado : QColor(Qt::white);
        }
        if (papel == Qt::ForegroundRole)
            return selecionada ? Cores().CorFonteSelecionada : QColor(Qt::black);
        // Only the selected row gets a font, its bold copy of the grid font.
        if (!selecionada)
            return {};
        QFont f = grade->font();
        f.setBold(true);
        return f;
    });
}

VistaComparacao::~VistaComparacao() = default;

void VistaComparacao::btnCompararClick()
{
    // The option is counted only when the page was not already visible, and only if there is a
    // statistics object.
    if (!m_abas->AbaVisivel(tabComparar) && m_estatisticas)
        m_estatisticas->ContaOpcao(kOpcaoComparar);
    m_abas->MostraPagina(tabComparar);
}

void VistaComparacao::tabCompararShow()
{
    edtProduto1->setFocus();
    AjustaColunasGrade(gridCompara1);
    AjustaColunasGrade(gridCompara2);
}

void VistaComparacao::tabCompararClose()
{
    // With every dataset closed, carregada reports both halves as not loaded.
    for (db::Dataset *t : {tComparaPeca1, tComparaPeca2, tComparaReparo1, tComparaReparo2})
        t->close();
    // Emptying an input runs its change handler, which empties its half.
    edtProduto1->clear();
    edtProduto2->clear();
    edtComparaDescricao1->clear();
    edtComparaDescricao2->clear();
    // The tab is hidden, not removed; i is negative when the page is not in the tab widget.
    const int i = m_abas->pagPrincipal->indexOf(tabComparar);
    if (i >= 0)
        m_abas->pagPrincipal->setTabVisible(i, false);
}

void VistaComparacao::tabCompararResize()
{
    // The divider fills the page; on the page's resize it is given the new
    // size first, so that the halves follow the page and not its old width.
    AdvSplitter2->resize(tabComparar->size());
    // The odd pixel goes to the left half. Example: width 1006 with handle 5 gives 1001, split as
    // 501 and 500.
    const int largura = AdvSplitter2->width() - AdvSplitter2->handleWidth();
    const int metade = (largura + 1) / 2;
    AdvSplitter2->setSizes({metade, largura - metade});
    tabComparar->update();
}

bool VistaComparacao::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Resize && objeto == tabComparar) {
        tabCompararResize();
    } else if (tipo == QEvent::Resize && objeto == pnlComp1) {
        // Resizing half 1 means the divider moved, which changes the widths of both halves, so
        // both grids are refitted.
        AjustaColunasGrade(gridCompara1);
        AjustaColunasGrade(gridCompara2);
    } else if (tipo == QEvent::MouseButtonDblClick && objeto == AdvSplitter2->handle(1)) {
        tabCompararResize();
        // The double-click is consumed after the halves are set back to equal widths.
        return true;
    }
    for (int n = 0; n < 2; ++n) {
        if (objeto != m_metades[n].edtProduto)
            continue;
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Enter is consumed here, so the input does not process it any further.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                carregaComparacao(n);
                return true;
            }
        } else if (tipo == QEvent::FocusOut) {
            // Leaving the input for another control of the window looks the
            // product up, unless the half already shows what the input says
            // (a change typed by the user empties the half). A message box or
            // another window taking the focus is not leaving the input.
            const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !carregada(n))
                carregaComparacao(n, true);
        }
    }
    return QObject::eventFilter(objeto, evento);
}

// ---- Lookup ----------------------------------------------------------------

bool VistaComparacao::carregada(int n) const
{
    const Metade &m = m_metades[n];
    // A half counts as loaded while either of its datasets is open; edtProdutoChange closes the
    // grid's dataset, which makes this false.
    return m.tComparaPeca->isActive() || m.tComparaReparo->isActive();
}

void VistaComparacao::esvaziaMetade(int n)
{
    Metade &m = m_metades[n];
    // Both are closed because either one may be the one in use.
    m.tComparaPeca->close();
    m.tComparaReparo->close();
    m.edtComparaDescricao->clear();
    m.ListaComponentes->clear();
}

void VistaComparacao::escreveEntrada(int n, const QString &texto)
{
    // The flag is raised around setText because setText emits textChanged.
    m_escrevendo = true;
    m_metades[n].edtProduto->setText(texto);
    m_escrevendo = false;
}

void VistaComparacao::carregaComparacao(int n, bool saida)
{
    Metade &m = m_metades[n];
    // An input of blanks only would match every product: it counts as empty.
    if (m.edtProduto->text().trimmed().isEmpty())
        return;
    // The page-change flag concerns the focus leaving the input while
    // another page is shown. Enter and "Comparar" do not consult it: a press
    // on the tab of the page already shown sets it with no change to clear
    // it again.
    if (saida && m_abas->FMudandoPagina)
        return;
    // The half is emptied before the search, so a failed lookup leaves it empty and not showing
    // the previous product.
    esvaziaMetade(n);
    QString padrao = m.edtProduto->text();
    // Example: "12 34'5" loses its space to give "1234'5", becomes "%1234'5%" and then "%12345%"
    // once the quote is removed.
    padrao.remove(QLatin1Char(' '));
    padrao = QLatin1Char('%') + padrao + QLatin1Char('%');
    padrao.remove(QLatin1Char('\''));
    // The query's rows are read once; each lookup then scans them (the
    // query with this pattern would read every number of the catalogue).
    if (!m_produtos->carregada())
        m_produtos->carrega(tProduto);
    // The first match in query order, which is the row the query itself would return first.
    const ProdutoComparado *p = m_produtos->primeiro(padrao);
    if (!p) {
        // This half's list is now empty, so the other grid is repainted to remove its green rows.
        m_metades[1 - n].gridCompara->Repinta();
        MostraErro(Traduz(n == 0 ? QStringLiteral("Produto 1 não foi encontrado.")
                                 : QStringLiteral("Produto 2 não foi encontrado.")),
                   Traduz(QStringLiteral("Atenção")));
        return;
    }
    carregaProduto(n, *p);
}

void VistaComparacao::carregaProduto(int n, const ProdutoComparado &produto)
{
    Metade &m = m_metades[n];
    // Emptied here as well, because ComparaProdutos calls this directly without carregaComparacao.
    esvaziaMetade(n);
    // The write goes through escreveEntrada so that textChanged does not empty the half that is
    // being loaded.
    escreveEntrada(n, FormataNumeroTelka(produto.numTelka));
    m.edtComparaDescricao->setText(produto.descricao);
    // The cursor is set to 0 so that a long description shows its start.
    m.edtComparaDescricao->setCursorPosition(0);

    // The query text is taken from its view at every lookup: one text, kept
    // in one place, as the start-up rewrote it.
    db::Dataset *t = produto.reparo ? m.tComparaReparo : m.tComparaPeca;
    t->setSelectSql((produto.reparo ? m_componentesReparo : m_montagemPeca)->selectSql());
    // The grid is rebound only when the product type changes, and it keeps its columns.
    if (m.gridCompara->dataset() != t)
        m.gridCompara->setDataset(t, m.gridCompara->modelo()->columns());
    t->setParam(QStringLiteral("CHAVE"), produto.chave);
    t->open();
    // The rows are fetched before recordCount so that the list holds every component. Example:
    // keys 5 and 9 give "<5><9>".
    t->fetchAll();
    const int coluna = t->fieldIndex(kChaveFilha);
    QString lista;
    for (int i = 0, total = t->recordCount(); i < total; ++i)
        lista += marcaChave(t->valueAt(i, coluna));
    *m.ListaComponentes = lista;
    // Row 0 becomes the current row, which the hook paints as selected.
    t->first();
    AjustaColunasGrade(m.gridCompara);
    m.gridCompara->Repinta();
    // The other grid is repainted because its green rows depend on this list.
    m_metades[1 - n].gridCompara->Repinta();
}

void VistaComparacao::edtProdutoChange(int n)
{
    // Set while escreveEntrada writes the formatted number, so a load does not undo itself.
    if (m_escrevendo)
        return;
    Metade &m = m_metades[n];
    // This closes whichever dataset the grid shows, which makes carregada false for this half.
    if (auto *t = qobject_cast<db::Dataset *>(m.gridCompara->dataset()))
        t->close();
    m.edtComparaDescricao->clear();
    m.ListaComponentes->clear();
    // This half's list is now empty, so the other grid loses its green rows.
    m_metades[1 - n].gridCompara->Repinta();
}

void VistaComparacao::AdvGlowButton4Click()
{
    // Both inputs must hold more than blanks before any lookup runs.
    if (edtProduto1->text().trimmed().isEmpty() || edtProduto2->text().trimmed().isEmpty()) {
        MostraErro(Traduz(QStringLiteral("Informe os Produtos antes de comparar.")),
                   Traduz(QStringLiteral("Atenção")));
        return;
    }
    // Half 1 is looked up before half 2; each shows its own message when nothing is found.
    CarregaComparacao1();
    CarregaComparacao2();
}

void VistaComparacao::ComparaProdutos(const ProdutoComparado &produto1, const ProdutoComparado &produto2)
{
    // Shows the page first (counting the option if it was hidden), then loads both halves by key.
    btnCompararClick();
    carregaProduto(0, produto1);
    carregaProduto(1, produto2);
}

void VistaComparacao::gridComparaDblClick(int n)
{
    db::AbstractDataset *t = m_metades[n].gridCompara->dataset();
    // This guards against a double-click on a closed or empty list, where there is no key to read.
    if (!t || !t->isActive() || t->isEmpty())
        return;
    m_abas->AbrirComponente(t->fieldByName(kChaveFilha).asInteger());
}
