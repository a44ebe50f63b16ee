// The banded report engine on its own: page breaking of a row that
// stretches past the page, bands kept with the next one, group and
// sub-detail order, and the PDF it writes.

#include "LeituraPdf.h"

#include "print/BandedReport.h"
#include "print/SaidaRelatorio.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

ReportLabel *texto(ReportBand *b, const QString &nome, const QRectF &g, const QString &t = {})
{
    auto *l = b->add<ReportLabel>(nome, g);
    l->setText(t);
    return l;
}

// A page header with the page number on every page.
void cabecalho(BandedReport &r)
{
    ReportBand *h = r.addBand(ReportBand::PageHeader, QStringLiteral("cab"), 10);
    auto *n = h->add<ReportPageNumber>(QStringLiteral("pag"), {0, 0, 60, 6});
    n->setText(QStringLiteral("Folha "));
}

} // namespace

class TestBandedReport : public QObject
{
    Q_OBJECT
private slots:
    void linhaQueAtravessaPaginas();
    void bandaPresaAProxima();
    void gruposESubDetalhes();
    void pdfUmaPaginaPorFolha();

private:
    QTemporaryDir m_dir;
};

void TestBandedReport::linhaQueAtravessaPaginas()
{
    // The second of three rows holds 150 lines: more than a page. It starts
    // where it stands, goes on over the next pages cut between lines, and
    // the third row follows it.
    BandedReport r;
    cabecalho(r);
    ReportBand *d = r.addBand(ReportBand::Detail, QStringLiteral("det"), 6);
    ReportLabel *l = texto(d, QStringLiteral("lbl"), {0, 0, 150, 6});
    l->wordWrap = l->autoStretch = true;
    l->alignment = Qt::AlignLeft | Qt::AlignTop;
    QStringList longo;
    for (int i = 1; i <= 150; ++i)
        longo << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList linhas{QStringLiteral("PRIMEIRA"), longo.join(QLatin1Char('\n')),
                             QStringLiteral("TERCEIRA")};
    r.rowCount = [] { return 3; };
    r.moveToRow = [&](int row) { l->setText(linhas[row]); };
    QList<int> paginaDaLinha;
    d->beforePrint = [&](bool &) { paginaDaLinha << r.pageNumber(); };
    r.prepare();

    QVERIFY2(r.pages().size() >= 3, qPrintable(QString::number(r.pages().size())));
    QCOMPARE(paginaDaLinha.first(), 1);
    const QString pdf = m_dir.filePath(QStringLiteral("longo.pdf"));
    GeraPDF({&r}, pdf);
    const QString tudo = TextoPdf(pdf);
    // Every line once, in order: no line lost or cut in two at a break.
    qsizetype desde = tudo.indexOf(QStringLiteral("PRIMEIRA"));
    QVERIFY(desde >= 0);
    for (const QString &linha : longo) {
        const qsizetype em = tudo.indexOf(linha, desde);
        QVERIFY2(em > desde, qPrintable(linha));
        QCOMPARE(tudo.count(linha), 1);
        desde = em;
    }
    QVERIFY(tudo.indexOf(QStringLiteral("TERCEIRA"), desde) > desde);
    // The row starts on page 1 right after the first row and goes on on page 2.
    QVERIFY(TextoPdf(pdf, 1).contains(QStringLiteral("L001")));
    const QString p2 = TextoPdf(pdf, 2);
    QVERIFY(p2.contains(QStringLiteral("Folha 2")));
    QVERIFY(!p2.contains(QStringLiteral("L001")));
    QVERIFY(p2.contains(QRegularExpression(QStringLiteral("L0[4-9]\\d"))));
}

void TestBandedReport::bandaPresaAProxima()
{
    // Rows fill page 1 so that a header band kept with its row would fit
    // at the bottom but the row would not: both start page 2.
    for (const bool preso : {true, false}) {
        BandedReport r;
        cabecalho(r);
        const qreal corpo = r.pageSize.height() - r.margins.top() - r.margins.bottom() - 10;
        ReportBand *enche = r.addBand(ReportBand::Title, QStringLiteral("enche"), corpo - 14);
        texto(enche, QStringLiteral("t"), {0, 0, 50, 6}, QStringLiteral("ENCHE"));
        ReportBand *titulo = r.addBand(ReportBand::ColumnHeader, QStringLiteral("titulo"), 8);
        texto(titulo, QStringLiteral("t"), {0, 0, 50, 6}, QStringLiteral("TITULO"));
        titulo->keepWithNext = preso;
        ReportBand *d = r.addBand(ReportBand::Detail, QStringLiteral("det"), 10);
        texto(d, QStringLiteral("t"), {0, 0, 50, 6}, QStringLiteral("LINHA"));
        r.rowCount = [] { return 1; };
        r.prepare();
        QCOMPARE(r.pages().size(), 2);
        const QString pdf = m_dir.filePath(QStringLiteral("preso.pdf"));
        GeraPDF({&r}, pdf);
        const QString p1 = TextoPdf(pdf, 1), p2 = TextoPdf(pdf, 2);
        QCOMPARE(p1.contains(QStringLiteral("TITULO")), !preso);
        QVERIFY(p2.contains(QStringLiteral("LINHA")));
        // A column header also repeats at the top of every further page.
        QVERIFY(p2.contains(QStringLiteral("TITULO")));
    }
}

void TestBandedReport::gruposESubDetalhes()
{
    // Two groups of rows, each row with its own sub-rows framed by a header
    // and a footer; a row without sub-rows prints no frame; a band whose
    // event refuses it is left out.
    BandedReport r;
    const QStringList grupos{QStringLiteral("G1"), QStringLiteral("G1"), QStringLiteral("G2")};
    const QList<int> filhos{2, 0, 1};
    int linha = 0, filho = 0;
    ReportBand *gh = r.addBand(ReportBand::GroupHeader, QStringLiteral("gh"), 6);
    ReportLabel *ght = texto(gh, QStringLiteral("t"), {0, 0, 60, 6});
    gh->groupValue = [&] { return grupos[linha]; };
    gh->beforePrint = [&](bool &) { ght->setText(QStringLiteral("GRUPO ") + grupos[linha]); };
    ReportBand *d = r.addBand(ReportBand::Detail, QStringLiteral("d"), 6);
    ReportLabel *dt = texto(d, QStringLiteral("t"), {0, 0, 60, 6});
    d->beforePrint = [&](bool &) { dt->setText(QStringLiteral("LINHA %1").arg(linha)); };
    ReportBand *s = r.addBand(ReportBand::SubDetail, QStringLiteral("s"), 6);
    ReportLabel *st = texto(s, QStringLiteral("t"), {10, 0, 60, 6});
    s->rowCount = [&] { return filhos[linha]; };
    s->moveToRow = [&](int k) { filho = k; };
    s->beforePrint = [&](bool &imprime) {
        st->setText(QStringLiteral("FILHO %1.%2").arg(linha).arg(filho));
        imprime = !(linha == 0 && filho == 1);
    };
    s->header = r.addBand(ReportBand::Child, QStringLiteral("sh"), 6);
    texto(s->header, QStringLiteral("t"), {10, 0, 60, 6}, QStringLiteral("ABRE"));
    s->footer = r.addBand(ReportBand::Child, QStringLiteral("sf"), 6);
    texto(s->footer, QStringLiteral("t"), {10, 0, 60, 6}, QStringLiteral("FECHA"));
    ReportBand *gf = r.addBand(ReportBand::GroupFooter, QStringLiteral("gf"), 6);
    gf->group = gh;
    texto(gf, QStringLiteral("t"), {0, 0, 60, 6}, QStringLiteral("FIM DO GRUPO"));
    r.rowCount = [&] { return int(grupos.size()); };
    r.moveToRow = [&](int row) { linha = row; };
    r.prepare();

    const QString pdf = m_dir.filePath(QStringLiteral("grupos.pdf"));
    GeraPDF({&r}, pdf);
    QStringList lidas;
    for (const QString &l : TextoPdf(pdf).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lidas << l.simplified();
    const QStringList esperadas{
        QStringLiteral("GRUPO G1"),     QStringLiteral("LINHA 0"),   QStringLiteral("ABRE"),
        QStringLiteral("FILHO 0.0"),    QStringLiteral("FECHA"),     QStringLiteral("LINHA 1"),
        QStringLiteral("FIM DO GRUPO"), QStringLiteral("GRUPO G2"),  QStringLiteral("LINHA 2"),
        QStringLiteral("ABRE"),         QStringLiteral("FILHO 2.0"), QStringLiteral("FECHA"),
        QStringLiteral("FIM DO GRUPO")};
    QCOMPARE(lidas, esperadas);
}

void TestBandedReport::pdfUmaPaginaPorFolha()
{
    // Each laid-out page is one A4 PDF page; the file replaces the old one
    // only when complete, and a folder that cannot be written is an error.
    BandedReport r;
    cabecalho(r);
    r.addBand(ReportBand::Detail, QStringLiteral("d"), 100);
    r.rowCount = [] { return 5; };
    r.prepare();
    QCOMPARE(r.pages().size(), 3);
    QCOMPARE(r.pages().first().boundingRect().size(), r.pageSizeDots());
    const QString pdf = m_dir.filePath(QStringLiteral("tres.pdf"));
    GeraPDF({&r}, pdf);
    const QString info = InfoPdf(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    QVERIFY(TextoPdf(pdf, 3).contains(QStringLiteral("Folha 3")));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             GeraPDF({&r}, m_dir.filePath(QStringLiteral("nao/existe/x.pdf"))));
}

QTEST_MAIN(TestBandedReport)
#include "tst_bandedreport.moc"
