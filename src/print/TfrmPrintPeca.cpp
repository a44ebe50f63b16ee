/*
 * Lays out and fills a banded report for one part sheet. The page header holds the title, version,
 * date and page number. A figure band holds callout labels placed over the image, a column header
 * and a detail band list the part's components, and a summary band gives one legend line per
 * repair kit. Monta binds a FolhaPeca, turns bands on and off from the chosen option and the data,
 * loads the kits into m_reparos, and calls prepare. m_folha is non-null only while Monta runs, and
 * the band callbacks read it together with m_linha. Detail rows alternate their background and
 * mark the kits that contain the row's component; the summary band shrinks to the highest kit
 * used.
 */
#include "TfrmPrintPeca.h"
#include "BandedReport.h"
#include "ControlesRelatorio.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"
#include "db/AbstractDataset.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"

namespace {

// Millimetres of one design unit of the figure (a pixel of the screen view).
constexpr qreal kMmPorPonto = 25.4 / 96;

// Columns of the component list, in millimetres from the left margin.
constexpr qreal kColItem = 0, kLargItem = 10;
constexpr qreal kColQtde = 10, kLargQtde = 10;
constexpr qreal kColDescricao = 21, kLargDescricao = 75;
constexpr qreal kColNumero = 97, kLargNumero = 29;
// The kit columns start at 126 mm, each 6.4 mm wide, with a 3.6 mm symbol centred in it.
constexpr qreal kColReparos = 126, kLargColReparo = 6.4;
constexpr qreal kSimbolo = 3.6;
constexpr qreal kAlturaLinha = 5.2;
// Legend: the captions, then one line per kit.
constexpr qreal kTopoLegenda = 9;
// Legend line n starts at 9 + (n - 1) x 5 mm in the summary band.
constexpr qreal kLinhaLegenda = 5;

// Reads by row index without moving the dataset's cursor; a missing field or a row outside the
// fetched range gives a null QVariant, which prints as empty text or 0.
QVariant valor(const db::AbstractDataset *ds, int linha, const char *campo)
{
    const int i = ds->fieldIndex(QString::fromLatin1(campo));
    return i >= 0 && linha >= 0 && linha < ds->fetchedCount() ? ds->valueAt(linha, i) : QVariant();
}

// Reads the dataset's current record, unlike valor.
QString texto(db::AbstractDataset *ds, const char *campo)
{
    return ds->fieldByName(QString::fromLatin1(campo)).asString();
}

using relatorio::cantoPagina;
using relatorio::CantoPagina;
using relatorio::kAzul;
using relatorio::linha;
using relatorio::rotulo;

// Data labels get tag 1, so TraduzLegendas leaves their contents untranslated.
ReportLabel *dado(ReportBand *b, const char *nome, const QRectF &g, qreal pontos = 8, bool negrito = false,
                  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportLabel *l = rotulo(b, nome, g, QString(), pontos, negrito, a);
    l->setProperty("tag", 1);
    return l;
}

} // namespace

// The tint of every other detail row, also used for the grey copy of each kit symbol.
const QColor TfrmPrintPeca::kCinza(244, 244, 244);

QString TextoDataHoraImpressao(const QDateTime &quando, const QString &sufixoIdioma)
{
    // Only the "_ING" suffix gives month-first; every other suffix, the empty one included, gives
    // day-first.
    return quando.toString(sufixoIdioma == QLatin1String("_ING") ? QStringLiteral("MM/dd/yyyy hh:mm")
                                                                 : QStringLiteral("dd/MM/yyyy hh:mm"));
}

void VersaoDataHora::Preenche(ReportLabel *versao, ReportLabel *dataHora, const QDateTime &agora)
{
    // The captions are taken once, so a second print does not append the version and date again;
    // they are taken after TraduzLegendas if that has already run.
    if (prefixoVersao.isEmpty()) {
        prefixoVersao = versao->text();
        prefixoDataHora = dataHora->text();
    }
    versao->setText(prefixoVersao + QLatin1Char(' ') + platform::programVersion());
    dataHora->setText(prefixoDataHora + QLatin1Char(' ') + TextoDataHoraImpressao(agora, SufixoIdioma()));
}

TfrmPrintPeca::TfrmPrintPeca(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrintPeca"));
    QuickRep1 = new BandedReport(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->description =
        QStringLiteral("ESCONDER_CONTROLES\nSaveReport\nckDuplex\nLoadReport\ncopybutton\n"
                       "GotoPageButton\nMinButton\nToolButton4\nToolButton2\nSpacer5\n"
                       "CancelButton");
    const auto p = [](const char *t) { return QString::fromUtf8(t); };

    PageHeaderBand1 = QuickRep1->addBand(ReportBand::PageHeader, QStringLiteral("PageHeaderBand1"), 29);
    lblTitulo =
        rotulo(PageHeaderBand1, "lblTitulo", {0, 0, 125, 8}, p("Catálogo de Produtos TELKA"), 14, true);
    lblTitulo->color = kAzul;
    const CantoPagina canto = cantoPagina(PageHeaderBand1, "lblVersao", "lblDataHora", "QRSysPagina",
                                          p("Versão"), p("Impresso em"), p("Página "));
    lblVersao = canto.versao;
    lblDataHora = canto.dataHora;
    QRSysPagina = canto.pagina;
    linha(PageHeaderBand1, "shpTitulo", 12.5, kAzul, 0.6);
    lblTitulo_1 = rotulo(PageHeaderBand1, "lblTitulo_1", {0, 15, 27, 5.5}, p("Peça:"), 10, true);
    lblDescricaoPeca = dado(PageHeaderBand1, "lblDescricaoPeca", {27, 15, 163, 5.5}, 10);
    lblTitulo_2 = rotulo(PageHeaderBand1, "lblTitulo_2", {0, 20.5, 27, 5.5}, p("Part Number:"), 10, true);
    lblNumTelkaPeca = dado(PageHeaderBand1, "lblNumTelkaPeca", {27, 20.5, 163, 5.5}, 10, true);

    // The figure box centred in the band, the notice line under it.
    BandaFigura = QuickRep1->addBand(ReportBand::Title, QStringLiteral("BandaFigura"), 139);
    // The box starts at the full figure size; Monta resizes it to the fitted figure and centres it
    // for each part.
    imgVista = BandaFigura->add<ReportImage>(
        QStringLiteral("imgVista"), {0, 0, kLarguraFigura * kMmPorPonto, kAlturaFigura * kMmPorPonto});
    // The notice line sits at 132.5 mm, below the figure box, inside the 139 mm band.
    lblSubstDescont = dado(BandaFigura, "lblSubstDescont", {0, 132.5, 190, 6}, 10, true,
                           Qt::AlignHCenter | Qt::AlignVCenter);
    lblSubstDescont->color = QColor(200, 0, 0);

    BandaTituloComponentes =
        QuickRep1->addBand(ReportBand::ColumnHeader, QStringLiteral("BandaTituloComponentes"), 6.5);
    BandaTituloComponentes->color = QColor(226, 234, 245);
    const Qt::Alignment centro = Qt::AlignCenter;
    rotulo(BandaTituloComponentes, "lblTituloItem", {kColItem, 0, kLargItem, 6.5}, p("Item"), 8, true,
           centro);
    rotulo(BandaTituloComponentes, "lblTituloQtde", {kColQtde, 0, kLargQtde, 6.5}, p("Qtd"), 8, true, centro);
    rotulo(BandaTituloComponentes, "lblTituloComponente", {kColDescricao, 0, kLargDescricao, 6.5},
           p("Componente"), 8, true);
    rotulo(BandaTituloComponentes, "lblTituloPartNumber", {kColNumero, 0, kLargNumero, 6.5}, p("Part Number"),
           8, true);
    rotulo(BandaTituloComponentes, "lblTituloReparos", {kColReparos, 0, 190 - kColReparos, 6.5},
           p("Jogos de Reparo"), 8, true, centro);
    linha(BandaTituloComponentes, "shpTituloComponentes", 6.5, kAzul, 0.4);

    BandaDetalheComponentes =
        QuickRep1->addBand(ReportBand::Detail, QStringLiteral("BandaDetalheComponentes"), kAlturaLinha);
    BandaDetalheComponentes->color = Qt::white;
    lblOrdem =
        dado(BandaDetalheComponentes, "lblOrdem", {kColItem, 0, kLargItem, kAlturaLinha}, 8, false, centro);
    lblQtde =
        dado(BandaDetalheComponentes, "lblQtde", {kColQtde, 0, kLargQtde, kAlturaLinha}, 8, false, centro);
    // Top-aligned 0.9 mm down with word wrap and autoStretch, so a long description makes the
    // whole row taller.
    lblDescricaoFilha = dado(BandaDetalheComponentes, "lblDescricaoFilha",
                             {kColDescricao, 0.9, kLargDescricao, kAlturaLinha - 0.9});
    lblDescricaoFilha->alignment = Qt::AlignLeft | Qt::AlignTop;
    lblDescricaoFilha->wordWrap = lblDescricaoFilha->autoStretch = true;
    lblNumTelka = dado(BandaDetalheComponentes, "lblNumTelka", {kColNumero, 0, kLargNumero, kAlturaLinha});

    // Designed tall enough for every legend line; BandaJogosReparosBeforePrint cuts it down to the
    // kits actually used.
    BandaJogosReparos = QuickRep1->addBand(ReportBand::Summary, QStringLiteral("BandaJogosReparos"),
                                           kTopoLegenda + kSimbolosReparo * kLinhaLegenda);
    linha(BandaJogosReparos, "shpJogosReparos", 2, kAzul, 0.4);
    rotulo(BandaJogosReparos, "lblTituloJogos", {7, 3, 120, 5.5}, p("Componentes do Jogo de Reparo"), 8,
           true);
    rotulo(BandaJogosReparos, "lblTituloJogosPart", {150, 3, 40, 5.5}, p("Part Number"), 8, true);

    for (int i = 0; i < kSimbolosReparo; ++i) {
        const int n = i + 1;
        // (6.4 - 3.6) / 2 = 1.4 mm on each side; for i = 2, x = 126 + 12.8 + 1.4 = 140.2 mm, and
        // the symbol is centred vertically at (5.2 - 3.6) / 2 = 0.8 mm.
        const qreal margem = (kLargColReparo - kSimbolo) / 2;
        const qreal x = kColReparos + i * kLargColReparo + margem;
        imgRepDet[i] = BandaDetalheComponentes->add<ReportImage>(
            QStringLiteral("imgRepDet%1").arg(n), {x, (kAlturaLinha - kSimbolo) / 2, kSimbolo, kSimbolo});
        // The holders of the three pictures of each kit never print.
        const QRectF fora(0, 0, kSimbolo, kSimbolo);
        // These holders are disabled and only keep the white and grey drawings; each detail row
        // copies one of them into imgRepDet to match its background.
        imgBranca[i] = BandaDetalheComponentes->add<ReportImage>(QStringLiteral("imgBranca%1").arg(n), fora);
        imgBranca[i]->drawing = SimboloReparo(n, Qt::white);
        imgCinza[i] = BandaDetalheComponentes->add<ReportImage>(QStringLiteral("imgCinza%1").arg(n), fora);
        imgCinza[i]->drawing = SimboloReparo(n, kCinza);
        imgBranca[i]->enabled = imgCinza[i]->enabled = false;

        // For n = 3 the line starts at 9 + 2 x 5 = 19 mm.
        const qreal topo = topoLinhaLegenda(n);
        imgRep[i] = BandaJogosReparos->add<ReportImage>(
            QStringLiteral("imgRep%1").arg(n),
            {1.5, topo + (kLinhaLegenda - kSimbolo) / 2, kSimbolo, kSimbolo});
        imgRep[i]->drawing = SimboloReparo(n);
        // Created with an empty name, then named with the kit number, because dado takes its name
        // as a fixed C string.
        lblRepDescricao[i] = dado(BandaJogosReparos, "", {7, topo, 141, kLinhaLegenda});
        lblRepDescricao[i]->setObjectName(QStringLiteral("lblRepDescricao%1").arg(n));
        lblRepPart[i] = dado(BandaJogosReparos, "", {150, topo, 40, kLinhaLegenda});
        lblRepPart[i]->setObjectName(QStringLiteral("lblRepPart%1").arg(n));
    }

    QuickRep1->beforePrint = [this] { QuickRep1BeforePrint(); };
    QuickRep1->afterPrint = [this] { QuickRep1AfterPrint(); };
    BandaFigura->beforePrint = [this](bool &) { BandaFiguraBeforePrint(); };
    BandaDetalheComponentes->beforePrint = [this](bool &) { BandaDetalheComponentesBeforePrint(); };
    BandaJogosReparos->beforePrint = [this](bool &) { BandaJogosReparosBeforePrint(); };
}

qreal TfrmPrintPeca::topoLinhaLegenda(int n) const
{
    return kTopoLegenda + (n - 1) * kLinhaLegenda;
}

void TfrmPrintPeca::TraduzLegendas()
{
    // Every label without tag 1 has its current caption passed through Traduz, which covers
    // captions and headings but not data labels or callouts.
    for (ReportLabel *l : findChildren<ReportLabel *>()) {
        if (l->property("tag").toInt() != 1)
            l->setText(Traduz(l->text()));
    }
}

// ---- Building the sheet ------------------------------------------------------

void TfrmPrintPeca::Monta(const FolhaPeca &f)
{
    // The sheet is only borrowed: Fim sets m_folha back to null on return or throw, so no callback
    // can keep a pointer to it after Monta.
    m_folha = &f;
    struct Fim
    {
        const FolhaPeca *&folha;
        ~Fim() { folha = nullptr; }
    } fim{m_folha};

    // The same report is reused for every part, so the bands a previous sheet turned off are
    // turned back on first.
    for (ReportBand *b : {BandaFigura, BandaTituloComponentes, BandaDetalheComponentes, BandaJogosReparos})
        b->enabled = true;
    // The previous part's callouts, kit symbols, legend lines and extra legend labels are cleared;
    // detail rows enable only the kits they use.
    removeChamadas();
    for (int i = 0; i < kSimbolosReparo; ++i)
        imgRepDet[i]->enabled = imgRep[i]->enabled = lblRepDescricao[i]->enabled = lblRepPart[i]->enabled =
            false;
    for (ReportElement *e : BandaJogosReparos->findChildren<ReportElement *>(QStringLiteral("lblRepExtra")))
        delete e;

    QuickRep1->title = QStringLiteral("TELKA-") + texto(f.tPecaPrint, "NUM_TELKA");
    lblDescricaoPeca->setText(texto(f.tPecaPrint, "DESCRICAO"));
    lblNumTelkaPeca->setText(texto(f.tPecaPrint, "NUM_TELKA"));

    // The figure fitted into its box and centred in the band.
    QSize tamanho = f.figura.isNull() ? QSize()
                                      : EncaixaProporcional(f.figura.width(), f.figura.height(),
                                                            kLarguraFigura, kAlturaFigura);
    // The picture is centred horizontally in the body width and vertically in the band's height.
    imgVista->image = f.figura;
    imgVista->geometry.setSize(QSizeF(tamanho) * kMmPorPonto);
    imgVista->geometry.moveTopLeft({(QuickRep1->bodyWidth() - imgVista->geometry.width()) / 2,
                                    (BandaFigura->height - imgVista->geometry.height()) / 2});
    // Runs after imgVista is placed, since callouts are measured from its top-left corner.
    criaChamadas(f.tMontagemFigura);

    // "FIGURA" keeps only the figure, "LISTA" only the list, and any other option, such as the
    // default "TUDO", keeps both; the checks below can still turn off the kits band or the figure.
    if (f.opcao == QLatin1String("FIGURA")) {
        BandaTituloComponentes->enabled = BandaDetalheComponentes->enabled = BandaJogosReparos->enabled =
            false;
    } else if (f.opcao == QLatin1String("LISTA")) {
        BandaFigura->enabled = false;
    }
    if (f.tPecaReparos->isEmpty())
        BandaJogosReparos->enabled = false;
    if (!f.figuraPropria)
        BandaFigura->enabled = false;

    carregaReparos(f.tPecaReparos, f.tReparosPecas);
    // Fetches every row before counting, so the report sees the whole list and not only the rows
    // fetched so far; moving to a row only stores its index for valor.
    QuickRep1->rowCount = [t = f.tPecaMontagem] {
        t->fetchAll();
        return t->fetchedCount();
    };
    QuickRep1->moveToRow = [this](int linha) { m_linha = linha; };
    QuickRep1->prepare();
}

void TfrmPrintPeca::removeChamadas()
{
    // Deletes lblFiguraX0, lblFiguraX1 and so on, stopping at the first missing number;
    // criaChamadas numbers from 0 with no gaps, so all of them are found.
    for (int j = 0;; ++j) {
        auto *l = BandaFigura->findChild<ReportLabel *>(QStringLiteral("lblFiguraX%1").arg(j),
                                                        Qt::FindDirectChildrenOnly);
        if (!l)
            break;
        delete l;
    }
}

// Each row becomes a 12 x 4 mm bold label offset from the figure's corner; for example Y = 200 and
// X = 100 put it about 52.9 mm right of and 26.5 mm below the corner. Component rows show ORDEM,
// the others TEXTO. An inactive dataset adds none.
void TfrmPrintPeca::criaChamadas(db::AbstractDataset *t)
{
    if (!t->isActive())
        return;
    // The offsets are the screen view's, taken as they are stored: X is
    // the vertical one, Y the horizontal one.
    t->fetchAll();
    const QPointF origem = imgVista->geometry.topLeft();
    for (int j = 0; j < t->fetchedCount(); ++j) {
        const bool componente = valor(t, j, "CHAVE_MONTAGEM").toInt() != 0;
        const QString legenda = valor(t, j, componente ? "ORDEM" : "TEXTO").toString().trimmed();
        auto *l =
            BandaFigura->add<ReportLabel>(QStringLiteral("lblFiguraX%1").arg(j),
                                          QRectF(origem.x() + valor(t, j, "Y").toInt() * kMmPorPonto,
                                                 origem.y() + valor(t, j, "X").toInt() * kMmPorPonto, 12, 4));
        l->setText(legenda);
        l->font.setPointSizeF(8);
        l->font.setBold(true);
        l->alignment = Qt::AlignLeft | Qt::AlignTop;
        // Tag 1 keeps the callouts from being translated.
        l->setProperty("tag", 1);
    }
    // The cursor goes back to the first row after fetching.
    if (t->fetchedCount() > 0)
        t->first();
}

// For each kit, the part keys come from every fetched row of pecas as it stands while that kit is
// current; an inactive kit dataset leaves the list empty.
void TfrmPrintPeca::carregaReparos(db::AbstractDataset *kits, db::AbstractDataset *pecas)
{
    // Every kit's parts, read once for the whole list.
    m_reparos.clear();
    if (!kits->isActive())
        return;
    for (kits->first(); !kits->eof(); kits->next()) {
        Reparo r;
        r.descricao = texto(kits, "DESCRICAO");
        r.numero = FormataNumeroTelka(texto(kits, "NUM_TELKA"));
        if (pecas->isActive()) {
            pecas->fetchAll();
            for (int i = 0; i < pecas->fetchedCount(); ++i)
                r.pecas.insert(valor(pecas, i, "CHAVE_PECA").toInt());
        }
        m_reparos << r;
    }
}

// ---- Report events -----------------------------------------------------------

void TfrmPrintPeca::QuickRep1BeforePrint()
{
    // The highest kit used is counted again on each print run.
    m_maiorReparo = 0;
    m_versaoDataHora.Preenche(lblVersao, lblDataHora, agora());
}

void TfrmPrintPeca::BandaFiguraBeforePrint()
{
    db::AbstractDataset *t = m_folha->tPecaPrint;
    lblSubstDescont->enabled = false;
    // A substitute takes precedence over the discontinued flag; with neither, the notice stays
    // disabled.
    if (t->fieldByName(QStringLiteral("CHAVE_SUBSTITUTO")).asInteger() > 0) {
        lblSubstDescont->setText(Traduz(QStringLiteral("PRODUTO SUBSTITUÍDO POR")) + QLatin1Char(' ') +
                                 FormataNumeroTelka(texto(t, "NUM_TELKA_SUBSTITUTO")));
        lblSubstDescont->enabled = true;
    } else if (texto(t, "DESCONTINUADO") == QLatin1String("SIM")) {
        lblSubstDescont->setText(Traduz(QStringLiteral("PRODUTO DESCONTINUADO")));
        lblSubstDescont->enabled = true;
    }
}

void TfrmPrintPeca::BandaDetalheComponentesBeforePrint()
{
    ReportBand *b = BandaDetalheComponentes;
    // The band starts white, so the first row prints grey and the rows alternate; cinza then picks
    // the symbol drawing that matches the background.
    b->color = b->color == QColor(Qt::white) ? kCinza : QColor(Qt::white);
    const bool cinza = b->color == kCinza;
    // The gauge maximum is set on the first row only, and the gauge takes one step per row.
    if (m_linha == 0 && gaugeMaximo)
        gaugeMaximo(m_folha->tPecaMontagem->fetchedCount());
    if (gaugeAvanca)
        gaugeAvanca();

    db::AbstractDataset *t = m_folha->tPecaMontagem;
    lblOrdem->setText(valor(t, m_linha, "ORDEM").toString().trimmed());
    lblQtde->setText(valor(t, m_linha, "QTDE").toString().trimmed());
    lblDescricaoFilha->setText(valor(t, m_linha, "DESCRICAO_FILHA").toString().trimmed());
    lblNumTelka->setText(valor(t, m_linha, "NUM_TELKA").toString().trimmed());

    const int filha = valor(t, m_linha, "CHAVE_PECA_FILHA").toInt();
    // Kits are numbered from 1 in list order; a kit past kSimbolosReparo has no column and only
    // gets a legend line when a row contains it.
    for (int i = 0; i < m_reparos.size(); ++i) {
        const int n = i + 1;
        const Reparo &r = m_reparos[i];
        const bool contem = r.pecas.contains(filha);
        if (n > kSimbolosReparo) {
            // No column for this kit: its legend line only.
            if (contem) {
                linhaLegendaExtra(n);
                m_maiorReparo = std::max(m_maiorReparo, n);
            }
            continue;
        }
        // The row's symbol follows this row, but a legend line once enabled stays on for the rest
        // of the run.
        imgRepDet[i]->enabled = contem;
        if (!contem)
            continue;
        imgRepDet[i]->drawing = (cinza ? imgCinza[i] : imgBranca[i])->drawing;
        imgRep[i]->enabled = lblRepDescricao[i]->enabled = lblRepPart[i]->enabled = true;
        lblRepDescricao[i]->setText(r.descricao);
        lblRepPart[i]->setText(r.numero);
        m_maiorReparo = std::max(m_maiorReparo, n);
    }
}

// Adds legend labels for a kit that has no column, at the same line position it would have had.
// Only the description label carries the "kit" property, and that property is what keeps a kit
// from being added twice.
void TfrmPrintPeca::linhaLegendaExtra(int n)
{
    const char *nome = "lblRepExtra";
    // One description and one number label per kit, made the first time
    // a row of the kit prints.
    const QString chave = QString::number(n);
    for (ReportLabel *l : BandaJogosReparos->findChildren<ReportLabel *>(QString::fromLatin1(nome)))
        if (l->property("kit").toString() == chave)
            return;
    const Reparo &r = m_reparos[n - 1];
    const qreal topo = topoLinhaLegenda(n);
    ReportLabel *d = dado(BandaJogosReparos, nome, {7, topo, 141, kLinhaLegenda});
    d->setText(r.descricao);
    d->setProperty("kit", chave);
    ReportLabel *p = dado(BandaJogosReparos, nome, {150, topo, 40, kLinhaLegenda});
    p->setText(r.numero);
}

void TfrmPrintPeca::BandaJogosReparosBeforePrint()
{
    const int m = m_maiorReparo;
    // With no kit used the band keeps only the 9 mm of captions; otherwise it ends at the bottom
    // edge of line m's symbol, topo + 4.3 mm, for example 14 + 4.3 = 18.3 mm for m = 2.
    BandaJogosReparos->height = m == 0 ? kTopoLegenda : topoLinhaLegenda(m) + (kLinhaLegenda + kSimbolo) / 2;
}

void TfrmPrintPeca::QuickRep1AfterPrint()
{
    // Resets the row colour, so the next run again starts its first row grey.
    BandaDetalheComponentes->color = Qt::white;
}
