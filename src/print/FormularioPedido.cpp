/*
 * Lays out the order list as a banded report and hooks print and PDF onto the order page. The
 * constructor builds four bands: a page header with title, catalogue stamp, print date and page; a
 * blue column header; one detail line per item; and a summary with the item count and customer and
 * signature lines. The report pulls rows through rowCount and moveToRow, and the detail band's
 * beforePrint fills its labels from m_itens at m_linha. Monta stores the rows, stamps the header
 * and count, and prepares the layout. Instala creates the form lazily as a child of the order
 * module and reuses it on every print or PDF.
 */
#include "FormularioPedido.h"
#include "BandedReport.h"
#include "ControlesRelatorio.h"
#include "ReportPreview.h"
#include "SaidaRelatorio.h"
#include "TfrmPrintPeca.h"

#include "app/RotinasMensagens.h"
#include "app/TfrmPrincipal.h"
#include "content/ModuloPedido.h"
#include "content/PaginaPedido.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"

#include <QPrinter>

namespace {

// Text colour for any row that has a situation name.
const QColor kRetirado(176, 0, 32);

// Columns in millimetres from the left margin (190 mm of body).
constexpr qreal kColNumero = 0, kLargNumero = 32;
// Each column stops before the next begins (33+78=111 < 112, 135+15=150 < 152), and the last ends
// at 152+38=190, the body width.
constexpr qreal kColDescricao = 33, kLargDescricao = 78;
constexpr qreal kColTipo = 112, kLargTipo = 22;
constexpr qreal kColQtde = 135, kLargQtde = 15;
constexpr qreal kColObs = 152, kLargObs = 38;
// Designed height of a detail row in mm; the description and note labels can stretch it.
constexpr qreal kLinha = 5.5;

using relatorio::cantoPagina;
using relatorio::CantoPagina;
using relatorio::kAzul;
using relatorio::linha;
using relatorio::rotulo;

} // namespace

FormularioPedido::FormularioPedido(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmPrintPedido"));
    QuickRepPedido = new BandedReport(this);
    QuickRepPedido->setObjectName(QStringLiteral("QuickRepPedido"));
    QuickRepPedido->title = QStringLiteral("TELKA - Lista de Pedido");
    // Translates a UTF-8 literal through the run's dictionary.
    const auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    ReportBand *cabecalho =
        QuickRepPedido->addBand(ReportBand::PageHeader, QStringLiteral("PageHeaderPedido"), 24);
    lblTitulo =
        rotulo(cabecalho, "lblTituloCatalogo", {0, 0, 125, 8}, t("Catálogo de Produtos TELKA"), 14, true);
    lblTitulo->color = kAzul;
    const CantoPagina canto = cantoPagina(cabecalho, "lblVersaoPedido", "lblDataHoraPedido",
                                          "QRSysPaginaPedido", t("Versão"), t("Impresso em"), t("Página "));
    lblVersao = canto.versao;
    lblDataHora = canto.dataHora;
    linha(cabecalho, "shpTituloPedido", 12.5, kAzul, 0.6);
    lblTituloPedido = rotulo(cabecalho, "lblTituloPedido", {0, 15, 190, 7}, t("Lista de Pedido"), 12, true);

    ReportBand *colunas =
        QuickRepPedido->addBand(ReportBand::ColumnHeader, QStringLiteral("ColumnHeaderPedido"), 7);
    colunas->color = kAzul;
    const struct
    {
        const char *nome;
        const char *texto;
        qreal x, largura;
        bool direita;
    } titulos[] = {{"lblColNumero", "Número", kColNumero, kLargNumero, false},
                   {"lblColDescricao", "Descrição", kColDescricao, kLargDescricao, false},
                   {"lblColTipo", "Tipo", kColTipo, kLargTipo, false},
                   {"lblColQuantidade", "Qtde.", kColQtde, kLargQtde, true},
                   {"lblColObservacao", "Observação", kColObs, kLargObs, false}};
    for (const auto &c : titulos) {
        // Each title is inset 1 mm into its column and drawn 1 mm narrower; only the quantity
        // title is right-aligned, matching its data.
        ReportLabel *l = rotulo(colunas, c.nome, {c.x + 1, 0.5, c.largura - 1, 6}, t(c.texto), 8, true,
                                c.direita ? direita : Qt::AlignLeft | Qt::AlignVCenter);
        l->color = Qt::white;
    }

    ReportBand *detalhe = QuickRepPedido->addBand(ReportBand::Detail, QStringLiteral("DetailPedido"), kLinha);
    const auto dado = [detalhe](const char *nome, qreal x, qreal largura, Qt::Alignment a, bool estica) {
        // Text starts empty and is filled per row in beforePrint.
        ReportLabel *l = rotulo(detalhe, nome, {x + 1, 0.5, largura - 1, kLinha - 1}, QString(), 8, false, a);
        l->setProperty("tag", 1);
        // Only the description and the note wrap and stretch, so long text makes the row taller
        // instead of being cut.
        l->wordWrap = estica;
        l->autoStretch = estica;
        return l;
    };
    m_numero = dado("lblNumero", kColNumero, kLargNumero, Qt::AlignLeft | Qt::AlignTop, false);
    m_numero->font.setBold(true);
    m_descricao = dado("lblDescricao", kColDescricao, kLargDescricao, Qt::AlignLeft | Qt::AlignTop, true);
    m_tipo = dado("lblTipo", kColTipo, kLargTipo, Qt::AlignLeft | Qt::AlignTop, false);
    m_quantidade = dado("lblQuantidade", kColQtde, kLargQtde, Qt::AlignRight | Qt::AlignTop, false);
    m_observacao = dado("lblObservacao", kColObs, kLargObs, Qt::AlignLeft | Qt::AlignTop, true);

    ReportBand *resumo = QuickRepPedido->addBand(ReportBand::Summary, QStringLiteral("SummaryPedido"), 30);
    lblItens = rotulo(resumo, "lblItensPedido", {0, 2, 190, 5}, t("Itens:"), 8, true);
    rotulo(resumo, "lblClientePedido", {0, 12, 95, 5}, t("Cliente:"), 8);
    rotulo(resumo, "lblAssinaturaPedido", {100, 12, 90, 5}, t("Assinatura:"), 8);
    for (qreal x : {0.0, 100.0}) {
        // Two 90 mm lines at 22 mm, named shpCampo0 and shpCampo100, give the customer and
        // signature fields a place to write on.
        auto *s = resumo->add<ReportShape>(QStringLiteral("shpCampo%1").arg(int(x)), QRectF(x, 22, 90, 0));
        s->kind = ReportShape::HorizontalLine;
        s->penWidth = 0.2;
    }

    // The detail band prints once per item; moveToRow sets m_linha before beforePrint reads it.
    QuickRepPedido->rowCount = [this] { return int(m_itens.size()); };
    QuickRepPedido->moveToRow = [this](int i) { m_linha = i; };
    detalhe->beforePrint = [this](bool &) {
        const ItemPedido &i = m_itens.at(m_linha);
        const QString situacao = ListaPedido::NomeSituacao(i.situacao);
        m_numero->setText(i.numero);
        // A row with a situation shows its translated name in parentheses after the description.
        m_descricao->setText(situacao.isEmpty()
                                 ? i.descricao
                                 : i.descricao + QStringLiteral(" (") + Traduz(situacao) + QLatin1Char(')'));
        m_tipo->setText(Traduz(ListaPedido::NomeTipo(i.ordem)));
        m_quantidade->setText(ListaPedido::TextoQuantidade(i.quantidade, SufixoIdioma()));
        m_observacao->setText(i.observacao);
        // The whole row turns kRetirado when a situation exists, and black otherwise; every label
        // is reset for every row.
        const QColor cor = situacao.isEmpty() ? QColor(Qt::black) : kRetirado;
        for (ReportLabel *l : {m_numero, m_descricao, m_tipo, m_quantidade, m_observacao})
            l->color = cor;
    };
    // The translated captions are kept as prefixes, so repeated calls to Monta rebuild the texts
    // rather than appending to the last ones.
    m_prefixoVersao = lblVersao->text();
    m_prefixoDataHora = lblDataHora->text();
    m_prefixoItens = lblItens->text();
}

void FormularioPedido::Monta(const QVector<ItemPedido> &itens, const QString &versaoDados,
                             const QDateTime &quando)
{
    m_itens = itens;
    m_linha = 0;
    // Caption, program version, then " - " and the catalogue stamp when there is one.
    QString versao = m_prefixoVersao + QLatin1Char(' ') + platform::programVersion();
    if (!versaoDados.isEmpty())
        versao += QStringLiteral(" - ") + versaoDados;
    lblVersao->setText(versao);
    lblDataHora->setText(m_prefixoDataHora + QLatin1Char(' ') +
                         TextoDataHoraImpressao(quando, SufixoIdioma()));
    // The count is the number of rows, e.g. "Itens: 12" for twelve items.
    lblItens->setText(m_prefixoItens + QLatin1Char(' ') + QString::number(itens.size()));
    // Runs after every text is set, so the layout measures the final contents.
    QuickRepPedido->prepare();
}

void FormularioPedido::Instala(QWidget *janela)
{
    // Expects the main window; without an order module nothing is installed.
    auto *principal = static_cast<TfrmPrincipal *>(janela);
    ModuloPedido *pedido = ModuloPedido::De(principal);
    if (!pedido)
        return;
    // Made on first use, when the dictionary of the run is loaded.
    const auto monta = [principal, pedido] {
        // Reuses the form from an earlier print; a new one belongs to the order module and lives
        // as long as it does.
        auto *formulario = pedido->findChild<FormularioPedido *>();
        if (!formulario)
            formulario = new FormularioPedido(pedido);
        db::AbstractDataset *param = principal->DM->tParam;
        // The stamp is empty whenever the parameter table is closed.
        const QString versao =
            param->isActive() ? param->fieldByName(QStringLiteral("VERSAO_DATA_HORA")).asString().trimmed()
                              : QString();
        formulario->Monta(pedido->Lista->Itens(), versao);
        return formulario->relatorio();
    };
    // Each PDF rebuilds the report from the current list.
    pedido->Pagina->geraPdf = [monta](const QString &arquivo) { GeraPDF({monta()}, arquivo); };
    pedido->Pagina->imprime = [monta] {
        BandedReport *relatorio = monta();
        QPrinter impressora(QPrinter::HighResolution);
        PreparaImpressora(*relatorio, impressora);
        impressora.setDocName(relatorio->title);
        // Cancelling the printer dialog prints nothing.
        if (!DialogoImpressora()(impressora))
            return;
        try {
            // Print errors are shown to the user instead of propagating out of the callback.
            ImprimeRelatorio(*relatorio, impressora);
        } catch (const std::exception &e) {
            MostraErro(QString::fromUtf8(e.what()));
        }
    };
}
