/*
 * Builds and drives the vehicle search page. Eight drop-down lists over the vehicle table filter a
 * result grid, and the current vehicle in that grid drives a second grid of applied parts through
 * a master link. Each chosen list adds its condition and parameter to the query template in place
 * of its 1=1. Choosing a manufacturer also refills the model list and clears the lower lists. An
 * event filter lets the user search an open list by typing: a find button appears beside the list,
 * the button puts a line edit over the list, and keys typed into the list are redirected to that
 * edit.
 */
#include "BuscaVeiculos.h"
#include "ControlesVista.h"
#include "GradeVista.h"

#include "app/RotinasDados.h"
#include "app/RotinasLayout.h"
#include "app/Visual.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/TraducaoTela.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Clears a flag when the block it guards ends, also by an exception.
struct Sinaliza
{
    // Sets the flag on construction; the destructor clears it when the guarded block ends,
    // including by an exception.
    explicit Sinaliza(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Sinaliza() { m_flag = false; }
    bool &m_flag;
};

// The small magnifier of the find button.
QIcon lupa()
{
    // Drawn in code at 14x14: a ring in the top-left and a rounded handle toward the bottom-right
    // corner.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 58, 112), 1.8));
    pintor.drawEllipse(QRectF(1.5, 1.5, 7.5, 7.5));
    pintor.setPen(QPen(QColor(0, 58, 112), 2.4, Qt::SolidLine, Qt::RoundCap));
    pintor.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
    return QIcon(p);
}

// The vertical scroll bar only when the rows do not fit. A result that the
// first fetch did not exhaust cannot fit: it is not read to the end for that.
void ajustaGrade(GradeVista *grade)
{
    db::AbstractDataset *d = grade->dataset();
    // canFetchMore means rows remain unread, so the bar is forced on rather than fetching
    // everything just to measure.
    if (d && d->canFetchMore())
        grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    else
        AjustaBarraRolagem(grade, false);
    AjustaColunasGrade(grade);
}

} // namespace

BuscaVeiculos::BuscaVeiculos(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas, QObject *parent)
    : QObject(parent), m_abas(abas), m_estatisticas(estatisticas)
{
    setObjectName(QStringLiteral("BuscaVeiculos"));
    // Both queries come from named templates, and the parts query follows the vehicle query's
    // current row as its master.
    tBuscaVeiculo = ConsultaVista(this, dm->Banco, "tBuscaVeiculo");
    tBuscaVeiculoPecas = ConsultaVista(this, dm->Banco, "tBuscaVeiculoPecas");
    tBuscaVeiculoPecas->setMaster(tBuscaVeiculo);
    // The design-time SQL is kept so modeloBusca can fall back to it when no other template is
    // available.
    m_modeloProjeto = tBuscaVeiculo->selectSql();
    qListasVeiculo = new db::Dataset(dm->Banco, this);
    qListasVeiculo->setObjectName(QStringLiteral("qListasVeiculo"));

    pnlPesqVeiculos = PainelBranco(abas->tabPesqVeiculos, "pnlPesqVeiculos");
    MovePainelParaAba(pnlPesqVeiculos, abas->tabPesqVeiculos);
    auto *tudo = new QVBoxLayout(pnlPesqVeiculos);
    tudo->setContentsMargins(8, 6, 8, 6);
    // montaListas creates pnlListasVeiculo, so it must run before that panel is added here;
    // montaProcura places its widgets on the same panel and so runs last.
    montaListas();
    tudo->addWidget(pnlListasVeiculo);
    tudo->addSpacing(4);
    montaGrades();
    tudo->addWidget(RotuloVista(pnlPesqVeiculos, "lblResultadosVeiculo", "Resultados da busca"));
    tudo->addWidget(gridBuscaVeiculo, 3);
    tudo->addSpacing(4);
    tudo->addWidget(RotuloVista(pnlPesqVeiculos, "lblPecasBuscaVeiculo", "Peças de aplicação"));
    tudo->addWidget(gridBuscaVeiculoPecas, 2);
    montaProcura();

    // The lists are not filled here. They are filled the first time the page is shown, through
    // tabPesqVeiculosShow.
    connect(abas, &AreaAbas::paginaMudou, this, [this](QWidget *pagina) {
        if (pagina == m_abas->tabPesqVeiculos)
            tabPesqVeiculosShow();
    });
    // Closing the page only hides its tab, so lists and results are kept for the next visit.
    abas->DefineFechamento(abas->tabPesqVeiculos, [this] { tabPesqVeiculosClose(); });
}

QComboBox *BuscaVeiculos::lista(const char *nome)
{
    auto *c = new QComboBox(pnlListasVeiculo);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    c->setMaxVisibleItems(20);
    c->setFont(visual::verdana(12));
    c->view()->setFont(c->font());
    // The list drops below the box, so the find panel at its right end
    // stays in view while it is open.
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Each box is sized from a minimum of 8 characters rather than its longest entry, so a long
    // entry does not widen its column.
    c->setMinimumContentsLength(8);
    return c;
}

void BuscaVeiculos::montaListas()
{
    pnlListasVeiculo = PainelBranco(pnlPesqVeiculos, "pnlListasVeiculo");
    auto *grade = new QGridLayout(pnlListasVeiculo);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(14);
    grade->setVerticalSpacing(2);
    // The same market filter text is appended to every list's query and later to the model query.
    const QString mercado = db::CondicoesDoMercado(SufixoIdioma()).FWhereMercadoVeiculo;
    struct Definicao
    {
        // lista and rotulo are widget names, texto is the caption, and consulta is the SELECT that
        // fills the list. condicao is a WHERE fragment ending in "AND ", parametro is its named
        // parameter, and campo is the member that receives the box.
        const char *lista, *rotulo, *texto, *consulta, *condicao, *parametro;
        QComboBox **campo;
    };
    const Definicao definicoes[] = {
        {"cmbFabricante2", "lblFabricante2", "Fabricante",
         "SELECT DISTINCT FA.DESCRICAO   FROM VEICULO VE   LEFT JOIN FABRICANTE FA     ON FA.CHAVE = "
         "VE.CHAVE_FABRICANTE ",
         "FA.DESCRICAO = :FAB AND ", "FAB", &cmbFabricante2},
        {"cmbModelo2", "lblModelo2", "Modelo", "SELECT DISTINCT DESCRICAO   FROM VEICULO VE ",
         "VE.DESCRICAO = :MODELO AND ", "MODELO", &cmbModelo2},
        {"cmbTipo2", "lblTipo2", "Tipo", "SELECT DISTINCT TIPO   FROM VEICULO VE ", "VE.TIPO = :TIPO AND ",
         "TIPO", &cmbTipo2},
        {"cmbGrupo2", "lblGrupo2", "Grupo",
         "SELECT DISTINCT GV.DESCRICAO   FROM VEICULO VE   LEFT JOIN GRUPO_VEICULO GV     ON GV.CHAVE = "
         "VE.CHAVE_GRUPO_VEICULO ",
         "GV.DESCRICAO = :GRUPO AND ", "GRUPO", &cmbGrupo2},
        {"cmbTracao2", "lblTracao2", "Sistema de Tração", "SELECT DISTINCT TRACAO   FROM VEICULO VE ",
         "VE.TRACAO = :TRACAO AND ", "TRACAO", &cmbTracao2},
        {"cmbMotor2", "lblMotor2", "Motor", "SELECT DISTINCT MOTOR   FROM VEICULO VE ",
         "VE.MOTOR = :MOTOR AND ", "MOTOR", &cmbMotor2},
        {"cmbTransmissao2", "lblTransmissao2", "Transmissão",
         "SELECT DISTINCT TRANSMISSAO   FROM VEICULO VE ", "VE.TRANSMISSAO = :TRANSMISSAO AND ",
         "TRANSMISSAO", &cmbTransmissao2},
        {"cmbAno2", "lblAno2", "Ano Fabricação", "SELECT DISTINCT ANO   FROM VEICULO VE ",
         "VE.ANO = :ANO AND ", "ANO", &cmbAno2},
    };
    // i is both the index into m_listas and the position in the grid: i / 4 picks the pair of
    // rows, i % 4 the column.
    int i = 0;
    for (const Definicao &d : definicoes) {
        QComboBox *c = lista(d.lista);
        *d.campo = c;
        const QString condicao = QString::fromLatin1(d.condicao);
        QString juncao;
        // The alias at the start of a condition names the outer join that PesquisaVeiculos may
        // turn into an inner one; lists on VEICULO's own columns get no join text.
        if (condicao.startsWith(QLatin1String("FA.")))
            juncao = QStringLiteral("LEFT JOIN FABRICANTE FA");
        else if (condicao.startsWith(QLatin1String("GV.")))
            juncao = QStringLiteral("LEFT JOIN GRUPO_VEICULO GV");
        m_listas.append({c, QString::fromLatin1(d.consulta) + mercado, condicao,
                         QString::fromLatin1(d.parametro), juncao});
        // Two rows of four, a caption over each list, a gap between the rows.
        grade->addWidget(RotuloVista(pnlListasVeiculo, d.rotulo, d.texto), (i / 4) * 3, i % 4);
        grade->addWidget(c, (i / 4) * 3 + 1, i % 4);
        grade->setColumnStretch(i % 4, 1);
        // activated fires only on a user's choice, not on setCurrentIndex, so refilling or
        // resetting a list does not start a search through here.
        connect(c, &QComboBox::activated, this, [this, c] { executaMudanca(c); });
        // The drop-down's opening and closing, and the keys of its view.
        m_observados.insert(c->view()->window(), {i, true});
        m_observados.insert(c->view(), {i, false});
        c->view()->window()->installEventFilter(this);
        c->view()->installEventFilter(this);
        ++i;
    }
    // Row 2, between the two rows of lists, gets 8 pixels as the gap.
    grade->setRowMinimumHeight(2, 8);
}

void BuscaVeiculos::montaGrades()
{
    auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    gridBuscaVeiculo = new GradeVista(QStringLiteral("gridBuscaVeiculo"), pnlPesqVeiculos);
    // Each column is a field name, a width and a translated caption.
    gridBuscaVeiculo->setDataset(tBuscaVeiculo, {{QStringLiteral("DESCRICAO"), 39, t("Modelo")},
                                                 {QStringLiteral("ANO"), 4, t("Ano")},
                                                 {QStringLiteral("MOTOR"), 12, t("Motor")},
                                                 {QStringLiteral("TRACAO"), 19, t("Tração")},
                                                 {QStringLiteral("TRANSMISSAO"), 19, t("Transmissão")}});
    CoresGradeVista(gridBuscaVeiculo);
    gridBuscaVeiculoPecas = new GradeVista(QStringLiteral("gridBuscaVeiculoPecas"), pnlPesqVeiculos);
    // The part number as stored: the list shows it unformatted.
    gridBuscaVeiculoPecas->setDataset(tBuscaVeiculoPecas,
                                      {{QStringLiteral("NUM_TELKA"), 14, t("Part Number")},
                                       {QStringLiteral("DESCRICAO_PECA"), 36, t("Descrição")},
                                       {QStringLiteral("NUMERO_FABRICANTE"), 20, t("Núm.Fabricante")}});
    CoresGradeVista(gridBuscaVeiculoPecas);

    connect(gridBuscaVeiculo, &GradeVista::duploClique, this, &BuscaVeiculos::gridBuscaVeiculoDblClick);
    connect(gridBuscaVeiculoPecas, &GradeVista::duploClique, this,
            &BuscaVeiculos::gridBuscaVeiculoPecasDblClick);
    // Each grid refits its scroll bar and columns whenever its dataset opens, which
    // PesquisaVeiculos triggers for both.
    connect(tBuscaVeiculo, &db::AbstractDataset::afterOpen, this, [this] { ajustaGrade(gridBuscaVeiculo); });
    connect(tBuscaVeiculoPecas, &db::AbstractDataset::afterOpen, this,
            [this] { ajustaGrade(gridBuscaVeiculoPecas); });
}

void BuscaVeiculos::montaProcura()
{
    pnlFind = new QWidget(pnlListasVeiculo);
    pnlFind->setObjectName(QStringLiteral("pnlFind"));
    // The panel has the button's own 17x22 size, and cmbFabricante2DropDown and btnFindClick
    // position things by its width.
    pnlFind->resize(17, 22);
    btnFind = new QToolButton(pnlFind);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setGeometry(0, 0, 17, 22);
    btnFind->setIcon(lupa());
    btnFind->setToolTip(QStringLiteral("Pesquisar"));
    btnFind->setAutoRaise(true);
    // NoFocus keeps a click on the button from taking the focus away from the open list.
    btnFind->setFocusPolicy(Qt::NoFocus);
    btnFind->setCursor(Qt::PointingHandCursor);
    btnFind->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid #9bb8d8; }"));
    connect(btnFind, &QToolButton::clicked, this, &BuscaVeiculos::btnFindClick);
    // The panel and the edit start hidden: an opening popup shows the panel, and btnFindClick
    // shows the edit.
    pnlFind->hide();

    edtFind = new QLineEdit(pnlListasVeiculo);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setFont(visual::verdana(12));
    edtFind->hide();
    // The filter catches arrow and Enter keys in the edit before QLineEdit handles them.
    edtFind->installEventFilter(this);
    // Each text change moves the open list to the first matching item.
    connect(edtFind, &QLineEdit::textChanged, this, &BuscaVeiculos::edtFindChange);
}

// With an empty market filter and a manufacturer, the result ends in "JOIN FABRICANTE FA ON ...
// WHERE FA.DESCRICAO = :FAB"; with a non-empty filter, the condition is added to it with AND.
QString BuscaVeiculos::ConsultaModelos(const QString &whereMercado, bool comFabricante)
{
    // With a manufacturer the join is an inner one (the same rows: the
    // condition drops vehicles without one), which starts from its name.
    QString sql = QStringLiteral("SELECT DISTINCT VE.DESCRICAO   FROM VEICULO VE   %1 FABRICANTE FA     "
                                 "ON FA.CHAVE = VE.CHAVE_FABRICANTE ")
                      .arg(comFabricante ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN")) +
                  whereMercado;
    // The chosen name goes as a parameter: a quote in it cannot end the text.
    if (comFabricante)
        sql += (whereMercado.trimmed().isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND")) +
               QStringLiteral(" FA.DESCRICAO = :FAB");
    return sql;
}

QString BuscaVeiculos::modeloBusca() const
{
    // A non-empty template from TraducaoTela replaces the design-time SQL kept by the constructor.
    const QString salvo = TraducaoTela::ModeloConsulta(QStringLiteral("tBuscaVeiculo"));
    return salvo.isEmpty() ? m_modeloProjeto : salvo;
}

// ---- Page --------------------------------------------------------------

void BuscaVeiculos::btnBuscaVeiculosClick()
{
    // Option 4 is counted only when the page was not already visible, so clicks on a page already
    // showing are not counted again.
    if (m_estatisticas && !m_abas->AbaVisivel(m_abas->tabPesqVeiculos))
        m_estatisticas->ContaOpcao(4);
    m_abas->MostraPagina(m_abas->tabPesqVeiculos);
    AjustaColunasGrade(gridBuscaVeiculo);
}

void BuscaVeiculos::tabPesqVeiculosShow()
{
    // Runs once; later visits keep the lists and results as the user left them.
    if (FPesquisaVeiculosIniciada)
        return;
    FPesquisaVeiculosIniciada = true;
    AjustaColunasGrade(gridBuscaVeiculo);
    pnlFind->hide();
    FAbrindoBusca = false;
    FPreenchendoVeiculos = false;
    // Each list is filled from its full query, with qListasVeiculo shared as the dataset for every
    // fill.
    for (const Lista &l : std::as_const(m_listas))
        PreencheCombo(l.combo, l.consulta, qListasVeiculo);
    PesquisaVeiculos();
    cmbFabricante2->setFocus();
}

void BuscaVeiculos::tabPesqVeiculosClose()
{
    // A page not found in pagPrincipal gives -1 and is left alone.
    const int i = m_abas->pagPrincipal->indexOf(m_abas->tabPesqVeiculos);
    if (i >= 0)
        m_abas->pagPrincipal->setTabVisible(i, false);
}

// ---- Lists and search --------------------------------------------------

void BuscaVeiculos::zeraListasInferiores()
{
    // Resets the six lists below manufacturer and model to index 0, which PesquisaVeiculos treats
    // as no choice, so an earlier choice does not survive a change above.
    for (QComboBox *c : {cmbTipo2, cmbGrupo2, cmbTracao2, cmbMotor2, cmbTransmissao2, cmbAno2})
        c->setCurrentIndex(0);
}

void BuscaVeiculos::executaMudanca(QComboBox *lista)
{
    // Manufacturer and model have their own handlers; every other list goes through
    // cmbTipo2Change, which only reruns the search.
    if (lista == cmbFabricante2)
        cmbFabricante2Change();
    else if (lista == cmbModelo2)
        cmbModelo2Change();
    else
        cmbTipo2Change();
}

void BuscaVeiculos::cmbFabricante2Change()
{
    // While the flag is set, cmbTipo2Change skips its search; the single search at the end covers
    // the new state.
    Sinaliza preenchendo(FPreenchendoVeiculos);
    zeraListasInferiores();
    const bool escolhido = cmbFabricante2->currentIndex() > 0;
    // The parameter is set only for a real choice; with index 0, ConsultaModelos builds a query
    // without :FAB.
    if (escolhido)
        qListasVeiculo->setParam(QStringLiteral("FAB"), cmbFabricante2->currentText());
    PreencheCombo(cmbModelo2,
                  ConsultaModelos(db::CondicoesDoMercado(SufixoIdioma()).FWhereMercadoVeiculo, escolhido),
                  qListasVeiculo);
    PesquisaVeiculos();
}

void BuscaVeiculos::cmbModelo2Change()
{
    Sinaliza preenchendo(FPreenchendoVeiculos);
    zeraListasInferiores();
    PesquisaVeiculos();
}

void BuscaVeiculos::cmbTipo2Change()
{
    // Skipped while a manufacturer or model change is under way, since that change runs its own
    // search.
    if (!FPreenchendoVeiculos)
        PesquisaVeiculos();
}

void BuscaVeiculos::PesquisaVeiculos()
{
    QString condicao;
    // Each chosen list adds its fragment. For example, manufacturer and year give "FA.DESCRICAO =
    // :FAB AND VE.ANO = :ANO AND ".
    for (const Lista &l : std::as_const(m_listas)) {
        if (l.combo->currentIndex() > 0)
            condicao += l.condicao;
    }
    QString sql = modeloBusca();
    if (!condicao.isEmpty()) {
        // Drops the trailing "AND ", leaving "FA.DESCRICAO = :FAB AND VE.ANO = :ANO ".
        condicao.chop(4);
        // Every 1=1 in the template, in any case, is replaced by the conditions.
        sql.replace(QStringLiteral("1=1"), condicao, Qt::CaseInsensitive);
    }
    // A condition on a joined table's column leaves out the rows the outer
    // join adds for a vehicle without that partner: the inner join gives
    // the same rows and lets the engine start from the chosen value's index
    // instead of reading every vehicle.
    for (const Lista &l : std::as_const(m_listas)) {
        if (l.combo->currentIndex() > 0 && !l.juncao.isEmpty())
            sql.replace(l.juncao, l.juncao.mid(5), Qt::CaseInsensitive);
    }
    // The query is closed before its SQL and parameters change and is reopened after; the parts
    // dataset is then reopened to follow the new current vehicle.
    tBuscaVeiculo->close();
    tBuscaVeiculo->setSelectSql(sql);
    for (const Lista &l : std::as_const(m_listas)) {
        if (l.combo->currentIndex() > 0)
            tBuscaVeiculo->setParam(l.parametro, l.combo->currentText());
    }
    tBuscaVeiculo->open();
    tBuscaVeiculoPecas->open();
}

void BuscaVeiculos::gridBuscaVeiculoDblClick()
{
    // Ignored on a closed or empty result, where there is no current CHAVE to open.
    if (tBuscaVeiculo->isActive() && !tBuscaVeiculo->isEmpty())
        m_abas->AbrirVeiculo(tBuscaVeiculo->fieldByName(QStringLiteral("CHAVE")).asInteger());
}

void BuscaVeiculos::gridBuscaVeiculoPecasDblClick()
{
    if (tBuscaVeiculoPecas->isActive() && !tBuscaVeiculoPecas->isEmpty())
        m_abas->AbrirPeca(tBuscaVeiculoPecas->fieldByName(QStringLiteral("CHAVE_PECA")).asInteger(), false, 0,
                          0);
}

// ---- Type-ahead --------------------------------------------------------

void BuscaVeiculos::cmbFabricante2DropDown(QComboBox *lista)
{
    // Remembers which list opened, since the find button, the edit and the redirected keys all act
    // on FComboVeiculoAtual.
    FComboVeiculoAtual = lista;
    const QRect r = lista->geometry();
    // The panel sits inside the box's right end, 18 pixels in from the edge: for a box at x 10 and
    // width 200, the panel goes to x 175 (10 + 200 - 17 - 18).
    pnlFind->move(r.left() + r.width() - pnlFind->width() - 18, r.top() + 2);
    pnlFind->show();
    pnlFind->raise();
}

void BuscaVeiculos::btnFindClick()
{
    QComboBox *lista = FComboVeiculoAtual;
    if (!lista)
        return;
    const QRect r = lista->geometry();
    // The edit covers the box from one pixel in up to the panel: for a box at x 10 and width 200,
    // it is 164 wide (200 - 17 - 19), starting at 11 and ending at 175.
    edtFind->setGeometry(r.left() + 1, r.top(), r.width() - pnlFind->width() - 19, r.height());
    edtFind->show();
    edtFind->raise();
    // Raised after the edit so the find button stays on top of it.
    pnlFind->raise();
    {
        // The open list holds the keyboard: it closes for the box to take
        // the focus, and that close is no close of the user's.
        Sinaliza abrindo(FAbrindoBusca);
        lista->hidePopup();
        edtFind->setFocus();
    }
    // The list reopens once the edit has the focus, and keys typed into the list then reach the
    // edit through eventFilter.
    lista->showPopup();
}

void BuscaVeiculos::edtFindChange()
{
    QComboBox *lista = FComboVeiculoAtual;
    if (!lista || !edtFind->isVisible())
        return;
    // Matching is a case-insensitive prefix test on each item in order; the first match wins.
    const QString texto = edtFind->text().toLower();
    int achado = -1;
    if (texto.isEmpty()) {
        // An empty box returns the list to item 0.
        achado = 0;
    } else {
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->itemText(i).toLower().startsWith(texto)) {
                achado = i;
                break;
            }
        }
    }
    // No match leaves the list's current item as it was.
    if (achado < 0)
        return;
    lista->setCurrentIndex(achado);
    // The open popup's highlighted row is set as well as the box's current index.
    lista->view()->setCurrentIndex(lista->model()->index(achado, lista->modelColumn()));
}

void BuscaVeiculos::edtFindKeyUp(QKeyEvent *evento)
{
    QComboBox *lista = FComboVeiculoAtual;
    if (!lista)
        return;
    int i = lista->currentIndex();
    if (evento->key() == Qt::Key_Down)
        i = std::min(i + 1, lista->count() - 1);
    else if (evento->key() == Qt::Key_Up)
        i = std::max(i - 1, 0);
    else
        return;
    lista->setCurrentIndex(i);
    lista->view()->setCurrentIndex(lista->model()->index(i, lista->modelColumn()));
}

void BuscaVeiculos::edtFindKeyPress(QKeyEvent *evento)
{
    QComboBox *lista = FComboVeiculoAtual;
    if (!lista || (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter))
        return;
    const int escolhido = lista->currentIndex();
    // The index is read before the popup closes and set again after it, so the chosen item stands;
    // the change then runs as a user's choice would.
    lista->hidePopup();
    lista->setCurrentIndex(escolhido);
    executaMudanca(lista);
    lista->setFocus();
}

void BuscaVeiculos::cmbFabricante2CloseUp(QComboBox *lista)
{
    Q_UNUSED(lista);
    // The close caused by btnFindClick moving the focus to the edit is ignored, so the panel and
    // edit it just showed stay visible.
    if (FAbrindoBusca)
        return;
    pnlFind->hide();
    edtFind->hide();
    // The edit is hidden before it is cleared, so the textChanged from clearing finds it invisible
    // and edtFindChange leaves the list's choice alone.
    edtFind->clear();
}

bool BuscaVeiculos::teclaDaProcura(QKeyEvent *tecla)
{
    // Up and Down move through the list and Return or Enter choose; all four are consumed, and
    // other keys go on to normal handling.
    if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
        edtFindKeyUp(tecla);
        return true;
    }
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        edtFindKeyPress(tecla);
        return true;
    }
    return false;
}

bool BuscaVeiculos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only pointers are compared here: the page's widgets may be going away.
    if (objeto == edtFind && evento->type() == QEvent::KeyPress)
        return teclaDaProcura(static_cast<QKeyEvent *>(evento));
    // The drop-down of a list, or the view inside it.
    const auto observado = m_observados.constFind(objeto);
    // Objects not registered by montaListas pass through untouched.
    if (observado == m_observados.constEnd())
        return false;
    // The stored index points into m_listas and gives the box that owns this popup or view.
    QComboBox *dona = m_listas[observado->lista].combo;
    const bool lista = observado->janela;
    switch (evento->type()) {
    case QEvent::Show:
        // Only the popup window's show and hide count as opening and closing; the view's own show
        // and hide are ignored.
        if (lista)
            cmbFabricante2DropDown(dona);
        break;
    case QEvent::Hide:
        if (lista)
            cmbFabricante2CloseUp(dona);
        break;
    case QEvent::MouseButtonPress: {
        // The open list takes every click; one on the find panel is the
        // find button's, as the window's message hook has it.
        const QPoint onde = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint();
        // The panel's rectangle is mapped to screen coordinates to compare with the click's global
        // position, and a hit is consumed so the popup does not also handle it.
        if (lista && pnlFind->isVisible() &&
            QRect(pnlFind->mapToGlobal(QPoint(0, 0)), pnlFind->size()).contains(onde)) {
            btnFindClick();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        // While the box is open over the list, typing goes into the box.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // With no find box shown, and for Escape always, the key goes to the list unchanged, so
        // Escape still closes it.
        if (!edtFind->isVisible() || tecla->key() == Qt::Key_Escape)
            break;
        if (teclaDaProcura(tecla))
            return true;
        // Printable keys, Backspace and Delete are copied with their key, modifiers and text and
        // sent to the edit, and the original is consumed.
        if (!tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete) {
            QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text());
            QCoreApplication::sendEvent(edtFind, &copia);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
