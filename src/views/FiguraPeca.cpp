/*
 * Drives the callouts on a part's figure. When tMontagemFigura opens, one clickable index panel
 * per row is created on pnlVista, and the panels are freed before it closes. A click selects the
 * matching tPecaMontagem row, and the selected component's callout is marked in bold, brought into
 * view when zoomed and blinked by TimerPisca. The figure is refitted to its page on every resize
 * of the tab and on zoom callbacks, while DestacaReparo and DestacaAvulsos colour the callouts of
 * kit or loose rows and then reselect the current component. The blink state is shared through
 * TimerPisca's "tag" property, SemPisca and PnlImagemDet().ContadorPisca.
 */
#include "FiguraPeca.h"
#include "DadosPeca.h"
#include "ImagemVista.h"
#include "PainelPeca.h"
#include "PnlImagemDet.h"
#include "RotinasVistas.h"
#include "TPnlIndex.h"
#include "VistaPeca.h"
#include "ZoomFigura.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "i18n/Traduz.h"
#include "search/TPecaTabSheet.h"

#include <QEvent>
#include <QFrame>
#include <QTimer>

FiguraPeca::FiguraPeca(VistaPeca *vista, PainelPeca *painel, DadosPeca *dados, QObject *parent)
    : QObject(parent), m_vista(vista), m_painel(painel), m_dados(dados)
{
    setObjectName(QStringLiteral("FiguraPeca"));
    TimerPisca = new QTimer(this);
    TimerPisca->setObjectName(QStringLiteral("TimerPisca"));
    // Blink ticks every 150 ms; tag 0 means keep blinking, tag 1 means stop on the next tick.
    TimerPisca->setInterval(150);
    TimerPisca->setProperty("tag", 0);
    connect(TimerPisca, &QTimer::timeout, this, &FiguraPeca::TimerPiscaTimer);
    TimerPisca->start();
    TimerPnlIndexDBClick = new QTimer(this);
    TimerPnlIndexDBClick->setObjectName(QStringLiteral("TimerPnlIndexDBClick"));
    // A double click is acted on 200 ms later through this timer, which stops itself on its first
    // tick.
    TimerPnlIndexDBClick->setInterval(200);
    connect(TimerPnlIndexDBClick, &QTimer::timeout, this, &FiguraPeca::TimerPnlIndexDBClickTimer);

    painel->pnlIndex->OnClick = [this](TPnlIndex *p) { pnlIndexClick(p); };
    painel->pnlIndex->OnDblClick = [this](TPnlIndex *p) { pnlIndexDblClick(p); };
    connect(dados->tMontagemFigura, &db::AbstractDataset::afterOpen, this,
            &FiguraPeca::tMontagemFiguraAfterOpen);
    // Connected to beforeClose so the callouts are freed while the rows they were built from are
    // still open.
    connect(dados->tMontagemFigura, &db::AbstractDataset::beforeClose, this,
            &FiguraPeca::tMontagemFiguraAfterClose);
    painel->tabVista->installEventFilter(this);
    // The zoom calls back to refit the figure and asks for the size of the image currently shown.
    m_zoom = new ZoomFigura(
        painel->tabVista, painel->pnlVista, painel->imgVistaX, [this] { AjustaVista(nullptr); },
        [this] { return m_painel->imgVistaX->imagem().size(); }, this);
}

bool FiguraPeca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_painel->tabVista && evento->type() == QEvent::Resize)
        AjustaVista(nullptr);
    return QObject::eventFilter(objeto, evento);
}

void FiguraPeca::tMontagemFiguraAfterOpen()
{
    db::Dataset *t = m_dados->tMontagemFigura;
    const QString semVenda = Traduz(QStringLiteral("Produto não vendido separadamente"));
    const QString comVenda = Traduz(QStringLiteral("Produto vendido separadamente"));
    const QString foraConjunto = Traduz(QStringLiteral("Não compõe o conjunto"));
    const QString observacoes = Traduz(QStringLiteral("Observações:"));
    const int n = t->recordCount();
    NomesLivres nomes(m_painel->pnlVista->window(), QStringLiteral("XpnlIndex"));
    for (int i = 0; i < n; ++i) {
        t->moveTo(i);
        auto campo = [t](const char *nome) { return t->fieldByName(QString::fromLatin1(nome)); };
        const int chaveMontagem = campo("CHAVE_MONTAGEM").asInteger();
        const int reparosPecas = campo("CHAVE_REPAROS_PECAS").asInteger();
        const int pecasReparos = campo("CHAVE_PECAS_REPAROS").asInteger();
        // Callouts of montage rows show the order number; the others show the row's text.
        const QString legenda = chaveMontagem != 0 ? campo("ORDEM").asString() : campo("TEXTO").asString();
        // An assembly (PECA 'SIM') or a row sold in the market gets the "sold separately" hint.
        QString dica =
            campo("PECA").asString() == QLatin1String("SIM") ||
                    VendidoNoMercado(campo("VENDAS_ABR").asString(), campo("VENDAS_ALA").asString())
                ? comVenda
                : semVenda;
        Qt::CursorShape cursor = Qt::PointingHandCursor;
        // A row with no montage key and no kit key belongs to no component: its hint replaces the
        // sale hint and it gets an arrow cursor.
        if (chaveMontagem == 0 && reparosPecas == 0 && pecasReparos == 0) {
            dica = foraConjunto;
            cursor = Qt::ArrowCursor;
        }
        const QString obs = campo("OBSERVACOES").asString();
        if (!obs.trimmed().isEmpty())
            dica += QuebraLinha() + QuebraLinha() + observacoes + QuebraLinha() + obs;
        CriaPnlIndex(m_painel->pnlVista, m_painel->pnlIndex, chaveMontagem, reparosPecas, pecasReparos,
                     legenda, campo("X").asInteger(), campo("Y").asInteger(), campo("CHAVE").asInteger(),
                     nullptr, dica, cursor, &nomes);
    }
    // The loop leaves the cursor on the last row; it is put back on the first.
    if (n > 0)
        t->first();
}

void FiguraPeca::tMontagemFiguraAfterClose()
{
    LiberaPnlIndex(m_painel->pnlVista);
}

void FiguraPeca::AjustaVista(TPecaTabSheet *aba)
{
    if (!aba)
        aba = m_vista->AbaAtiva();
    // Only the tab that currently holds the shared panel is fitted; other tabs return untouched.
    if (!aba || m_vista->AbaComPainel() != aba)
        return;
    // The tab page, or the full-screen window while the figure is there.
    QWidget *pagina = m_zoom->pagina();
    QFrame *vista = m_painel->pnlVista;
    const QImage &figura = aba->Figura;
    if (figura.isNull()) {
        // Without a figure the panel simply fills the page.
        vista->setGeometry(0, 0, pagina->width(), pagina->height());
        m_zoom->ajustou();
        return;
    }
    const QSize tamanho =
        EncaixaProporcional(figura.width(), figura.height(), pagina->width(), pagina->height());
    vista->resize(tamanho);
    CentralizaControle(vista);
    const QImage &mostrada = m_painel->imgVistaX->imagem();
    // Callouts are placed against the size of the image as shown, which can differ from the stored
    // figure.
    ReposicionaPnlIndex(vista, mostrada.width(), mostrada.height());
    m_zoom->ajustou();
}

void FiguraPeca::SelecionaComponente()
{
    db::Dataset *t = m_dados->tPecaMontagem;
    if (!t->isActive())
        return;
    // The current component's key is saved first, even when the list is empty.
    m_vista->SalvaPosicao(t, QStringLiteral("CHAVE"));
    QWidget *vista = m_painel->pnlVista;
    // Any running blink is stopped before the new mark, so only the new callout blinks.
    ParaPiscaPnlIndex(vista, TimerPisca);
    AplicaFontePnlIndex(vista, true);
    if (t->isEmpty())
        return;
    // Rows not loose (AVULSA 'NAO') are marked by their montage key; loose rows by their kit key.
    if (t->fieldByName(QStringLiteral("AVULSA")).asString() == QLatin1String("NAO"))
        MarcaPnlIndex(vista, t->fieldByName(QStringLiteral("CHAVE")).asInteger(), true, true, 0);
    else
        MarcaPnlIndex(vista, 0, true, true,
                      t->fieldByName(QStringLiteral("CHAVE_REPAROS_PECAS")).asInteger());
    // On a zoomed figure the marked callout is brought into view.
    for (TPnlIndex *p : PnlIndices(vista)) {
        // The marked callout is the one the marking set in bold.
        if (p->font().bold()) {
            m_zoom->mostraChamada(p);
            break;
        }
    }
    // A new blink run starts only when no part is loading and SemPisca is not set.
    if (!m_vista->CarregandoPeca() && !SemPisca) {
        TimerPisca->setProperty("tag", 0);
        TimerPisca->start();
    }
}

void FiguraPeca::TimerPiscaTimer()
{
    // Tag 1, set by the highlight methods, stops the timer on this tick without blinking.
    if (TimerPisca->property("tag").toInt() == 1) {
        TimerPisca->stop();
        TimerPisca->setProperty("tag", 0);
        return;
    }
    PiscaPnlIndex(m_painel->pnlVista);
    // The count is shared through PnlImagemDet(): six ticks at 150 ms stop the blink after about
    // 0.9 s.
    if (++PnlImagemDet().ContadorPisca >= 6)
        ParaPiscaPnlIndex(m_painel->pnlVista, TimerPisca);
}

void FiguraPeca::selecionaLinha(const QStringList &campos, const QVariantList &valores)
{
    db::Dataset *t = m_dados->tPecaMontagem;
    if (!t->isActive())
        return;
    const int antes = t->currentRow();
    // When locate moves to another row, nothing more happens here; only a click on the callout of
    // the row already current reselects it, which restarts its blink.
    if (t->locate(campos, valores) && t->currentRow() == antes)
        SelecionaComponente();
}

void FiguraPeca::pnlIndexClick(TPnlIndex *indice)
{
    // Callouts with a montage key find their row by CHAVE; kit callouts need both kit keys; a
    // callout with neither does nothing.
    if (indice->ChaveMontagem >= 1)
        selecionaLinha({QStringLiteral("CHAVE")}, {indice->ChaveMontagem});
    else if (indice->ChaveReparosPecas > 0)
        selecionaLinha({QStringLiteral("CHAVE_REPAROS_PECAS"), QStringLiteral("CHAVE_PECAS_REPAROS")},
                       {indice->ChaveReparosPecas, indice->ChavePecasReparos});
}

void FiguraPeca::pnlIndexDblClick(TPnlIndex *)
{
    TimerPnlIndexDBClick->start();
}

void FiguraPeca::TimerPnlIndexDBClickTimer()
{
    TimerPnlIndexDBClick->stop();
    // Opens the component as a double click on the components grid would.
    m_vista->gridPecaComponentesDblClick();
}

void FiguraPeca::ColoreChamadas(int linha, bool avulso)
{
    // A loose kit item has no montage row: its callouts carry the kit keys,
    // as when a component is selected.
    db::Dataset *comp = m_dados->tPecaMontagem;
    auto valor = [comp, linha](const char *campo) {
        return comp->valueAt(linha, comp->fieldIndex(QString::fromLatin1(campo)));
    };
    QWidget *vista = m_painel->pnlVista;
    // AVULSA is trimmed before the comparison, so padded values still count as 'NAO'.
    if (valor("AVULSA").toString().trimmed() == QLatin1String("NAO"))
        ColorePnlIndex(vista, valor("CHAVE").toInt(), avulso);
    else
        ColorePnlIndexAvulso(vista, valor("CHAVE_REPAROS_PECAS").toInt(),
                             valor("CHAVE_PECAS_REPAROS").toInt(), avulso);
}

void FiguraPeca::DestacaReparo()
{
    // With loose items shown, the kit is not highlighted.
    if (m_vista->Avulsos())
        return;
    QWidget *vista = m_painel->pnlVista;
    // Bold is cleared before recolouring and set again for the selection afterwards.
    AplicaFontePnlIndex(vista, false);
    // Every row the list colours as part of the kit, its repeated parts and
    // loose items included, colours its callouts too.
    db::Dataset *comp = m_dados->tPecaMontagem;
    if (m_dados->tReparosPecas->isActive() && comp->isActive()) {
        const int n = comp->recordCount();
        for (int c = 0; c < n; ++c) {
            if (m_vista->NoReparo(c))
                ColoreChamadas(c, false);
        }
    }
    // Tag 1 makes the next tick stop the running blink.
    TimerPisca->setProperty("tag", 1);
    AplicaFontePnlIndex(vista, true);
    SelecionaComponente();
}

void FiguraPeca::DestacaAvulsos(bool marcado)
{
    if (!marcado) {
        // Unmarking falls back to the kit highlight with SemPisca set, so reselecting does not
        // blink.
        SemPisca = true;
        DestacaReparo();
        SemPisca = false;
        return;
    }
    QWidget *vista = m_painel->pnlVista;
    AplicaFontePnlIndex(vista, false);
    db::Dataset *comp = m_dados->tPecaMontagem;
    if (comp->isActive()) {
        const int n = comp->recordCount();
        for (int c = 0; c < n; ++c) {
            // Every row with a component number has its callouts coloured as loose.
            if (!m_vista->NumeroComponente(c).isEmpty())
                ColoreChamadas(c, true);
        }
    }
    TimerPisca->setProperty("tag", 1);
    AplicaFontePnlIndex(vista, true);
    SemPisca = true;
    SelecionaComponente();
    SemPisca = false;
}
