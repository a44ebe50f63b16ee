/*
 * Builds the full-catalogue report for one product group. The page header holds the group title
 * and a fixed logo picture, and a per-family band holds the photo, description and column titles.
 * A sub-detail band prints one wrapped five-column row per part, and a page footer carries colour
 * bars that alternate between pages. Monta binds a CatalogoGrupo: each top-level row moves
 * tImagens to a family and looks up that family's row range in tTemp by its IMPRESSAO value, and
 * the sub-detail rows index into that range. Finished pages go to the caller's callback as
 * QPictures while prepare runs; the catalogue pointer and that callback are cleared when Monta
 * returns.
 */
#include "TfrmPrintSimp.h"
#include "BandedReport.h"
#include "ControlesRelatorio.h"
#include "TabelaExportacao.h"
#include "TfrmPrintPeca.h"

#include "db/AbstractDataset.h"
#include "i18n/Traduz.h"
#include "platform/LeituraImagem.h"

#include <QPainter>
#include <QPicture>

namespace {

using relatorio::kAzul;
using relatorio::kTextoCinza;
using relatorio::rotulo;

// The footer bars switch between this blue pair and the green pair on each page.
const QColor kBarraAzul(0, 81, 158);
const QColor kBarraAzulClaro(29, 140, 161);
const QColor kBarraVerde(0, 115, 57);
const QColor kBarraVerdeClaro(117, 183, 64);

// The five columns in millimetres: the design's 67, 70, 253, 126 and 176
// units spread over the 190 mm between the margins.
constexpr qreal kUnidade = 190.0 / 692;
constexpr qreal kLarguras[5] = {67 * kUnidade, 70 * kUnidade, 253 * kUnidade, 126 * kUnidade, 176 * kUnidade};
constexpr qreal kAlturaLinha = 4.4;
constexpr qreal kAlturaTitulos = 5;
constexpr qreal kTopoTitulos = 24;

// The sum of the widths before column i; colunaX(2) is 137 units, about 37.6 mm, and colunaX(5)
// would be the full 190 mm.
qreal colunaX(int i)
{
    qreal x = 0;
    for (int k = 0; k < i; ++k)
        x += kLarguras[k];
    return x;
}

ReportShape *forma(ReportBand *b, const QString &nome, ReportShape::Kind tipo, const QRectF &g,
                   const QColor &cor)
{
    auto *s = b->add<ReportShape>(nome, g);
    s->kind = tipo;
    if (tipo == ReportShape::Rectangle) {
        s->pen = QColor();
        s->brush = cor;
    } else {
        s->pen = cor;
        s->penWidth = 0.2;
    }
    return s;
}

// The fixed picture at the right of the page header: the maker's name over
// a bar, drawn at 180 x 30 design units, the same in every language.
QPicture figuraCabecalho()
{
    // Drawn in a 180 x 30 box; the name is right-aligned in the top 26 units with a 4-unit margin,
    // and the bar fills the last 2 units.
    QPicture p;
    QPainter pintor(&p);
    const QRect caixa(0, 0, 180, 30);
    pintor.fillRect(caixa, Qt::white);
    QFont nome(QStringLiteral("Arial"));
    nome.setPixelSize(17);
    nome.setBold(true);
    nome.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    pintor.setFont(nome);
    pintor.setPen(kAzul);
    pintor.drawText(QRect(0, 0, 176, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("TELKA"));
    pintor.fillRect(QRect(0, 28, 180, 2), kBarraVerdeClaro);
    pintor.end();
    // The bounding rect fixes the picture's size, so it scales into the image box as a whole.
    p.setBoundingRect(caixa);
    return p;
}

QString campo(db::AbstractDataset *t, const char *nome)
{
    return t->fieldByName(QString::fromLatin1(nome)).asString();
}

// A stored multi-line text as the label wraps it.
QString linhas(const QString &valor)
{
    // After TabelaExportacao::Mostra, each CR LF becomes a single newline, so each stored line
    // break wraps once.
    return QString(TabelaExportacao::Mostra(valor)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

const QColor TfrmPrintSimp::kTinta(234, 235, 246);

TfrmPrintSimp::TfrmPrintSimp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrintSimp"));
    const auto p = [](const char *t) { return QString::fromUtf8(t); };
    QuickRep1 = new BandedReport(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->title = p("TELKA - Catálogo de Peças completo");
    const qreal largura = QuickRep1->bodyWidth();
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    PageHeaderBand1 = QuickRep1->addBand(ReportBand::PageHeader, QStringLiteral("PageHeaderBand1"), 13);
    forma(PageHeaderBand1, QStringLiteral("shpGrupo"), ReportShape::Rectangle, {0, 0, 136, 8.2}, kAzul);
    lblGrupo =
        rotulo(PageHeaderBand1, "lblGrupo", {3, 0, 130, 8.2}, QString(), 12, true, esquerda, Qt::white);
    // At the right margin, 180 x 30 units become about 49.4 x 8.2 mm, the same height as the group
    // bar.
    auto *logo = PageHeaderBand1->add<ReportImage>(
        QStringLiteral("imgCabecalho"), {largura - 180 * kUnidade, 0, 180 * kUnidade, 30 * kUnidade});
    logo->drawing = figuraCabecalho();
    lblVersao =
        rotulo(PageHeaderBand1, "lblVersao", {136, 8.5, 54, 3}, p("Versão"), 6, false, direita, kTextoCinza);
    lblDataHora = rotulo(PageHeaderBand1, "lblDataHora", {136, 8.5, 54, 3}, p("Impresso em"), 6, false,
                         direita, kTextoCinza);
    // Both labels share one rectangle and stay disabled; Preenche still fills them on each run,
    // but they never print.
    lblVersao->enabled = lblDataHora->enabled = false;

    // The family: its picture and title over the column titles, kept on one
    // page with its first row.
    bCab = QuickRep1->addBand(ReportBand::Detail, QStringLiteral("bCab"), kTopoTitulos + kAlturaTitulos);
    bCab->keepWithNext = true;
    imgFoto = bCab->add<ReportImage>(QStringLiteral("imgFoto"), {0, 1.5, 120 * kUnidade, 75 * kUnidade});
    lblDescricao = rotulo(bCab, "lblDescricao", {120 * kUnidade + 4, 6, largura - 120 * kUnidade - 4, 10},
                          QString(), 16, true, esquerda, kAzul);
    lblDescricao->setProperty("tag", 1);
    forma(bCab, QStringLiteral("shpTitulos"), ReportShape::Rectangle,
          {0, kTopoTitulos, largura, kAlturaTitulos}, kAzul);
    const char *nomes[5] = {"lblTituloDescricao", "lblTituloNumero", "lblTituloReparo", "lblTituloMontadora",
                            "lblTituloAplicacao"};
    // The untranslated titles are kept, so Monta can translate them again for each call without
    // translating text that is already translated.
    m_titulos = {p("Descrição"), p("Nº TELKA"), p("Reparo / Descrição"), p("Número Montadora"),
                 p("Aplicação")};
    for (int i = 0; i < 5; ++i) {
        rotulo(bCab, nomes[i], {colunaX(i) + 1, kTopoTitulos, kLarguras[i] - 2, kAlturaTitulos}, m_titulos[i],
               7, true, Qt::AlignCenter, Qt::white);
        // White separators between the columns, none before the first, inset 0.8 mm top and
        // bottom.
        if (i > 0)
            forma(bCab, QStringLiteral("shpTitulo%1").arg(i), ReportShape::VerticalLine,
                  {colunaX(i), kTopoTitulos + 0.8, 0, kAlturaTitulos - 1.6}, Qt::white);
    }

    // One part a row; the three long columns wrap and stretch the row.
    bDetalhe = QuickRep1->addBand(ReportBand::SubDetail, QStringLiteral("bDetalhe"), kAlturaLinha);
    bDetalhe->color = Qt::white;
    // Each cell is inset 1 mm on each side and 0.7 mm top and bottom within its column.
    const QRectF caixas[5] = {
        {colunaX(0) + 1, 0.7, kLarguras[0] - 2, kAlturaLinha - 1.4},
        {colunaX(1) + 1, 0.7, kLarguras[1] - 2, kAlturaLinha - 1.4},
        {colunaX(2) + 1, 0.7, kLarguras[2] - 2, kAlturaLinha - 1.4},
        {colunaX(3) + 1, 0.7, kLarguras[3] - 2, kAlturaLinha - 1.4},
        {colunaX(4) + 1, 0.7, kLarguras[4] - 2, kAlturaLinha - 1.4},
    };
    const Qt::Alignment topo = Qt::AlignTop;
    lblComplemento =
        rotulo(bDetalhe, "lblComplemento", caixas[0], {}, 7, false, Qt::AlignRight | topo, kTextoCinza);
    lblNumTelka =
        rotulo(bDetalhe, "lblNumTelka", caixas[1], {}, 7, false, Qt::AlignHCenter | topo, kTextoCinza);
    lblReparo = rotulo(bDetalhe, "lblReparo", caixas[2], {}, 7, false, Qt::AlignLeft | topo, kTextoCinza);
    lblReferencias =
        rotulo(bDetalhe, "lblReferencias", caixas[3], {}, 7, false, Qt::AlignHCenter | topo, kTextoCinza);
    lblAplicacoes =
        rotulo(bDetalhe, "lblAplicacoes", caixas[4], {}, 7, false, Qt::AlignLeft | topo, kTextoCinza);
    for (ReportLabel *l : {lblComplemento, lblNumTelka, lblReparo, lblReferencias, lblAplicacoes}) {
        l->setProperty("tag", 1);
        l->wordWrap = l->autoStretch = true;
    }
    // Six vertical lines: the left edge of each of the five columns, then the right edge at the
    // full body width; their heights are set per row.
    for (int i = 0; i < 6; ++i)
        shpLinha[i] = forma(bDetalhe, QStringLiteral("shpLinha%1").arg(i + 1), ReportShape::VerticalLine,
                            {i < 5 ? colunaX(i) : largura, 0, 0, kAlturaLinha}, QColor(150, 150, 160));
    imgLinhaFinal = forma(bDetalhe, QStringLiteral("imgLinhaFinal"), ReportShape::HorizontalLine,
                          {0, kAlturaLinha, largura, 0}, QColor(150, 150, 160));
    imgLinhaFinal->enabled = false;

    GroupFooterBand1 = QuickRep1->addBand(ReportBand::Child, QStringLiteral("GroupFooterBand1"), 6);
    bDetalhe->footer = GroupFooterBand1;

    PageFooterBand1 = QuickRep1->addBand(ReportBand::PageFooter, QStringLiteral("PageFooterBand1"), 8);
    QRSysPagina = PageFooterBand1->add<ReportPageNumber>(QStringLiteral("QRSysPagina"), {140, 0.5, 50, 3.5});
    QRSysPagina->font.setPointSizeF(7);
    QRSysPagina->alignment = direita;
    QRSysPagina->color = kTextoCinza;
    shpBarraEsquerda = forma(PageFooterBand1, QStringLiteral("shpBarraEsquerda"), ReportShape::Rectangle,
                             {0, 5, largura / 2, 2.5}, kBarraAzul);
    shpBarraDireita = forma(PageFooterBand1, QStringLiteral("shpBarraDireita"), ReportShape::Rectangle,
                            {largura / 2, 5, largura / 2, 2.5}, kBarraAzulClaro);

    QuickRep1->beforePrint = [this] { QuickRep1BeforePrint(); };
    bCab->beforePrint = [this](bool &) { bCabBeforePrint(); };
    bDetalhe->beforePrint = [this](bool &) { bDetalheBeforePrint(); };
    PageFooterBand1->beforePrint = [this](bool &) { PageFooterBand1BeforePrint(); };
}

// Binds the group for the length of the call; Fim clears the catalogue pointer and the page
// callback on return or throw.
void TfrmPrintSimp::Monta(const CatalogoGrupo &c, const std::function<void(const QPicture &)> &pagina)
{
    m_catalogo = &c;
    struct Fim
    {
        TfrmPrintSimp *f;
        ~Fim()
        {
            f->m_catalogo = nullptr;
            f->QuickRep1->pageReady = nullptr;
        }
    } fim{this};

    lblGrupo->setText(Traduz(QStringLiteral("Peças")) + QLatin1Char(' ') + Traduz(c.grupo));
    const char *nomes[5] = {"lblTituloDescricao", "lblTituloNumero", "lblTituloReparo", "lblTituloMontadora",
                            "lblTituloAplicacao"};
    // The titles are translated from the stored originals on every call.
    for (int i = 0; i < 5; ++i)
        bCab->findChild<ReportLabel *>(QString::fromLatin1(nomes[i]))->setText(Traduz(m_titulos[i]));
    // The bars are reset to blue, so every group starts the footer alternation the same way; the
    // first footer toggles them to green.
    shpBarraEsquerda->brush = kBarraAzul;
    shpBarraDireita->brush = kBarraAzulClaro;

    // Each top-level row is one family; m_familia is 1-based for progress. Linhas gives a
    // half-open range, so primeira = 10 and fim = 14 give four sub-detail rows reading tTemp rows
    // 10 to 13.
    QuickRep1->rowCount = [t = c.tImagens] { return t->recordCount(); };
    QuickRep1->moveToRow = [this, t = c.tImagens](int linha) {
        t->moveTo(linha);
        m_familia = linha + 1;
        const auto [primeira, fim] = m_catalogo->tTemp->Linhas(campo(t, "IMPRESSAO"));
        m_primeira = primeira;
        m_linhas = fim - primeira;
    };
    bDetalhe->rowCount = [this] { return m_linhas; };
    bDetalhe->moveToRow = [this](int k) { m_linha = k; };
    QuickRep1->pageReady = pagina;
    QuickRep1->prepare();
}

void TfrmPrintSimp::QuickRep1BeforePrint()
{
    m_versaoDataHora.Preenche(lblVersao, lblDataHora, agora());
}

void TfrmPrintSimp::bCabBeforePrint()
{
    db::AbstractDataset *t = m_catalogo->tImagens;
    // The family's photo comes from the current FOTO field; the description comes from the
    // family's first row, blank when the family has no rows.
    imgFoto->image = platform::leImagemLimitada(t->fieldByName(QStringLiteral("FOTO")).asBytes(), 800);
    lblDescricao->setText(
        m_linhas > 0 ? TabelaExportacao::Mostra(m_catalogo->tTemp->Linha(m_primeira).DESCRICAO) : QString());
    // The family's first row toggles to white.
    bDetalhe->color = kTinta;
    imgLinhaFinal->enabled = false;
    // Called once per family with its 1-based number.
    if (progresso)
        progresso(m_familia);
}

void TfrmPrintSimp::bDetalheBeforePrint()
{
    // The sub-detail index k is added to the family's first row to reach the tTemp record.
    const TabelaExportacao::Registro &r = m_catalogo->tTemp->Linha(m_primeira + m_linha);
    lblComplemento->setText(linhas(r.COMPLEMENTO_SUBGRUPO));
    lblNumTelka->setText(linhas(r.NUM_TELKA));
    lblReparo->setText(linhas(r.REPARO));
    lblReferencias->setText(linhas(r.REFERENCIAS));
    lblAplicacoes->setText(linhas(r.APLICACOES));

    // Alternates between white and kTinta, starting white after bCab sets kTinta.
    bDetalhe->color = bDetalhe->color == QColor(Qt::white) ? kTinta : QColor(Qt::white);
    // The lines and the closing line follow the row's stretched height;
    // measured without them, so they do not stretch it themselves.
    imgLinhaFinal->enabled = false;
    for (ReportShape *s : shpLinha)
        s->geometry.setHeight(0);
    ReportContext contexto;
    contexto.dotsPerMm = BandedReport::dotsPerMm();
    // The height is measured with the lines at zero height and the closing line off, so it
    // reflects only the wrapped text.
    const qreal altura = bDetalhe->stretchedHeight(contexto);
    // A row that goes to a new page starts it white.
    if (altura > QuickRep1->spaceLeft())
        bDetalhe->color = Qt::white;
    // Every column line then takes the full row height.
    for (ReportShape *s : shpLinha)
        s->geometry.setHeight(altura);
    // Only the family's last row gets the closing line.
    if (m_linha + 1 == m_linhas) {
        // Just inside the row: a line on its very bottom edge would fall
        // outside the band's drawing.
        imgLinhaFinal->geometry.moveTop(altura - 0.15);
        imgLinhaFinal->enabled = true;
    }
    // Called once for each printed row.
    if (linhaImpressa)
        linhaImpressa();
}

void TfrmPrintSimp::PageFooterBand1BeforePrint()
{
    // Flips the pair on every page: green after blue, blue after green.
    if (shpBarraEsquerda->brush == kBarraAzul) {
        shpBarraEsquerda->brush = kBarraVerde;
        shpBarraDireita->brush = kBarraVerdeClaro;
    } else {
        shpBarraEsquerda->brush = kBarraAzul;
        shpBarraDireita->brush = kBarraAzulClaro;
    }
}
