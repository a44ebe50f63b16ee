// The part sheet on the real part view and engine: the print menu's rules,
// the question, the printer dialog, the sheet's texts read back from the
// PDF, and layout facts read from the laid-out pages.

#include "LeituraPdf.h"
#include "views/ComposicaoPeca.h"

#include "app/EstadoInicio.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "print/BandedReport.h"
#include "print/FolhaLinhaComando.h"
#include "print/ImpressaoPeca.h"
#include "print/ReportPreview.h"
#include "print/SaidaRelatorio.h"
#include "print/TfrmPrintPeca.h"
#include "views/DadosPeca.h"
#include "views/VistaPeca.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>

namespace {

// Part 1 gets a third component (part 2, item 3) and two more kits sorted
// after its own: kit 2 holds the spring (item 2), kit 3 the piston (item 1).
void preparaReparos(ComposicaoPeca &c)
{
    // Part 1 receives part 2 as its third component, with ORDEM 3 putting it after the fixture's
    // rows.
    c.executa(
        "INSERT INTO MONTAGEM (CHAVE, CHAVE_PECA, CHAVE_PECA_FILHA, QTDE, ORDEM) VALUES (3, 1, 2, 1, 3)");
    // One more figure callout for that component row; simbolosELinhasAlternadas expects four
    // callouts in all.
    c.executa("INSERT INTO MONTAGEM_FIGURA (CHAVE, CHAVE_PECA, CHAVE_MONTAGEM, X, Y, TEXTO) "
              "VALUES (4, 1, 3, 200, 300, '3')");
    // Kits 2 and 3 get NUM_TELKA II15772 and II15773, so they sort after part 1's own kit II15770.
    for (int k : {2, 3}) {
        c.executa("INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO) VALUES (:P1, :P2, :P3, 'SIM')",
                  {k, QStringLiteral("II1577%1").arg(k),
                   k == 2 ? QStringLiteral("JOGO DE VEDAÇÃO") : QStringLiteral("JOGO DE VEDAÇÃO E PISTÃO")});
        // :P1 is used twice, so each link row's key equals its kit key.
        c.executa("INSERT INTO PECAS_REPAROS (CHAVE, CHAVE_PECA, CHAVE_REPARO) VALUES (:P1, 1, :P1)", {k});
        // Kit 2 contains part 5 and kit 3 part 4, keyed k + 10.
        c.executa("INSERT INTO REPAROS_PECAS (CHAVE, CHAVE_REPARO, CHAVE_PECA, QTDE, PECA_AVULSA) "
                  "VALUES (:P1, :P2, :P3, 1, 'NAO')",
                  {k + 10, k, k == 2 ? 5 : 4});
    }
}

// Answers the printer dialog by printing to a PDF file, or cancels it.
struct Impressora
{
    // Assigned after construction; the hook reads it only when the printer dialog fires, since the
    // lambda captures this.
    QString arquivo;
    // Set to false to make the dialog report Cancel.
    bool aceita = true;
    // One document name per opening of the dialog, so its size counts print attempts.
    QStringList trabalhos;
    Impressora()
    {
        // The hook points the printer at a PDF file, so the printed sheet can be read back with
        // TextoPdf and InfoPdf.
        DialogoImpressora() = [this](QPrinter &p) {
            trabalhos << p.docName();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(arquivo);
            return aceita;
        };
    }
    // Clears the global hook, whose lambda captures this object.
    ~Impressora() { DialogoImpressora() = nullptr; }
};

// Converts millimetres to pixels with dotsPerMm times escala; escala must match the scale the page
// image was rendered at, or the wrong pixel is read.
QColor pixel(const QImage &img, const QPointF &mm, qreal escala = 2)
{
    const QPointF px = mm * BandedReport::dotsPerMm() * escala;
    return img.pixelColor(px.toPoint());
}

} // namespace

class TestFolhaPeca : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void menu_data();
    void menu();
    void textosDoPdf_data();
    void textosDoPdf();
    void simbolosELinhasAlternadas();
    void semFiguraSemFaixa();
    void perguntaCancelamentoEPreview();
    void onzeReparos();
    void linhaDeComando_data();
    void linhaDeComando();

private:
    // Created once for the test object and shared by every test function, so each case writes
    // under its own file name.
    QTemporaryDir m_dir;
};

void TestFolhaPeca::init()
{
    // Runs before each test: perguntaCancelamentoEPreview switches to the internal database, and
    // the other tests rely on the local one, where no question is asked.
    BancoLocal() = true;
}

void TestFolhaPeca::menu_data()
{
    QTest::addColumn<int>("chave");
    QTest::addColumn<bool>("lista");
    QTest::newRow("com componentes") << 1 << true;
    QTest::newRow("sem componentes") << 2 << false;
}

void TestFolhaPeca::menu()
{
    // "Apenas figura" is always offered on a part tab; "Apenas lista" only
    // with components; "Tudo" only when both are.
    QFETCH(int, chave);
    QFETCH(bool, lista);
    ComposicaoPeca c;
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    c.vista->AbrirPeca(chave);
    // The click point is given in global coordinates, where the popup opens.
    imp.Image2Click(c.janela->mapToGlobal(QPoint(10, 10)));
    QVERIFY(imp.PopupMenu2->isVisible());
    QVERIFY(imp.Figura1->isEnabled());
    QCOMPARE(imp.Lista1->isEnabled(), lista);
    QCOMPARE(imp.Tudo1->isVisible(), lista);
    // Hidden so the menu does not stay open into the next data row.
    imp.PopupMenu2->hide();
}

void TestFolhaPeca::textosDoPdf_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("data");
    // The expected date text depends on the language suffix; the clock is fixed below so it is
    // predictable.
    QTest::newRow("português") << QString() << "Impresso em 04/03/2026 05:06";
    QTest::newRow("inglês") << "_ING"
                            << "Impresso em 03/04/2026 05:06";
}

void TestFolhaPeca::textosDoPdf()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, data);
    ComposicaoPeca c(sufixo);
    preparaReparos(c);
    c.executa("UPDATE PECA SET CHAVE_SUBSTITUTO = 2 WHERE CHAVE = 1");
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    // A fixed clock for the printed-on line.
    imp.frmPrintPeca()->agora = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6)); };
    c.vista->AbrirPeca(1);
    Impressora impressora;
    impressora.arquivo = m_dir.filePath(QStringLiteral("folha%1.pdf").arg(sufixo));
    // Tudo prints the figure and the component list in one job.
    imp.Tudo1->trigger();

    // Exactly one print job, named after the part number, and that name also appears in the PDF's
    // metadata.
    QCOMPARE(impressora.trabalhos, QStringList{QStringLiteral("TELKA-4613180010")});
    QVERIFY(InfoPdf(impressora.arquivo).contains(QStringLiteral("TELKA-4613180010")));
    QVERIFY(c.dialogos.boxes().isEmpty()); // local database: no question
    QVERIFY(!imp.pnlGauge->isVisible());
    const QString t = TextoPdf(impressora.arquivo);
    for (const char *esperado : {"Catálogo de Produtos TELKA", "Versão 1.", "Página 1",
                                 "Peça:", "Part Number:", "4613180010", "Item", "Qtd", "Componente",
                                 "Jogos de Reparo", "Componentes do Jogo de Reparo", "II15770", "II15773"})
        QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
    QVERIFY2(t.contains(data), qPrintable(t.left(600)));
    // The substitute notice comes from the CHAVE_SUBSTITUTO update at the top of this test.
    QVERIFY(t.contains(QStringLiteral("PRODUTO SUBSTITUÍDO POR ") + FormataNumeroTelka("4721950030")));
    // The list in item order, the legend in kit order.
    const QString descricao =
        sufixo.isEmpty() ? QStringLiteral("VÁLVULA DE PEDAL") : QStringLiteral("FOOT BRAKE VALVE");
    QVERIFY(t.contains(descricao));
    const QStringList ordem = sufixo.isEmpty()
                                  ? QStringList{"PISTÃO", "MOLA DE RETORNO", "CÂMARA DE FREIO AÇÃO DUPLA"}
                                  : QStringList{"PISTON", "RETURN SPRING", "DOUBLE BRAKE CHAMBER"};
    // Each description is searched from the previous match onward, so finding them all in turn
    // proves the list is in item order.
    qsizetype desde = t.indexOf(QStringLiteral("Jogos de Reparo"));
    for (const QString &linha : ordem) {
        const qsizetype em = t.indexOf(linha, desde);
        QVERIFY2(em > desde, qPrintable(linha));
        desde = em;
    }
    const qsizetype legenda = t.indexOf(QStringLiteral("Componentes do Jogo de Reparo"));
    QVERIFY(legenda > desde);
    // The kit legend lists kit 2 before kit 3.
    QVERIFY(t.indexOf(QStringLiteral("II15772"), legenda) < t.indexOf(QStringLiteral("II15773"), legenda));
    // Back on the first rows afterwards.
    QCOMPARE(c.vista->dados()->tPecaMontagem->currentRow(), 0);
    QCOMPARE(c.vista->dados()->tPecaReparos->currentRow(), 0);
}

void TestFolhaPeca::simbolosELinhasAlternadas()
{
    ComposicaoPeca c;
    preparaReparos(c);
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    c.vista->AbrirPeca(1);
    Impressora impressora;
    impressora.arquivo = m_dir.filePath(QStringLiteral("alternadas.pdf"));
    TfrmPrintPeca *f = imp.frmPrintPeca();
    QList<QRectF> chamadasAnteriores;
    // Two prints from the same form: the second must lay out the same callouts and not add more.
    for (int vez = 0; vez < 2; ++vez) {
        imp.Tudo1->trigger();
        QCOMPARE(f->QuickRep1->pages().size(), 1);
        const QImage img = ImagemPagina(f->QuickRep1->pages().first());
        const qreal x0 = f->QuickRep1->margins.left();
        // The first component row starts below the top margin, the page header, the figure band
        // and the component title band.
        const qreal topo = f->QuickRep1->margins.top() + f->PageHeaderBand1->height + f->BandaFigura->height +
                           f->BandaTituloComponentes->height;
        const qreal h = f->BandaDetalheComponentes->height;
        // Rows grey, white, grey, read right of the last kit column.
        const QColor fundos[] = {TfrmPrintPeca::kCinza, Qt::white, TfrmPrintPeca::kCinza};
        // Read 189 mm right of the left margin, past the last kit column, so only the row
        // background shows.
        for (int linha = 0; linha < 3; ++linha)
            QCOMPARE(pixel(img, {x0 + 189, topo + linha * h + h / 2}), fundos[linha]);
        // Item 1 (the piston) is in kits 1 and 3: symbols in columns 1 and 3, none in 2.
        auto centroColuna = [&](int n, int linha) {
            // Column geometry is relative to the detail band; adding the margin and the row offset
            // gives page millimetres.
            const QRectF g = f->imgRepDet[n - 1]->geometry;
            return QPointF(x0 + g.center().x(), topo + linha * h + g.center().y());
        };
        // A symbol covers the column centre, so its pixel differs from the row background.
        QVERIFY(pixel(img, centroColuna(1, 0)) != fundos[0]);
        QCOMPARE(pixel(img, centroColuna(2, 0)), fundos[0]);
        QVERIFY(pixel(img, centroColuna(3, 0)) != fundos[0]);
        // Item 2 (the spring) in kits 1 and 2.
        QVERIFY(pixel(img, centroColuna(2, 1)) != fundos[1]);
        QCOMPARE(pixel(img, centroColuna(3, 1)), fundos[1]);
        // The legend ends with the last kit line.
        QCOMPARE(f->BandaJogosReparos->height, f->imgRep[2]->geometry.bottom());
        // The same callouts, one per figure row, on every print.
        QList<QRectF> chamadas;
        // Callouts are looked up by name from lblFiguraX0 to lblFiguraX9.
        for (int j = 0; j < 10; ++j)
            if (auto *l = f->findChild<ReportLabel *>(QStringLiteral("lblFiguraX%1").arg(j)))
                chamadas << l->geometry;
        QCOMPARE(chamadas.size(), 4);
        if (vez == 1)
            QCOMPARE(chamadas, chamadasAnteriores);
        chamadasAnteriores = chamadas;
    }
    // Callout 1 of the fixture: X 120 down, Y 200 across from the figure's corner.
    ReportLabel *l0 = nullptr;
    for (ReportLabel *l : f->findChildren<ReportLabel *>())
        if (l->objectName().startsWith(QLatin1String("lblFiguraX")) && l->text() == QLatin1String("1"))
            l0 = l;
    QVERIFY(l0);
    const QPointF canto = f->imgVista->geometry.topLeft();
    // Figure coordinates are pixels at 96 per inch: 120 becomes 120 × 25.4 / 96 = 31.75 mm down,
    // and 200 becomes 52.92 mm across.
    QVERIFY(qAbs(l0->geometry.top() - canto.y() - 120 * 25.4 / 96) < 0.01);
    QVERIFY(qAbs(l0->geometry.left() - canto.x() - 200 * 25.4 / 96) < 0.01);
}

void TestFolhaPeca::semFiguraSemFaixa()
{
    // Part 2 has no figure of its own: "Apenas figura" prints the page
    // header alone; with "Tudo" the list follows the header directly.
    ComposicaoPeca c;
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    c.vista->AbrirPeca(2);
    Impressora impressora;
    impressora.arquivo = m_dir.filePath(QStringLiteral("semfigura.pdf"));
    imp.Figura1->trigger();
    TfrmPrintPeca *f = imp.frmPrintPeca();
    // With no figure, the figure band is switched off rather than printed empty.
    QVERIFY(!f->BandaFigura->enabled);
    const QImage img = ImagemPagina(f->QuickRep1->pages().first(), 1);
    // The first pixel row 1 mm below the page header, at scale 1, matching the ImagemPagina call
    // above.
    const int abaixo =
        int((f->QuickRep1->margins.top() + f->PageHeaderBand1->height + 1) * BandedReport::dotsPerMm());
    const QImage resto = img.copy(0, abaixo, img.width(), img.height() - abaixo);
    QVERIFY(resto.allGray());
    QCOMPARE(resto.pixelColor(resto.width() / 2, resto.height() / 2), QColor(Qt::white));
    bool branco = true;
    // Every third pixel in each direction is sampled, and the loops stop at the first one that is
    // not pure white.
    for (int y = 0; y < resto.height() && branco; y += 3)
        for (int x = 0; x < resto.width() && branco; x += 3)
            branco = resto.pixel(x, y) == qRgb(255, 255, 255);
    QVERIFY(branco);
    // Apenas figura leaves the component list out of the PDF text.
    QVERIFY(!TextoPdf(impressora.arquivo).contains(QStringLiteral("Componente")));
}

void TestFolhaPeca::perguntaCancelamentoEPreview()
{
    ComposicaoPeca c;
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    c.vista->AbrirPeca(1);
    Impressora impressora;
    impressora.arquivo = m_dir.filePath(QStringLiteral("cancelada.pdf"));

    // Local database: the printer dialog; its Cancel ends without a word.
    impressora.aceita = false;
    // The dialog opens once and its Cancel shows no box, leaves the report marked cancelled,
    // writes no file and hides the wait panel.
    imp.Tudo1->trigger();
    QCOMPARE(impressora.trabalhos.size(), 1);
    QVERIFY(c.dialogos.boxes().isEmpty());
    QVERIFY(imp.frmPrintPeca()->QuickRep1->cancelled);
    QVERIFY(!QFile::exists(impressora.arquivo));
    QVERIFY(!imp.pnlGauge->isVisible());

    // Internal database: the question; No prints, Yes previews.
    BancoLocal() = false;
    // The recorder's answer is set before the trigger, because the question is asked during it.
    c.dialogos.answer(platform::No);
    imp.Lista1->trigger();
    QCOMPARE(c.dialogos.boxes().size(), 1);
    QCOMPARE(c.dialogos.boxes().first().kind, platform::DialogKind::Question);
    QCOMPARE(c.dialogos.boxes().first().text,
             QStringLiteral("Somente preview?\n(esta pergunta só aparece na base interna)"));
    // No goes on to print: a second dialog opening.
    QCOMPARE(impressora.trabalhos.size(), 2);

    // Yes opens the preview instead of the printer dialog, so the job count must stay at two.
    c.dialogos.answer(platform::Yes);
    // The preview opens modally (after the wait panel let events run).
    bool visto = false;
    // The preview runs modally inside trigger(), so a timer polling every 20 ms inspects it from
    // within that loop.
    QTimer vigia;
    vigia.setInterval(20);
    connect(&vigia, &QTimer::timeout, this, [&] {
        auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        if (!p)
            return;
        vigia.stop();
        // The preview must be maximised, fit the page in view and hold one page; then some toolbar
        // actions must be hidden and others shown.
        visto = p->windowState().testFlag(Qt::WindowMaximized) &&
                p->previewWidget()->zoomMode() == QPrintPreviewWidget::FitInView &&
                p->previewWidget()->pageCount() == 1;
        for (const char *nome : {"SaveReport", "ckDuplex", "copybutton", "GotoPageButton", "CancelButton"})
            visto = visto && !p->findChild<QAction *>(QString::fromLatin1(nome))->isVisible();
        for (const char *nome : {"PrintButton", "ExitButton", "NextPageButton", "ZoomToFit"})
            visto = visto && p->findChild<QAction *>(QString::fromLatin1(nome))->isVisible();
        // Accepting closes the preview, which lets trigger() return.
        p->accept();
    });
    vigia.start();
    imp.Tudo1->trigger();
    QVERIFY(visto);
    QCOMPARE(impressora.trabalhos.size(), 2);
}

void TestFolhaPeca::onzeReparos()
{
    // Twelve kits hold the piston: ten columns of symbols, and the legend
    // lists kits 11 and 12 without a column.
    ComposicaoPeca c;
    // Eleven kits, 2 to 12, each holding part 4, the piston, which with part 1's own kit makes
    // twelve.
    for (int k = 2; k <= 12; ++k) {
        c.executa("INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO) VALUES (:P1, :P2, :P3, 'SIM')",
                  {k, QStringLiteral("KT%1").arg(k, 2, 10, QLatin1Char('0')),
                   QStringLiteral("KIT %1").arg(k, 2, 10, QLatin1Char('0'))});
        c.executa("INSERT INTO PECAS_REPAROS (CHAVE, CHAVE_PECA, CHAVE_REPARO) VALUES (:P1, 1, :P1)", {k});
        c.executa("INSERT INTO REPAROS_PECAS (CHAVE, CHAVE_REPARO, CHAVE_PECA, QTDE, PECA_AVULSA) "
                  "VALUES (:P1, :P2, 4, 1, 'NAO')",
                  {k + 10, k});
    }
    ImpressaoPeca imp(c.janela, c.vista, c.dm);
    c.vista->AbrirPeca(1);
    Impressora impressora;
    impressora.arquivo = m_dir.filePath(QStringLiteral("onze.pdf"));
    imp.Lista1->trigger();
    const QString t = TextoPdf(impressora.arquivo);
    for (const char *kit : {"KIT 10", "KIT 11", "KIT 12", "KT12"})
        QVERIFY2(t.contains(QString::fromLatin1(kit)), kit);
    TfrmPrintPeca *f = imp.frmPrintPeca();
    // All kSimbolosReparo symbol columns are in use; kits beyond them get no column.
    for (int i = 0; i < kSimbolosReparo; ++i)
        QVERIFY(f->imgRep[i]->enabled);
    // The legend reaches below the tenth kit line, leaving room for kits 11 and 12.
    QVERIFY(f->BandaJogosReparos->height > f->imgRep[9]->geometry.bottom());
}

void TestFolhaPeca::linhaDeComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("saida");
    QTest::addColumn<QString>("erro");
    QTest::newRow("como guardado") << QStringList{"4613180010"} << 0 << QString();
    // The number as shown, with spaces, finds the same part; --only list limits the sheet.
    QTest::newRow("como mostrado") << QStringList{"461 318 001 0", "--only", "list"} << 0 << QString();
    QTest::newRow("desconhecido") << QStringList{"999"} << 1 << "Peça não encontrada: 999";
    // An inactive part is reported as not found, like an unknown number.
    QTest::newRow("inativo") << QStringList{"4400000010"} << 1 << "Peça não encontrada: 4400000010";
    // An unknown --only value fails with a message naming the option.
    QTest::newRow("opção errada") << QStringList{"4613180010", "--only", "tudo"} << 1 << "--only";
}

void TestFolhaPeca::linhaDeComando()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, saida);
    QFETCH(QString, erro);
    ComposicaoPeca c;
    // The settings file beside the program names the fixture catalogue.
    QFile conf(c.temporaria.filePath(QStringLiteral("conf.sis")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(c.dbs.telka().toLocal8Bit() + "\r\n");
    conf.close();
    const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
    QFile::remove(pdf);
    // The program name and --sheet go before the part number, and the PDF path right after it at
    // index 3, ahead of any --only pair.
    argumentos.insert(0, QStringLiteral("Catalogo"));
    argumentos.insert(1, QStringLiteral("--sheet"));
    argumentos.insert(3, pdf);
    // The arguments must be recognised as a sheet request before they are run.
    QVERIFY(PedeFolhaLinhaComando(argumentos));
    QString mensagem;
    QTextStream fluxo(&mensagem);
    QCOMPARE(ExecutaFolhaLinhaComando(argumentos, fluxo), saida);
    // The PDF is written only on success; every failure leaves no file.
    QCOMPARE(QFile::exists(pdf), saida == 0);
    if (saida != 0) {
        QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
        // A failure writes exactly one line.
        QCOMPARE(mensagem.count(QLatin1Char('\n')), 1);
        return;
    }
    QVERIFY(mensagem.isEmpty());
    const QString t = TextoPdf(pdf);
    QVERIFY(t.contains(QStringLiteral("VÁLVULA DE PEDAL")));
    // The spring is one of the components in the fixture's list, so its text must be in the sheet.
    QCOMPARE(t.contains(QStringLiteral("MOLA DE RETORNO")), true);
}

QTEST_MAIN(TestFolhaPeca)
#include "tst_folhapeca.moc"
