/*
 * Drives the search history and the favourites, two LocalTables that are shown in the quick
 * search's grid. The constructor takes over or creates the icons, routes their clicks through
 * eventFilter, and wraps each table in a ListaCompartilhada that writes it to disk. IND_FAV_HIST
 * orders both lists. An opened row goes above the history's first row with a lower index, and a
 * new favourite goes after the last one with a higher index. The move buttons swap the indexes of
 * two favourites. Every change ends in Salva, which reports a write failure only once.
 */
#include "HistoricoFavoritos.h"
#include "BuscaRapida.h"

#include "app/ListaCompartilhada.h"
#include "app/LocalTable.h"
#include "app/RotinasDados.h"
#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "i18n/Traduz.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

// Column of both tables that orders their rows.
const QString kIndice = QStringLiteral("IND_FAV_HIST");
// Option numbers passed to the statistics when the favourites or the history icon is clicked.
constexpr int kOpcaoFavoritos = 11;
constexpr int kOpcaoHistorico = 12;

// findChild searches the whole area, so a label placed at design time is reused with its geometry,
// hint and picture as they are. Only a newly created label, parented to pai, gets the hint and
// picture given here.
QLabel *icone(QWidget *area, const char *nome, QWidget *pai, const QString &dica, const QPixmap &figura)
{
    if (auto *l = area->findChild<QLabel *>(QString::fromLatin1(nome)))
        return l;
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(dica);
    l->setPixmap(figura);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

HistoricoFavoritos::HistoricoFavoritos(BuscaRapida *busca, LocalTable *historico, LocalTable *favoritos,
                                       Estatisticas *estatisticas, QObject *parent)
    : QObject(parent), tHist(historico), tFav(favoritos), m_busca(busca), m_estatisticas(estatisticas)
{
    setObjectName(QStringLiteral("HistoricoFavoritos"));
    FHintAdicionarFavorito = QStringLiteral("Adicionar este item aos favoritos");
    FHintRemoverFavorito = QStringLiteral("Remover este item dos favoritos");

    QWidget *area = busca->areaInicio;
    imgHist = icone(area, "imgHist", area, QStringLiteral("Histórico de pesquisa"), visual::iconeRelogio(26));
    imgFav = icone(area, "imgFav", area, QStringLiteral("Favoritos"), visual::iconeEstrela(28, false));
    for (QLabel *l : {imgHist, imgFav}) {
        // Labels narrower than 30 pixels, such as new ones, are given 30×38.
        if (l->size().width() < 30)
            l->resize(30, 38);
    }
    pnlFavBtns = area->findChild<QWidget *>(QStringLiteral("pnlFavBtns"));
    if (!pnlFavBtns) {
        pnlFavBtns = new QWidget(area);
        pnlFavBtns->setObjectName(QStringLiteral("pnlFavBtns"));
        pnlFavBtns->resize(60, 36);
    }
    imgFavUp =
        icone(area, "imgFavUp", pnlFavBtns, QStringLiteral("Mover para cima"), visual::iconeSeta(16, true));
    imgFavDown = icone(area, "imgFavDown", pnlFavBtns, QStringLiteral("Mover para baixo"),
                       visual::iconeSeta(16, false));
    imgFavDel =
        icone(area, "imgFavDel", pnlFavBtns, QStringLiteral("Remover Favorito"), visual::iconeExcluir(16));
    // New labels all start at the same position, so the three are laid out here as 18×18 boxes at
    // x 0, 20 and 40, y 9.
    if (imgFavUp->geometry().isEmpty() || imgFavUp->pos() == imgFavDown->pos()) {
        int x = 0;
        for (QLabel *l : {imgFavUp, imgFavDown, imgFavDel}) {
            l->setGeometry(x, 9, 18, 18);
            x += 20;
        }
    }
    // The move and delete panel appears only while the favourites are shown (see mostraLista).
    pnlFavBtns->hide();
    for (QLabel *l : {imgHist, imgFav, imgFavUp, imgFavDown, imgFavDel})
        l->installEventFilter(this);

    busca->setListas(this);
    for (LocalTable *t : {tHist, tFav}) {
        // A table with no index field yet is given IND_FAV_HIST and refreshed through
        // AtualizaDataSet.
        if (t->indexFieldName().isEmpty()) {
            t->setIndexFieldName(kIndice);
            db::AtualizaDataSet(t);
        }
        // What the file holds is what this copy read: rows missing from
        // memory now (the start-up's trimming) are deletions of ours.
        m_gravacao.insert(t, new ListaCompartilhada(t, this));
        // Saving right away writes out any rows the start-up trimmed, as the comment above
        // explains.
        Salva(t);
        t->first();
    }
}

bool HistoricoFavoritos::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool clique = evento->type() == QEvent::MouseButtonPress &&
                        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
    const bool duplo = evento->type() == QEvent::MouseButtonDblClick;
    if (!clique && !duplo)
        return QObject::eventFilter(objeto, evento);
    if (objeto == imgHist || objeto == imgFav) {
        // A double-click on either list icon opens the grid's current row instead of switching
        // lists; the event is consumed either way.
        if (duplo)
            m_busca->gridBuscaDblClickCell();
        else if (objeto == imgHist)
            imgHistClick();
        else
            imgFavClick();
        return true;
    }
    // A double-click on the move and delete buttons acts as one more click.
    if (objeto == imgFavUp)
        imgFavUpClick();
    else if (objeto == imgFavDown)
        imgFavDownClick();
    else if (objeto == imgFavDel)
        imgFavDelClick();
    else
        return QObject::eventFilter(objeto, evento);
    return true;
}

// ---- Showing the lists ----------------------------------------------------

void HistoricoFavoritos::EscondeBotoesFavoritos()
{
    pnlFavBtns->hide();
}

void HistoricoFavoritos::imgHistClick()
{
    if (m_estatisticas)
        m_estatisticas->ContaOpcao(kOpcaoHistorico);
    // Clicking the icon of the list already on show returns to the search box.
    if (m_busca->ListaMostrada() == static_cast<db::AbstractDataset *>(tHist)) {
        m_busca->edtBusca->setFocus();
        m_busca->edtBuscaClick();
        return;
    }
    mostraLista(tHist, QStringLiteral("Histórico de Pesquisa"), m_busca->lblNoHist);
}

void HistoricoFavoritos::imgFavClick()
{
    if (m_estatisticas)
        m_estatisticas->ContaOpcao(kOpcaoFavoritos);
    if (m_busca->ListaMostrada() == static_cast<db::AbstractDataset *>(tFav)) {
        m_busca->edtBusca->setFocus();
        m_busca->edtBuscaClick();
        return;
    }
    mostraLista(tFav, QStringLiteral("Favoritos"), m_busca->lblNoFav);
}

// The edit box becomes a grey italic title, and the timer and tag are reset so the title text does
// not start a search. An empty list shows the "nothing" panel with only its own label visible.
// Otherwise the first row is selected and the grid is sized to the row count.
void HistoricoFavoritos::mostraLista(LocalTable *lista, const QString &titulo, QLabel *rotuloVazio)
{
    BuscaRapida *b = m_busca;
    pnlFavBtns->hide();
    b->setTagBusca(0);
    b->TimerBusca->stop();
    b->gridBusca->hide();
    b->edtBusca->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(128,128,128); background: transparent;"
                                              " font-family: Verdana; font-size: 12pt; font-style: italic;"
                                              " font-weight: bold; }"));
    b->edtBusca->setText(Traduz(titulo));
    b->edtBusca->clearFocus();
    b->MostraLista(lista);
    if (lista->isEmpty()) {
        for (QLabel *l :
             {b->lblNoBusca1, b->lblNoBusca2, b->lblNoBusca3, b->lblNoBusca4, b->lblNoHist, b->lblNoFav})
            l->setVisible(l == rotuloVazio);
        b->pnlNada->show();
        b->pnlNada->raise();
        return;
    }
    b->pnlNada->hide();
    lista->first();
    b->gridBusca->selectRow(0);
    b->DimensionaGrade(lista->recordCount());
    b->gridBusca->show();
    b->gridBusca->raise();
    b->gridBusca->setFocus();
    // The move and delete buttons belong to the favourites only.
    if (lista == tFav) {
        pnlFavBtns->show();
        pnlFavBtns->raise();
    }
}

// ---- History --------------------------------------------------------------

void HistoricoFavoritos::RegistraAbertura(db::AbstractDataset *linha)
{
    const QVariant ordem = linha->value(QStringLiteral("ORDEM"));
    const QVariant chave = linha->value(QStringLiteral("CHAVE"));
    QVariantList valores;
    const QStringList campos = tHist->fieldNames();
    // An entry already in the history (same ORDEM and CHAVE) is copied and removed, so it moves to
    // the top instead of appearing twice.
    if (tHist->locate({QStringLiteral("ORDEM"), QStringLiteral("CHAVE")}, {ordem, chave})) {
        for (const QString &c : campos)
            valores << tHist->value(c);
        tHist->remove();
    } else {
        for (const QString &c : campos) {
            // Fields the opened row lacks come in as null. Null or text values are trimmed, and an
            // empty result is stored as "." except in the index, CHAVE and ORDEM; for example, a
            // missing INFO2 is stored as ".".
            QVariant v = linha->fieldIndex(c) >= 0 ? linha->value(c) : QVariant();
            if (v.metaType().id() == QMetaType::QString || v.isNull()) {
                const QString t = v.toString().trimmed();
                v = t.isEmpty() && c != kIndice && c != QLatin1String("CHAVE") && c != QLatin1String("ORDEM")
                        ? QStringLiteral(".")
                        : QVariant(t);
            }
            valores << v;
        }
    }
    tHist->first();
    // The new row takes the current first row's index minus one. An index of -5 gives -6, and an
    // empty history gives -1.
    const int primeiro = tHist->isEmpty() ? 0 : tHist->fieldByName(kIndice).asInteger();
    tHist->append();
    for (int i = 0; i < campos.size(); ++i)
        tHist->setValue(campos[i], campos[i] == kIndice ? QVariant(primeiro - 1) : valores.value(i));
    tHist->post();
    tHist->first();
    Salva(tHist);
}

// ---- Favourites -----------------------------------------------------------

bool HistoricoFavoritos::localizaLinhaGrade(LocalTable *lista)
{
    // The grid row is read by position from the dataset on show, and its CHAVE and ORDEM locate
    // the same entry in lista. Any failure shows an error and returns false, so callers do
    // nothing.
    const QModelIndex i = m_busca->gridBusca->currentIndex();
    db::AbstractDataset *mostrada = m_busca->ListaMostrada();
    bool achou = false;
    if (i.isValid() && mostrada && mostrada->isActive() && i.row() < mostrada->recordCount()) {
        const QVariant chave = mostrada->valueAt(i.row(), mostrada->fieldIndex(QStringLiteral("CHAVE")));
        const QVariant ordem = mostrada->valueAt(i.row(), mostrada->fieldIndex(QStringLiteral("ORDEM")));
        achou = lista->locate({QStringLiteral("CHAVE"), QStringLiteral("ORDEM")}, {chave, ordem});
    }
    if (!achou)
        MostraErro(Traduz(QStringLiteral("Registro não encontrado. Informe o fornecedor do software.")),
                   QStringLiteral("Erro"));
    return achou;
}

void HistoricoFavoritos::imgFavUpClick()
{
    if (!localizaLinhaGrade(tFav))
        return;
    const int linha = tFav->currentRow();
    // The top row cannot move up; after the swap, the grid selection follows the moved row.
    if (linha <= 0)
        return;
    TrocaPosicaoRegistro(tFav, kIndice, QStringLiteral("PARA_CIMA"));
    Salva(tFav);
    m_busca->gridBusca->selectRow(linha - 1);
}

void HistoricoFavoritos::imgFavDownClick()
{
    if (!localizaLinhaGrade(tFav))
        return;
    const int linha = tFav->currentRow();
    // The last row cannot move down.
    if (linha >= tFav->recordCount() - 1)
        return;
    TrocaPosicaoRegistro(tFav, kIndice, QStringLiteral("PARA_BAIXO"));
    Salva(tFav);
    m_busca->gridBusca->selectRow(linha + 1);
}

void HistoricoFavoritos::imgFavDelClick()
{
    if (!localizaLinhaGrade(tFav))
        return;
    const int linha = tFav->currentRow();
    tFav->remove();
    Salva(tFav);
    // Deleting the last favourite goes back through edtBuscaClick and then shows the empty
    // favourites panel again.
    if (tFav->isEmpty()) {
        m_busca->edtBuscaClick();
        mostraLista(tFav, QStringLiteral("Favoritos"), m_busca->lblNoFav);
        return;
    }
    m_busca->DimensionaGrade(tFav->recordCount());
    // The selection stays at the same position, or at the new last row: deleting row 2 of 3
    // selects min(2, 1) = 1.
    m_busca->gridBusca->selectRow(std::min(linha, tFav->recordCount() - 1));
}

void HistoricoFavoritos::estrela(QLabel *e, bool cheia)
{
    if (!e)
        return;
    // Keeps the star's current height, or 28 when it has no picture yet.
    const int lado = e->pixmap().isNull() ? 28 : e->pixmap().height();
    e->setPixmap(visual::iconeEstrela(lado, cheia));
    // AlternaFavorito reads this tag to decide whether a click removes or adds.
    e->setProperty("tag", cheia ? 1 : 0);
    // The hint names what a click does.
    e->setToolTip(Traduz(cheia ? FHintRemoverFavorito : FHintAdicionarFavorito));
}

void HistoricoFavoritos::MarcaEstrela(QLabel *e, int ordem, int chave)
{
    estrela(e, tFav->locate({QStringLiteral("ORDEM"), QStringLiteral("CHAVE")}, {ordem, chave}));
}

void HistoricoFavoritos::AlternaFavorito(QLabel *e, int ordem, const QString &texto, int chave,
                                         const QString &tipo)
{
    // A filled star removes the entry if it is found; the list is saved and the star emptied in
    // any case.
    if (e && e->property("tag").toInt() == 1) {
        if (tFav->locate({QStringLiteral("ORDEM"), QStringLiteral("CHAVE")}, {ordem, chave}))
            tFav->remove();
        Salva(tFav);
        estrela(e, false);
        return;
    }
    tFav->last();
    // The new favourite takes the last row's index plus one: 7 gives 8, and an empty list gives 1.
    // An empty text and the info columns are stored as ".".
    const int ultimo = tFav->isEmpty() ? 0 : tFav->fieldByName(kIndice).asInteger();
    const QString ponto = QStringLiteral(".");
    tFav->append();
    tFav->setValue(QStringLiteral("ORDEM"), ordem);
    tFav->setValue(QStringLiteral("TIPO"), tipo);
    tFav->setValue(QStringLiteral("CHAVE"), chave);
    tFav->setValue(QStringLiteral("TEXTO"), texto.isEmpty() ? ponto : texto);
    tFav->setValue(QStringLiteral("INFO1"), ponto);
    tFav->setValue(QStringLiteral("INFO2"), ponto);
    tFav->setValue(QStringLiteral("INFO_COLUNA_GRID_BUSCA"), ponto);
    tFav->setValue(kIndice, ultimo + 1);
    tFav->post();
    Salva(tFav);
    estrela(e, true);
}

// ---- Saving ---------------------------------------------------------------

void HistoricoFavoritos::Salva(LocalTable *lista)
{
    ListaCompartilhada *gravacao = m_gravacao.value(lista);
    // Only the two tables given to the constructor have a writer; any other table is ignored.
    if (!gravacao)
        return;
    try {
        // A std::exception from the write is reported through AvisaFalhaGravacao, which
        // m_falhaGravacaoAvisada limits to one report; the lists in memory stay as they are.
        gravacao->Salva();
    } catch (const std::exception &e) {
        AvisaFalhaGravacao(m_falhaGravacaoAvisada, lista->fileName(), e,
                           QStringLiteral("O histórico e os favoritos valem até o programa ser fechado."));
    }
}
