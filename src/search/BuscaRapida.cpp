/*
 * Drives the quick search box on the home page: the text box, its Buscar button, the result grid,
 * the count strip beneath the grid and the no-result panel, creating any of these that the page
 * does not already hold. Typing restarts a half-second single-shot timer. When the timer fires,
 * the pattern goes to MotorBusca, which answers through recebeResultado with a generation number,
 * so that only the latest search fills tResultado. The grid can also show a history or favourites
 * list set through MostraLista. Opening a row, by double-click or Enter, opens the matching tab
 * through AreaAbas according to its ORDEM. The edit's "tag" property holds the box state: 0 while
 * it shows the placeholder and 1 once the user types.
 */
#include "BuscaRapida.h"
#include "AreaAbas.h"
#include "ConsultaBusca.h"
#include "HistoricoFavoritos.h"
#include "MotorBusca.h"
#include "ResultadoBusca.h"
#include "SecaoMelhor.h"

#include "app/Globais.h"
#include "app/LocalTable.h"
#include "app/RotinasMensagens.h"
#include "app/Visual.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Row height in pixels; with more than kLinhasVisiveis rows the grid stops growing and scrolls
// instead.
constexpr int kAlturaLinha = 22;
constexpr int kLinhasVisiveis = 8;
// These must follow the order of the setColumns list in configuraGrade. CHAVE, INFO and ORDEM stay
// hidden but are read back through valorGrade.
constexpr int kColTipo = 0;
constexpr int kColTexto = 1;
constexpr int kColChave = 2;
constexpr int kColInfoColuna = 3;
constexpr int kColOrdem = 4;

// findChild searches recursively by default, so a control is found by object name at any depth
// under the area.
template <class T> T *acha(QWidget *area, const char *nome)
{
    return area->findChild<T *>(QString::fromLatin1(nome));
}

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(visual::verdana(12));
    return l;
}

} // namespace

// A function-local static returned by reference, so callers can replace it. The labels copy the
// text when criaControles builds them, so later changes do not reach them.
QString &BuscaRapida::EnderecoSiteInformativos()
{
    static QString endereco = QStringLiteral("https://www.telka.com.br/informativos");
    return endereco;
}

QString &BuscaRapida::TelefoneSuporte()
{
    static QString telefone = QStringLiteral("0800 000 0000");
    return telefone;
}

namespace {

// Watches the application's mouse presses for the search's drop-down list.
class CliqueFora : public QObject
{
public:
    // Installed on the whole application, so it sees presses before their targets do; as a child
    // of the BuscaRapida, it is destroyed with it.
    explicit CliqueFora(BuscaRapida *busca) : QObject(busca), m_busca(busca)
    {
        qApp->installEventFilter(this);
    }
    ~CliqueFora() override
    {
        // qApp may already be gone when this object is destroyed during shutdown.
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Only presses that arrive while the list is open, and only in the box's own window,
        // matter. The filter never consumes the event.
        if (evento->type() != QEvent::MouseButtonPress || !m_busca->ListaAberta())
            return false;
        auto *alvo = qobject_cast<QWidget *>(objeto);
        if (!alvo || alvo->window() != m_busca->gridBusca->window())
            return false;
        // The box with its icons and buttons, and the list itself, keep it.
        for (const char *nome : {"pnlBorda", "pnlFundoBuscar", "gridBusca", "lblTotalBusca", "pnlNada",
                                 "imgHist", "imgFav", "pnlFavBtns"}) {
            // Names that are not found under areaInicio are simply skipped.
            QWidget *dentro = m_busca->areaInicio->findChild<QWidget *>(QLatin1String(nome));
            if (dentro && (dentro == alvo || dentro->isAncestorOf(alvo)))
                return false;
        }
        // A press anywhere else in the window closes the list, and the press still reaches its
        // target.
        m_busca->FechaLista();
        return false;
    }

private:
    BuscaRapida *m_busca;
};

} // namespace

BuscaRapida::BuscaRapida(QWidget *area, db::TDM *dm, AreaAbas *abas, QObject *parent)
    : QObject(parent), areaInicio(area), m_dm(dm), m_abas(abas)
{
    setObjectName(QStringLiteral("BuscaRapida"));
    FTextoPadraoBusca = TextoPadraoBuscaProjeto();

    tBusca = new db::Dataset(dm->Banco, this);
    tBusca->setObjectName(QStringLiteral("tBusca"));
    // tBusca only holds the program's search SQL; SalvaModeloBusca copies that SQL as the template
    // that later searches are filled from.
    tBusca->setSelectSql(TextoConsultaBusca());
    // tBusca holds the query as the program runs it; the rows the grid shows
    // come from the search engine, away from this thread.
    tResultado = new ResultadoBusca(dm->Banco, this);
    tResultado->setObjectName(QStringLiteral("tResultadoBusca"));
    // Every opening of the results recounts them, resizes the grid and toggles the no-result panel
    // (tBuscaAfterOpen).
    connect(tResultado, &db::AbstractDataset::afterOpen, this, &BuscaRapida::tBuscaAfterOpen);
    Motor = new MotorBusca(dm->Banco, PastaPrograma() + QStringLiteral("IndiceBusca.dat"), this);
    connect(Motor, &MotorBusca::resultado, this, &BuscaRapida::recebeResultado);
    dsBusca = new db::DataSource(tResultado, this);
    dsBusca->setObjectName(QStringLiteral("dsBusca"));

    TimerBusca = new QTimer(this);
    TimerBusca->setObjectName(QStringLiteral("TimerBusca"));
    // Each keystroke restarts this single-shot timer, so a search runs only after a 500 ms pause
    // in typing.
    TimerBusca->setInterval(500);
    TimerBusca->setSingleShot(true);
    connect(TimerBusca, &QTimer::timeout, this, &BuscaRapida::TimerBuscaTimer);

    // configuraGrade needs gridBusca, so it must run after criaControles. The box then starts on
    // the placeholder with tag 0.
    criaControles();
    configuraGrade();
    AparenciaPadrao();
    edtBusca->setText(FTextoPadraoBusca);
    setTagBusca(0);
}

void BuscaRapida::criaControles()
{
    pnlBorda = acha<QWidget>(areaInicio, "pnlBorda");
    // Each control is looked up first and created only when missing, with default geometry that
    // Posiciona moves later.
    if (!pnlBorda) {
        pnlBorda = new QWidget(areaInicio);
        pnlBorda->setObjectName(QStringLiteral("pnlBorda"));
        pnlBorda->setAttribute(Qt::WA_StyledBackground);
        pnlBorda->setStyleSheet(
            QStringLiteral("#pnlBorda { background: white; border: 1px solid #8c9bab; }"));
        pnlBorda->resize(671, 38);
    }
    edtBusca = acha<QLineEdit>(areaInicio, "edtBusca");
    if (!edtBusca) {
        edtBusca = new QLineEdit(pnlBorda);
        edtBusca->setObjectName(QStringLiteral("edtBusca"));
        edtBusca->setFrame(false);
        // The edit fills the panel, leaving 10 px on each side and 2 px above and below; for
        // example, a 671×38 panel gives a 651×34 edit.
        edtBusca->setGeometry(10, 2, pnlBorda->width() - 20, pnlBorda->height() - 4);
    }
    pnlFundoBuscar = acha<QWidget>(areaInicio, "pnlFundoBuscar");
    if (!pnlFundoBuscar) {
        pnlFundoBuscar = new QWidget(areaInicio);
        pnlFundoBuscar->setObjectName(QStringLiteral("pnlFundoBuscar"));
        pnlFundoBuscar->resize(110, 38);
    }
    btnBuscar = acha<QPushButton>(areaInicio, "btnBuscar");
    if (!btnBuscar) {
        btnBuscar = new QPushButton(QStringLiteral("Buscar"), pnlFundoBuscar);
        btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
        btnBuscar->setGeometry(0, 0, 110, 38);
    }
    gridBusca = acha<QTableView>(areaInicio, "gridBusca");
    if (!gridBusca) {
        gridBusca = new QTableView(areaInicio);
        gridBusca->setObjectName(QStringLiteral("gridBusca"));
        gridBusca->resize(pnlBorda->width(), 198);
        gridBusca->hide();
    }
    pnlNada = acha<QWidget>(areaInicio, "pnlNada");
    if (!pnlNada) {
        pnlNada = new QWidget(areaInicio);
        pnlNada->setObjectName(QStringLiteral("pnlNada"));
        pnlNada->hide();
    }
    // Styling and the label column are applied whether pnlNada was found or created here.
    pnlNada->setAutoFillBackground(true);
    pnlNada->setStyleSheet(QStringLiteral("#pnlNada { background: white; }"));
    pnlNada->resize(pnlBorda->width(), 96);
    auto *coluna = new QVBoxLayout(pnlNada);
    coluna->setContentsMargins(12, 8, 12, 8);
    coluna->setSpacing(2);
    lblNoBusca1 = rotulo(pnlNada, "lblNoBusca1",
                         QStringLiteral("A busca não retornou resultados. Verifique se o termo de busca está "
                                        "correto ou"));
    lblNoBusca2 = rotulo(pnlNada, "lblNoBusca2", QStringLiteral("consulte em"));
    lblNoBusca3 = rotulo(pnlNada, "lblNoBusca3", EnderecoSiteInformativos());
    lblNoBusca3->setStyleSheet(QStringLiteral("color: #0067b1; text-decoration: underline;"));
    lblNoBusca3->setCursor(Qt::PointingHandCursor);
    // Clicks on the link label come through eventFilter, which opens the label's text.
    lblNoBusca3->installEventFilter(this);
    lblNoBusca4 = rotulo(pnlNada, "lblNoBusca4",
                         QStringLiteral("ou através do telefone") + QLatin1Char(' ') + TelefoneSuporte());
    // The number of rows found, in a strip under the grid.
    lblTotalBusca = acha<QLabel>(areaInicio, "lblTotalBusca");
    if (!lblTotalBusca) {
        lblTotalBusca = new QLabel(areaInicio);
        lblTotalBusca->setObjectName(QStringLiteral("lblTotalBusca"));
    }
    lblTotalBusca->setFont(visual::verdana(10));
    lblTotalBusca->setStyleSheet(QStringLiteral("#lblTotalBusca { background: rgb(245,247,250); color: "
                                                "rgb(90,90,90); border: 1px solid #8c9bab; border-top: none;"
                                                " padding-left: 8px; }"));
    // The count strip is shown only by PosicionaTotal.
    lblTotalBusca->hide();
    lblNoHist = rotulo(pnlNada, "lblNoHist", QStringLiteral("Nenhum registro de pesquisa."));
    lblNoFav = rotulo(pnlNada, "lblNoFav", QStringLiteral("Nenhum favorito adicionado."));
    for (QLabel *l : {lblNoBusca1, lblNoBusca2, lblNoBusca3, lblNoBusca4, lblNoHist, lblNoFav})
        coluna->addWidget(l);
    coluna->addStretch(1);
    // The history and favourites messages share this panel and start hidden; tBuscaAfterOpen hides
    // them again whenever search results arrive.
    lblNoHist->hide();
    lblNoFav->hide();

    edtBusca->setMaxLength(kTamanhoMaximoBusca);
    edtBusca->installEventFilter(this);
    // Owned by this object; it removes its application-wide filter when destroyed.
    new CliqueFora(this);
    // textChanged also fires for pastes and for changes made by code; edtBuscaChange ignores those
    // made under m_mudandoTexto or while the grid is visible.
    connect(edtBusca, &QLineEdit::textChanged, this, [this] { edtBuscaChange(); });
    connect(btnBuscar, &QPushButton::clicked, this, &BuscaRapida::btnBuscarClick);
}

void BuscaRapida::configuraGrade()
{
    modeloGrade = new db::DatasetModel(this);
    modeloGrade->setObjectName(QStringLiteral("modeloGradeBusca"));
    // Only TIPO and TEXTO are visible. The other columns exist so that the open action can read
    // the key, info and order of the selected row.
    modeloGrade->setColumns({{QStringLiteral("TIPO"), 10, QStringLiteral("Tipo")},
                             {QStringLiteral("TEXTO"), 80, QStringLiteral("Texto")},
                             {QStringLiteral("CHAVE"), 8, QStringLiteral("CHAVE")},
                             {QStringLiteral("INFO_COLUNA_GRID_BUSCA"), 2, QStringLiteral("INFO")},
                             {QStringLiteral("ORDEM"), 4, QStringLiteral("ORDEM")}});
    modeloGrade->setDataset(tResultado);

    const QFont verdana = visual::verdana(12);
    const QFont pequena = visual::verdana(10);
    const QFont negrito = visual::verdana(12, true);
    // The hook reads whichever list is shown (results, history or favourites), so one model serves
    // all three.
    modeloGrade->setDataHook([this, verdana, pequena, negrito](int linha, int coluna, int papel) -> QVariant {
        db::AbstractDataset *lista = ListaMostrada();
        if (!lista || !lista->isActive())
            return {};
        auto valor = [&](const char *campo) {
            const int i = lista->fieldIndex(QString::fromLatin1(campo));
            return i >= 0 ? lista->valueAt(linha, i) : QVariant();
        };
        if (coluna == kColTipo) {
            switch (papel) {
            case Qt::DisplayRole:
                return Traduz(valor("TIPO").toString().trimmed());
            case Qt::BackgroundRole: {
                // The kind's background comes from CorTipoBusca, by ORDEM and the info column; an
                // invalid colour falls back to light grey.
                const QColor cor =
                    CorTipoBusca(valor("ORDEM").toInt(), valor("INFO_COLUNA_GRID_BUSCA").toString());
                return cor.isValid() ? cor : QColor(225, 225, 225);
            }
            case Qt::ForegroundRole:
                return QColor(90, 90, 90);
            case Qt::FontRole:
                return pequena;
            case Qt::TextAlignmentRole:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return {};
            }
        }
        if (coluna == kColTexto) {
            if (papel == Qt::FontRole)
                return linha < melhoresMostradas() ? negrito : verdana;
            // Only search rows get the combined display text; for the other lists the hook returns
            // an empty value for this role.
            if (papel == Qt::DisplayRole && lista == tResultado)
                return TextoExibicaoBusca(valor("TEXTO").toString(), valor("INFO1").toString(),
                                          valor("ORDEM").toInt());
        }
        return {};
    });

    gridBusca->setModel(modeloGrade);
    // The delegate gets the best-match count through a callback rather than a fixed number, so it
    // follows whichever result is shown.
    gridBusca->setItemDelegateForColumn(kColTexto,
                                        new SecaoMelhor([this] { return melhoresMostradas(); }, gridBusca));
    gridBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBusca->setSelectionMode(QAbstractItemView::SingleSelection);
    gridBusca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBusca->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridBusca->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridBusca->setShowGrid(false);
    // Long texts wrap onto further lines of their row instead of being cut.
    gridBusca->setWordWrap(true);
    gridBusca->setTextElideMode(Qt::ElideNone);
    gridBusca->horizontalHeader()->hide();
    gridBusca->verticalHeader()->hide();
    // Rows grow to fit wrapped text but never shrink below kAlturaLinha.
    gridBusca->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridBusca->verticalHeader()->setMinimumSectionSize(kAlturaLinha);
    gridBusca->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
    gridBusca->horizontalHeader()->setMinimumSectionSize(10);
    gridBusca->setStyleSheet(QStringLiteral(
        "QTableView { background: white; border: 1px solid #8c9bab; selection-background-color: #3875d7;"
        " selection-color: white; }"));
    // Widths and hidden columns are applied again after each model reset, as when MostraLista
    // swaps the list.
    auto colunas = [this] {
        gridBusca->horizontalHeader()->setSectionResizeMode(kColTipo, QHeaderView::Fixed);
        gridBusca->setColumnWidth(kColTipo, 71);
        gridBusca->horizontalHeader()->setSectionResizeMode(kColTexto, QHeaderView::Stretch);
        for (int c : {kColChave, kColInfoColuna, kColOrdem})
            gridBusca->setColumnHidden(c, true);
    };
    colunas();
    connect(modeloGrade, &QAbstractItemModel::modelReset, this, colunas);
    connect(gridBusca, &QAbstractItemView::doubleClicked, this, [this] { gridBuscaDblClickCell(); });
    // Moving the selection moves the shown list's cursor to the same row.
    connect(gridBusca->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sincronizaCursor(); });
    gridBusca->installEventFilter(this);
    // Mouse releases arrive at the viewport rather than the view, so both are filtered.
    gridBusca->viewport()->installEventFilter(this);
}

// Everything is laid out from pnlBorda: the button 3 px to its right, and the no-result panel and
// the grid directly below it at its width, with the grid 1 px lower.
void BuscaRapida::Posiciona(int x, int y)
{
    pnlBorda->move(x, y);
    pnlFundoBuscar->move(pnlBorda->x() + pnlBorda->width() + 3, pnlBorda->y());
    pnlNada->move(pnlBorda->x(), pnlBorda->y() + pnlBorda->height());
    pnlNada->resize(pnlBorda->width(), pnlNada->height());
    gridBusca->move(pnlBorda->x(), pnlBorda->y() + pnlBorda->height() + 1);
    gridBusca->resize(pnlBorda->width(), gridBusca->height());
}

void BuscaRapida::setListas(HistoricoFavoritos *listas)
{
    m_listas = listas;
}

void BuscaRapida::SalvaModeloBusca()
{
    m_modeloBusca = tBusca->selectSql();
}

void BuscaRapida::setTextoPadraoBusca(const QString &texto)
{
    // The box changes only if it is idle and showing the old placeholder, so text the user typed
    // is never overwritten.
    const bool mostrando = TagBusca() == 0 && edtBusca->text() == FTextoPadraoBusca;
    FTextoPadraoBusca = texto;
    if (mostrando)
        edtBusca->setText(texto);
}

int BuscaRapida::TagBusca() const
{
    // A dynamic property on the edit; when the property is missing, it reads as 0, which is the
    // placeholder state.
    return edtBusca->property("tag").toInt();
}

void BuscaRapida::setTagBusca(int tag)
{
    edtBusca->setProperty("tag", tag);
}

void BuscaRapida::AparenciaPadrao()
{
    edtBusca->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(128,128,128); background: transparent;"
                                           " font-family: Verdana; font-size: 10pt; font-style: italic;"
                                           " font-weight: normal; }"));
}

void BuscaRapida::AparenciaDigitacao()
{
    edtBusca->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: transparent;"
                                           " font-family: Verdana; font-size: 11pt; font-style: normal;"
                                           " font-weight: normal; }"));
}

db::AbstractDataset *BuscaRapida::ListaMostrada() const
{
    return dsBusca->dataset();
}

// Does nothing if the list is already shown. Otherwise both the data source and the grid model are
// pointed at the new list, and the count strip is placed again.
void BuscaRapida::MostraLista(db::AbstractDataset *lista)
{
    if (dsBusca->dataset() == lista)
        return;
    dsBusca->setDataset(lista);
    modeloGrade->setDataset(lista);
    PosicionaTotal();
}

void BuscaRapida::DimensionaGrade(int linhas)
{
    // Up to 8 rows the grid is exactly as tall as its rows (3 rows give 66 + 2 = 68 px); from 9
    // rows on it stays at 198 + 2 and scrolls.
    const int altura = linhas > kLinhasVisiveis ? 198 : linhas * kAlturaLinha;
    gridBusca->resize(gridBusca->width(), altura + 2);
}

void BuscaRapida::sincronizaCursor()
{
    db::AbstractDataset *lista = ListaMostrada();
    const int linha = gridBusca->currentIndex().row();
    // The cursor is moved only when it differs from the grid's row; an invalid index (row -1) does
    // nothing.
    if (lista && lista->isActive() && linha >= 0 && lista->currentRow() != linha)
        lista->moveTo(linha);
}

QVariant BuscaRapida::valorGrade(int coluna) const
{
    const QModelIndex i = gridBusca->currentIndex();
    db::AbstractDataset *lista = ListaMostrada();
    if (!i.isValid() || !lista || !lista->isActive())
        return {};
    // The grid column is mapped back to its field by name, so hidden columns also yield the shown
    // list's value at the selected row.
    const int campo = lista->fieldIndex(modeloGrade->columns().value(coluna).field);
    return campo >= 0 ? lista->valueAt(i.row(), campo) : QVariant();
}

// ---- The box --------------------------------------------------------------

bool BuscaRapida::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key press goes to edtBuscaKeyDown first and to edtBuscaKeyPress only if not swallowed;
    // returning true keeps the key from the edit.
    if (objeto == edtBusca) {
        switch (evento->type()) {
        case QEvent::KeyPress: {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            bool engolida = false;
            edtBuscaKeyDown(tecla, engolida);
            if (!engolida)
                edtBuscaKeyPress(tecla, engolida);
            return engolida;
        }
        case QEvent::KeyRelease: {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // Auto-repeat releases are ignored, so holding a key runs the key-up steps once.
            if (!tecla->isAutoRepeat())
                edtBuscaKeyUp(tecla);
            return false;
        }
        case QEvent::MouseButtonPress:
            edtBuscaMouseDown(evento);
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
                edtBuscaClick();
            return false;
        case QEvent::FocusIn:
            edtBuscaEnter();
            return false;
        case QEvent::FocusOut:
            edtBuscaExit();
            return false;
        default:
            return false;
        }
    }
    // Any show, hide, move or resize of the grid places the count strip beneath it again.
    if (objeto == gridBusca && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide ||
                                evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
        PosicionaTotal();
    if (objeto == gridBusca && evento->type() == QEvent::KeyRelease) {
        gridBuscaKeyUp(static_cast<QKeyEvent *>(evento));
        return false;
    }
    if (objeto == gridBusca->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        gridBuscaClick();
        return false;
    }
    if (objeto == lblNoBusca3 && evento->type() == QEvent::MouseButtonRelease) {
        // The label's text is opened as an address, and the click is consumed.
        platform::shell()->openUrl(lblNoBusca3->text());
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void BuscaRapida::edtBuscaKeyDown(QKeyEvent *evento, bool &engolida)
{
    const int tecla = evento->key();
    // Every key, arrows included, hides the picture-search panel first.
    if (m_pnlBuscaImg)
        m_pnlBuscaImg->hide();
    // Left and Right only move the caret and change nothing else.
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right)
        return;
    // Typing while history or favourites is shown switches the grid back to search results and
    // hides the favourites buttons.
    if (ListaMostrada() != tResultado) {
        MostraLista(tResultado);
        if (m_listas)
            m_listas->EscondeBotoesFavoritos();
    }
    if (tecla == Qt::Key_Escape) {
        const QString texto = edtBusca->text();
        // Escape clears the placeholder or a text equal to the last opened one. Otherwise, if
        // something was opened, it restores that text with the caret at its end; otherwise it
        // clears the box. For example, after opening "ABC" and typing "ABCD", Escape puts back
        // "ABC".
        if (texto == FTextoPadraoBusca || texto == FTextoAberto) {
            edtBusca->clear();
        } else if (!texto.isEmpty() && !FTextoAberto.isEmpty()) {
            edtBusca->setText(FTextoAberto);
            edtBusca->deselect();
            edtBusca->setCursorPosition(int(FTextoAberto.size()));
        } else {
            edtBusca->clear();
        }
        return;
    }
    // Backspace on the placeholder is swallowed, so the placeholder is not erased one character at
    // a time.
    if (tecla == Qt::Key_Backspace && TagBusca() == 0) {
        engolida = true;
        return;
    }
    const bool navegacao = tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_PageUp;
    // These keys never reach the edit. With typed text and active results, each key is replayed on
    // the grid as a press and a release, so the grid moves its selection. PageDown without results
    // passes on to the edit.
    if (navegacao || (tecla == Qt::Key_PageDown && tResultado->isActive())) {
        engolida = true;
        if (TagBusca() == 1 && tResultado->isActive()) {
            QKeyEvent desce(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(gridBusca, &desce);
            QKeyEvent sobe(QEvent::KeyRelease, tecla, Qt::NoModifier);
            QApplication::sendEvent(gridBusca, &sobe);
        }
        return;
    }
    // The first real key on the placeholder clears the box and switches it to typing style before
    // the edit inserts the character, so that key becomes the first letter.
    if (TagBusca() == 0) {
        AparenciaDigitacao();
        edtBusca->clear();
        setTagBusca(1);
    }
}

void BuscaRapida::edtBuscaKeyPress(QKeyEvent *evento, bool &engolida)
{
    // Return is swallowed on press; opening happens on release, in edtBuscaKeyUp.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        engolida = true;
}

void BuscaRapida::edtBuscaKeyUp(QKeyEvent *evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right)
        return;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // A pending timer is fired at once, so Enter searches the latest text without waiting out
        // the pause.
        if (TimerBusca->isActive()) {
            TimerBusca->stop();
            TimerBuscaTimer();
        }
        // A search still on its way is waited for (events keep running), so
        // Enter opens its first row.
        AguardaBusca();
        gridBuscaDblClickCell();
        return;
    }
    passosSoltaTecla(false);
}

void BuscaRapida::passosSoltaTecla(bool desdeMudanca)
{
    Q_UNUSED(desdeMudanca);
    const QString texto = edtBusca->text();
    // When the first character changes, including to or from empty, the old list is hidden at
    // once.
    if (texto.left(1) != FUltimoTextoBusca.left(1)) {
        gridBusca->hide();
        pnlNada->hide();
    }
    // The text has not changed, for example after releasing Shift, so there is nothing to search.
    if (texto == FUltimoTextoBusca)
        return;
    FUltimoTextoBusca = texto;
    if (texto.isEmpty()) {
        // The cleared search's rows go with it: Enter or "Buscar" on the
        // placeholder must not open one of them.
        Motor->cancela();
        m_geracaoPendente = 0;
        TimerBusca->stop();
        tResultado->close();
        AparenciaPadrao();
        edtBusca->setText(FTextoPadraoBusca);
        pnlNada->hide();
        setTagBusca(0);
        return;
    }
    // With tag 0 the text is the placeholder, not input: any running search is dropped and nothing
    // is searched.
    if (TagBusca() != 1) {
        Motor->cancela();
        m_geracaoPendente = 0;
        tResultado->close();
        TimerBusca->stop();
        gridBusca->hide();
        pnlNada->hide();
        return;
    }
    // The pattern is taken now, but the search runs only when TimerBusca fires.
    FPadraoBusca = PadraoBusca(texto);
    TimerBusca->start();
    // FTextoAberto is kept while the text still contains it, so Escape can return to it; once the
    // user edits it away, it is forgotten.
    if (!texto.contains(FTextoAberto))
        FTextoAberto.clear();
}

void BuscaRapida::edtBuscaChange()
{
    // A paste or any change made while the grid is hidden searches like a
    // typed character.
    if (m_mudandoTexto || gridBusca->isVisible())
        return;
    const QString texto = edtBusca->text();
    if (texto.isEmpty() || texto == FTextoPadraoBusca)
        return;
    m_mudandoTexto = true;
    // Clearing the last text makes passosSoltaTecla treat the text as new, and m_mudandoTexto
    // keeps any text change it causes from coming back here.
    FUltimoTextoBusca.clear();
    passosSoltaTecla(true);
    m_mudandoTexto = false;
}

void BuscaRapida::edtBuscaClick()
{
    if (m_pnlBuscaImg)
        m_pnlBuscaImg->hide();
    // Only a click on the placeholder resets the box: the grid returns to results and is hidden,
    // and the favourites buttons are hidden.
    if (TagBusca() != 0)
        return;
    AparenciaPadrao();
    edtBusca->setText(FTextoPadraoBusca);
    pnlNada->hide();
    MostraLista(tResultado);
    gridBusca->hide();
    if (m_listas)
        m_listas->EscondeBotoesFavoritos();
}

void BuscaRapida::edtBuscaEnter()
{
    // The deselection is queued, so it runs after the edit has finished handling the focus event.
    if (TagBusca() == 0)
        QTimer::singleShot(0, edtBusca, [this] { edtBusca->deselect(); });
}

void BuscaRapida::edtBuscaExit()
{
    // Leaving a box that holds text keeps the text; an empty box goes back to the placeholder.
    if (!edtBusca->text().isEmpty())
        return;
    AparenciaPadrao();
    edtBusca->setText(FTextoPadraoBusca);
    pnlNada->hide();
    setTagBusca(0);
}

void BuscaRapida::edtBuscaMouseDown(QEvent *evento)
{
    // A right press on the placeholder clears it and switches to typing style, so a paste from the
    // context menu lands in an empty box.
    if (static_cast<QMouseEvent *>(evento)->button() != Qt::RightButton || TagBusca() != 0)
        return;
    AparenciaDigitacao();
    edtBusca->clear();
    setTagBusca(1);
}

// ---- Searching ------------------------------------------------------------

bool BuscaRapida::ListaAberta() const
{
    // The list counts as open when either the grid or the no-result panel is showing.
    return gridBusca->isVisible() || pnlNada->isVisible();
}

void BuscaRapida::FechaLista()
{
    if (ListaMostrada() != tResultado) {
        // A history or favourites title leaves the box with the list.
        edtBuscaClick();
        return;
    }
    gridBusca->hide();
    pnlNada->hide();
}

bool BuscaRapida::CatalogoAberto() const
{
    return m_dm->Banco->isConnected();
}

void BuscaRapida::TimerBuscaTimer()
{
    TimerBusca->stop();
    // Nothing that needs the catalogue runs before it is connected.
    if (!CatalogoAberto())
        return;
    // If SalvaModeloBusca was never called, the template is taken from tBusca the first time a
    // search runs.
    if (m_modeloBusca.isEmpty())
        SalvaModeloBusca();
    // tBusca is kept filled with the current search, even though the rows come from the engine.
    tBusca->setSelectSql(db::PreencheBusca(m_modeloBusca, FPadraoBusca));
    // The returned generation is remembered, and only the answer carrying that number will be
    // shown.
    m_geracaoPendente = Motor->busca(FPadraoBusca, m_modeloBusca, SufixoIdioma(),
                                     db::CondicoesDoMercado(SufixoIdioma()).mercado);
}

void BuscaRapida::recebeResultado(const ResultadoMotor &r)
{
    if (r.geracao != m_geracaoPendente)
        return; // superseded, or abandoned when the box was emptied
    m_geracaoPendente = 0;
    // The pending generation is already cleared when an engine error is raised as a DatabaseError.
    if (!r.erro.isEmpty())
        throw db::DatabaseError(r.erro);
    tResultado->close();
    tResultado->setModelo(m_modeloBusca);
    // Index answers carry keys and the best-match count; query answers carry ready fields and
    // rows.
    if (r.peloIndice)
        tResultado->setAcertos(r.acertos, r.melhores);
    else
        tResultado->setLinhas(r.campos, r.linhas);
    tResultado->open();
    // The first row is selected only when the results are the shown list; while history is shown,
    // the results load behind it.
    if (ListaMostrada() == tResultado && !tResultado->isEmpty())
        gridBusca->selectRow(0);
    // The grid is visible only when there are rows; for an empty result, tBuscaAfterOpen raises
    // pnlNada instead.
    gridBusca->setVisible(!tResultado->isEmpty());
    if (gridBusca->isVisible())
        gridBusca->raise();
}

int BuscaRapida::melhoresMostradas() const
{
    // Best matches count only for active search results; history and favourites have none.
    return ListaMostrada() == tResultado && tResultado->isActive() ? tResultado->melhores() : 0;
}

void BuscaRapida::PosicionaTotal()
{
    // Only the search results are counted: the lists have their titles.
    const bool mostra = gridBusca->isVisible() && ListaMostrada() == tResultado && tResultado->isActive();
    if (mostra) {
        // The strip is 20 px tall and sits directly under the grid, at its width.
        lblTotalBusca->setGeometry(gridBusca->x(), gridBusca->y() + gridBusca->height(), gridBusca->width(),
                                   20);
        lblTotalBusca->raise();
    }
    lblTotalBusca->setVisible(mostra);
}

void BuscaRapida::AguardaBusca()
{
    // Generation 0 means nothing is pending, so there is nothing to wait for.
    if (m_geracaoPendente)
        Motor->aguarda(m_geracaoPendente);
}

void BuscaRapida::PreparaIndice()
{
    Motor->preparaIndice();
}

void BuscaRapida::tBuscaAfterOpen()
{
    // The count of rows found, without reading every display row.
    const int linhas = tResultado->totalLinhas();
    DimensionaGrade(linhas);
    // One row gets the singular phrase; otherwise the number is joined to the translated plural,
    // as in "12 registros encontrados".
    lblTotalBusca->setText(linhas == 1 ? Traduz(QStringLiteral("1 registro encontrado"))
                                       : QString::number(linhas) + QLatin1Char(' ') +
                                             Traduz(QStringLiteral("registros encontrados")));
    PosicionaTotal();
    for (QLabel *l : {lblNoBusca1, lblNoBusca2, lblNoBusca3, lblNoBusca4})
        l->show();
    lblNoHist->hide();
    lblNoFav->hide();
    // The panel is shared, so on zero rows the no-result messages show while the history and
    // favourites notes stay hidden.
    pnlNada->setVisible(linhas == 0);
    if (linhas == 0)
        pnlNada->raise();
}

// ---- The grid -------------------------------------------------------------

void BuscaRapida::gridBuscaClick()
{
    // Clicking a search result returns focus to the box so typing can go on; for the other lists
    // focus stays where it is.
    if (ListaMostrada() == tResultado)
        edtBusca->setFocus();
}

void BuscaRapida::gridBuscaKeyUp(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        gridBuscaDblClickCell();
}

QString BuscaRapida::textoAbertura(db::AbstractDataset *lista) const
{
    auto campo = [lista](const char *nome) {
        return lista->fieldByName(QString::fromLatin1(nome)).asString().trimmed();
    };
    if (lista == tResultado) {
        // A component row shows INFO1. For other rows, INFO2 wins when it contains the box text,
        // case ignored (typing "ab" matches "XABZ"); otherwise INFO1 is shown.
        if (campo("ORDEM").toInt() == OrdemComponente)
            return campo("INFO1");
        const QString info2 = campo("INFO2");
        if (!info2.isEmpty() && info2.toUpper().contains(edtBusca->text().toUpper()))
            return info2;
        return campo("INFO1");
    }
    // A history or favourite row shows its own number or name; rows added
    // with the star hold "." there and show their text instead.
    const QString info1 = campo("INFO1");
    return info1.isEmpty() || info1 == QLatin1String(".") ? campo("TEXTO") : info1;
}

void BuscaRapida::gridBuscaDblClickCell()
{
    // Focus returns to the box first, even when nothing ends up opening.
    if (edtBusca->isVisible() && edtBusca->isEnabled())
        edtBusca->setFocus();
    db::AbstractDataset *lista = ListaMostrada();
    if (!lista || !lista->isActive() || lista->isEmpty() || !CatalogoAberto())
        return;
    // Search rows open only for the text that found them: never from the
    // placeholder or an empty box.
    if (lista == tResultado && (TagBusca() == 0 || edtBusca->text().trimmed().isEmpty()))
        return;
    // The selected row's key and order are read from the hidden columns and located again in the
    // list, so the cursor rests on that row for textoAbertura and RegistraAbertura.
    const QVariant chave = valorGrade(kColChave);
    const QVariant ordem = valorGrade(kColOrdem);
    if (chave.isNull() ||
        !lista->locate({QStringLiteral("CHAVE"), QStringLiteral("ORDEM")}, {chave, ordem})) {
        MostraErro(Traduz(QStringLiteral("Registro não encontrado. Informe o fornecedor do software.")),
                   QStringLiteral("Erro"));
        return;
    }
    FTextoAberto = edtBusca->text();
    // Opening from history or favourites turns the box into typed text showing the opened row.
    const bool lista3 = lista != tResultado;
    const QString mostrar = textoAbertura(lista);
    if (lista3) {
        // The box held a list title: it now holds the opened row as typed text.
        AparenciaDigitacao();
        setTagBusca(1);
        FTextoAberto = mostrar;
    }
    // The text is set under m_mudandoTexto, so edtBuscaChange does not start a search for it.
    m_mudandoTexto = true;
    edtBusca->setText(mostrar);
    m_mudandoTexto = false;
    gridBusca->hide();
    pnlNada->hide();
    // Every list except favourites is passed to RegistraAbertura.
    if (m_listas && static_cast<db::AbstractDataset *>(m_listas->tFav) != lista)
        m_listas->RegistraAbertura(lista);

    const int c = chave.toInt();
    if (m_abas) {
        // ORDEM picks the kind of tab, and an unknown order opens nothing. Parts and kits open
        // with no kit or component to select.
        switch (ordem.toInt()) {
        case OrdemPeca:
            m_abas->AbrirPeca(c, false, 0, 0);
            break;
        case OrdemReparo:
            m_abas->AbrirReparo(c, false, 0);
            break;
        case OrdemComponente:
            m_abas->AbrirComponente(c);
            break;
        case OrdemReferencia:
            m_abas->AbrirReferencia(c);
            break;
        case OrdemVeiculo:
            m_abas->AbrirVeiculo(c);
            break;
        case OrdemFabricante:
            m_abas->AbrirFabricante(c);
            break;
        default:
            break;
        }
    }
    // Afterwards the grid points back at search results, whichever list the row was opened from.
    MostraLista(tResultado);
}
