// The simplified catalogue export on the real engine: the window's run over
// the fixture catalogue with families added, the files it writes and their
// text read back with pdftotext, the rows' text columns, the report's
// colours read from the laid-out pages, cancel, failures and the command line.

#include "LeituraPdf.h"
#include "views/ComposicaoPeca.h"

#include "app/Globais.h"
#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "i18n/Traduz.h"
#include "print/BandedReport.h"
#include "print/ExportacaoCatalogo.h"
#include "print/ExportacaoLinhaComando.h"
#include "print/ReportBand.h"
#include "print/TabelaExportacao.h"
#include "print/TfrmExportar.h"
#include "print/TfrmPrintSimp.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPicture>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextStream>

namespace {

const QDate kDia(2026, 12, 10);

// Families over the fixture's subgroups, and the rows the cases need:
// VALV (pneumatic) holds subgroup 1 (parts 1, 3 and 6); a second pneumatic
// family shares the label VALV and holds subgroup 2 (part 2), which the
// electric family CAM holds too. Part 1 gets a second kit and a kit printed
// only for ALA, a second AVA vehicle; part 6 is active (substituted by part
// 1); part 3 has no kit and is printed only for ALA.
void preparaFamilias(ComposicaoPeca &c)
{
    const QString fam =
        QStringLiteral("INSERT INTO FAMILIA_PECA (CHAVE, DESCRICAO, GRUPO_PECA, IMPRESSAO, ORDEM, "
                       "FOTO) VALUES (:P1, :P2, :P3, :P4, :P1, :P5)");
    c.executa(fam, {1, "F VALV", "P", "VALV", ComposicaoPeca::figura(120, 75)});
    c.executa(fam, {2, "F CAM", "E", "CAM", ComposicaoPeca::figura(120, 75)});
    c.executa(fam, {3, "F VALV 2", "P", "VALV", ComposicaoPeca::figura(120, 75)});
    const QString liga = QStringLiteral(
        "INSERT INTO FAMILIA_PECA_SUBGRUPOS (CHAVE_FAMILIA_PECA, CHAVE_SUBGRUPO_PECA) VALUES (:P1, :P2)");
    c.executa(liga, {1, 1});
    c.executa(liga, {2, 2});
    c.executa(liga, {3, 2});
    const QString kit =
        QStringLiteral("INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, DESCRICAO_ESP, ATIVO, "
                       "IMPRESSO_ABR) VALUES (:P1, :P2, :P3, :P4, 'SIM', :P5)");
    c.executa(kit,
              {2, "II15772", QStringLiteral("JOGO DE VEDAÇÃO"), QStringLiteral("JUEGO DE SELLOS"), "SIM"});
    c.executa(kit, {3, "II15773", QStringLiteral("JOGO SÓ ALA"), QStringLiteral("JUEGO SOLO ALA"), "NAO"});
    c.executa("INSERT INTO PECAS_REPAROS (CHAVE, CHAVE_PECA, CHAVE_REPARO) VALUES (2, 1, 2)");
    c.executa("INSERT INTO PECAS_REPAROS (CHAVE, CHAVE_PECA, CHAVE_REPARO) VALUES (3, 1, 3)");
    c.executa("INSERT INTO VEICULO (CHAVE, DESCRICAO, CHAVE_FABRICANTE) VALUES (3, 'AUTOVIA T-500', 1)");
    c.executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (3, 1)");
    c.executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (2, 1)");
    c.executa("UPDATE PECA SET ATIVO = 'SIM' WHERE CHAVE = 6");
    c.executa("UPDATE PECA SET IMPRESSO_ABR = 'NAO' WHERE CHAVE = 3");
}

// The phrases the export shows, for the Spanish and English users.
void dicionario(ComposicaoPeca &c)
{
    auto *memo = new QPlainTextEdit(c.janela);
    memo->setObjectName(QStringLiteral("mTraduz"));
    memo->setPlainText(
        QStringLiteral("[Peças][Piezas][Parts]\r\n"
                       "[Pneumáticos][Neumáticos][Pneumatics]\r\n"
                       "[Elétrico/Eletrônicos][Eléctrico/Electrónicos][Electric/Electronic]\r\n"
                       "[Descrição][Descripción][Description]\r\n"
                       "[Reparo / Descrição][Reparación / Descripción][Kit / Description]\r\n"
                       "[Aplicação][Aplicación][Application]\r\n"
                       "[Substituído por][Sustituido por][Replaced by]\r\n"));
    RegistraJanelaPrincipal(c.janela);
}

const TabelaExportacao::Registro *linhaDaPeca(const TabelaExportacao &t, const QString &numero)
{
    for (int i = 0; i < t.Tamanho(); ++i)
        if (t.Linha(i).NUM_TELKA == FormataNumeroTelka(numero))
            return &t.Linha(i);
    return nullptr;
}

QStringList arquivosDe(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestExportacao : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { RegistraJanelaPrincipal(nullptr); }
    void exportaPelaJanela_data();
    void exportaPelaJanela();
    void colunasDeTexto();
    void linhasAlternadasERodape();
    void mesmoDiaSobrescreveECancelarNaoDeixaArquivo();
    void erroNumGrupoSegueComOsOutros();
    void linhaDeComando();
};

void TestExportacao::exportaPelaJanela_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QStringList>("arquivos");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("português: ABR")
        << QString() << QStringList{"10-12-26-Pneumáticos.pdf", "10-12-26-Elétrico-Eletrônicos.pdf"}
        << QStringList{"Peças Pneumáticos",          "Descrição",         "Aplicação",
                       "Reparo / Descrição",         "VÁLVULAS",          "JOGO DE VEDAÇÃO",
                       "Substituído por 4613180010", "CMX: CARGOMAX 1720"}
        << QStringList{"JOGO SÓ ALA", FormataNumeroTelka("9253010030"), "JUEGO"};
    QTest::newRow("espanhol: ALA")
        << "_ESP" << QStringList{"10-12-26-Neumáticos.pdf", "10-12-26-Eléctrico-Electrónicos.pdf"}
        << QStringList{"Piezas Neumáticos",        "Descripción",    "Aplicación",
                       "JUEGO DE SELLOS",          "JUEGO SOLO ALA", FormataNumeroTelka("9253010030"),
                       "Sustituido por 4613180010"}
        << QStringList{"JOGO DE VEDAÇÃO", "Descrição", "Substituído"};
}

void TestExportacao::exportaPelaJanela()
{
    QFETCH(QString, sufixo);
    QFETCH(QStringList, arquivos);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    ComposicaoPeca c(sufixo);
    preparaFamilias(c);
    dicionario(c);
    TfrmExportar frm(c.dm, c.janela);
    frm.ModoCatalogo = true;
    frm.Exportacao->hoje = [] { return kDia; };
    QCOMPARE(frm.exec(), int(QDialog::Accepted));

    // One file per group with families, the first shown in the file manager.
    const QString pasta = PastaPrograma() + QStringLiteral("Export");
    QStringList esperados = arquivos;
    esperados.sort();
    QCOMPARE(arquivosDe(pasta), esperados);
    QCOMPARE(c.shell.calls(),
             QStringList{QStringLiteral("folder ") + pasta + QLatin1Char('/') + arquivos.first()});
    QVERIFY(c.dialogos.boxes().isEmpty());
    QCOMPARE(frm.ckABR->isChecked(), sufixo.isEmpty());
    QCOMPARE(frm.ckALA->isChecked(), !sufixo.isEmpty());

    const QString pneumaticos = TextoPdf(pasta + QLatin1Char('/') + arquivos.first());
    for (const QString &t : presentes)
        QVERIFY2(pneumaticos.contains(t), qPrintable(t));
    for (const QString &t : ausentes)
        QVERIFY2(!pneumaticos.contains(t), qPrintable(t));
    // The two families labelled VALV both print all VALV rows: the double
    // brake chamber of the second family shows under the first as well.
    QCOMPARE(pneumaticos.count(FormataNumeroTelka("4721950030")), 2);
    const QString eletricos = TextoPdf(pasta + QLatin1Char('/') + arquivos.last());
    QVERIFY(eletricos.contains(sufixo.isEmpty() ? QStringLiteral("CÂMARAS DE FREIO")
                                                : QStringLiteral("CÁMARAS DE FRENO")));
    QVERIFY(InfoPdf(pasta + QLatin1Char('/') + arquivos.first()).contains(QStringLiteral("A4")));
}

void TestExportacao::colunasDeTexto()
{
    ComposicaoPeca c;
    preparaFamilias(c);
    ExportacaoCatalogo e(c.dm);
    e.MontaFiltroImpresso();
    e.SelecionaGrupo(0);
    e.ColetaGrupo();
    const TabelaExportacao &t = e.tTemp;
    // Parts 1 and 6 under VALV, part 2 under the second VALV family; part 3
    // is not printed for ABR.
    QCOMPARE(t.Tamanho(), 3);
    QCOMPARE(linhaDaPeca(t, "9253010030"), nullptr);

    const auto *p1 = linhaDaPeca(t, "4613180010");
    QVERIFY(p1);
    QCOMPARE(p1->DESCRICAO, QStringLiteral("_"));
    QCOMPARE(p1->IMPRESSAO, QStringLiteral("VALV"));
    QCOMPARE(p1->REPARO, FormataNumeroTelka("II15770") +
                             QStringLiteral(" - JOGO DE REPARO DA VÁLVULA DE PEDAL\r\n") +
                             FormataNumeroTelka("II15772") + QStringLiteral(" - JOGO DE VEDAÇÃO"));
    QCOMPARE(p1->REFERENCIAS, QStringLiteral("AVA: A.001.430.55.10"));
    // Vehicles ordered by manufacturer: AVA's two on one line, then CMX.
    const QStringList aplicacoes = p1->APLICACOES.split(QStringLiteral("\r\n"));
    QCOMPARE(aplicacoes.size(), 2);
    QVERIFY2(aplicacoes[0] == QStringLiteral("AVA: AUTOVIA T-420 / AUTOVIA T-500") ||
                 aplicacoes[0] == QStringLiteral("AVA: AUTOVIA T-500 / AUTOVIA T-420"),
             qPrintable(aplicacoes[0]));
    QCOMPARE(aplicacoes[1], QStringLiteral("CMX: CARGOMAX 1720"));

    // The first part of the subgroup by number carries its description;
    // the substitute instead of its own cross reference; no kit stored as "_".
    const auto *p6 = linhaDaPeca(t, "4400000010");
    QVERIFY(p6);
    QCOMPARE(p6->DESCRICAO, QStringLiteral("VÁLVULAS"));
    QCOMPARE(p6->REFERENCIAS, QStringLiteral("Substituído por 4613180010"));
    QCOMPARE(p6->REPARO, QStringLiteral("_"));
    QCOMPARE(TabelaExportacao::Mostra(p6->REPARO), QString());
    QVERIFY(p6->INDICE < p1->INDICE);
    // Linked by the label, in insertion order.
    const auto [de, ate] = t.Linhas(QStringLiteral("VALV"));
    QCOMPARE(ate - de, 3);
    QVERIFY(t.Linha(de).INDICE < t.Linha(de + 1).INDICE);
    QCOMPARE(t.Linhas(QStringLiteral("CAM")).second - t.Linhas(QStringLiteral("CAM")).first, 0);
}

void TestExportacao::linhasAlternadasERodape()
{
    // One family of sixty one-line rows: two pages.
    ComposicaoPeca c;
    preparaFamilias(c);
    ExportacaoCatalogo e(c.dm);
    e.MontaFiltroImpresso();
    e.SelecionaGrupo(1);
    QCOMPARE(e.tImagens->recordCount(), 1);
    e.tTemp.Limpa();
    for (int i = 0; i < 60; ++i) {
        TabelaExportacao::Registro r;
        r.IMPRESSAO = QStringLiteral("CAM");
        r.NUM_TELKA = QString::number(i);
        e.tTemp.Grava(r);
    }
    e.tTemp.Ordena();
    TfrmPrintSimp frm;
    QList<QPicture> paginas;
    frm.Monta({e.tImagens, &e.tTemp, QStringLiteral("Elétrico/Eletrônicos")},
              [&](const QPicture &p) { paginas << p; });
    QVERIFY(frm.QuickRep1->pages().isEmpty()); // handed over, not kept
    QCOMPARE(paginas.size(), 2);

    const qreal escala = 1;
    const auto cor = [&](const QImage &img, qreal xMm, qreal yMm) {
        return img.pixelColor((QPointF(xMm, yMm) * BandedReport::dotsPerMm() * escala).toPoint());
    };
    const qreal x = frm.QuickRep1->margins.left() + 2;
    const qreal h = frm.bDetalhe->height;
    const QImage p1 = ImagemPagina(paginas[0], escala);
    const qreal topo1 = frm.QuickRep1->margins.top() + frm.PageHeaderBand1->height + frm.bCab->height;
    QCOMPARE(cor(p1, x, topo1 + h / 2), QColor(Qt::white));
    QCOMPARE(cor(p1, x, topo1 + h * 1.5), TfrmPrintSimp::kTinta);
    QCOMPARE(cor(p1, x, topo1 + h * 2.5), QColor(Qt::white));
    // The row that goes to the next page starts it white, the next tinted.
    const QImage p2 = ImagemPagina(paginas[1], escala);
    const qreal topo2 = frm.QuickRep1->margins.top() + frm.PageHeaderBand1->height;
    QCOMPARE(cor(p2, x, topo2 + h / 2), QColor(Qt::white));
    QCOMPARE(cor(p2, x, topo2 + h * 1.5), TfrmPrintSimp::kTinta);
    // Footer bars: the green pair first, then the blue pair.
    const qreal barra = frm.QuickRep1->pageSize.height() - frm.QuickRep1->margins.bottom() -
                        frm.PageFooterBand1->height + 6.2;
    QCOMPARE(cor(p1, x, barra), QColor(0, 115, 57));
    QCOMPARE(cor(p1, 200 - 2, barra), QColor(117, 183, 64));
    QCOMPARE(cor(p2, x, barra), QColor(0, 81, 158));
    QCOMPARE(cor(p2, 200 - 2, barra), QColor(29, 140, 161));

    // Three rows: the closing line under the third, none under the second.
    e.tTemp.Limpa();
    for (int i = 0; i < 3; ++i)
        e.tTemp.Grava({0, QStringLiteral("CAM"), {}, {}, QString::number(i), {}, {}, {}});
    e.tTemp.Ordena();
    paginas.clear();
    frm.Monta({e.tImagens, &e.tTemp, QStringLiteral("Elétrico/Eletrônicos")},
              [&](const QPicture &p) { paginas << p; });
    const QImage curta = ImagemPagina(paginas.first(), 4);
    const auto em = [&](qreal yMm) {
        return curta.pixelColor((QPointF(x, yMm) * BandedReport::dotsPerMm() * 4).toPoint());
    };
    QVERIFY(em(topo1 + 2 * h - 0.1) == TfrmPrintSimp::kTinta);
    QVERIFY2(em(topo1 + 3 * h - 0.1).lightness() < 200, qPrintable(em(topo1 + 3 * h - 0.1).name()));
}

void TestExportacao::mesmoDiaSobrescreveECancelarNaoDeixaArquivo()
{
    ComposicaoPeca c;
    preparaFamilias(c);
    ExportacaoCatalogo e(c.dm);
    e.hoje = [] { return kDia; };
    e.MontaFiltroImpresso();
    const QString pasta = c.temporaria.filePath(QStringLiteral("saida"));
    const QStringList primeira = e.Exporta(pasta);
    QCOMPARE(primeira.size(), 2);
    QFile velho(primeira.first());
    QVERIFY(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();
    QCOMPARE(e.Exporta(pasta), primeira);
    QCOMPARE(arquivosDe(pasta).size(), 2);
    QVERIFY(QFileInfo(primeira.first()).size() > 1000);

    // Stopped while laying out the first group: its older file stays as it
    // was, no temporary file is left and nothing else is written.
    QVERIFY(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();
    QFile::remove(primeira.last());
    int pulsos = 0;
    e.pulso = [&] {
        if (++pulsos == 4)
            throw ExportacaoCancelada();
    };
    QVERIFY_THROWS_EXCEPTION(ExportacaoCancelada, e.Exporta(pasta));
    QCOMPARE(arquivosDe(pasta), QStringList{QFileInfo(primeira.first()).fileName()});
    QCOMPARE(QFileInfo(primeira.first()).size(), 6);
}

void TestExportacao::erroNumGrupoSegueComOsOutros()
{
    ComposicaoPeca c;
    preparaFamilias(c);
    // A folder where the pneumatic file should go: it cannot be written.
    const QString pasta = PastaPrograma() + QStringLiteral("Export");
    const QString bloqueio =
        ExportacaoCatalogo::NomeArquivo(pasta, QDate::currentDate(), QStringLiteral("Pneumáticos"));
    QVERIFY(QDir().mkpath(bloqueio + QStringLiteral("/x")));
    TfrmExportar frm(c.dm, c.janela);
    frm.ModoCatalogo = true;
    frm.exec();
    QCOMPARE(c.dialogos.boxes().size(), 1);
    QCOMPARE(c.dialogos.boxes().first().caption, QStringLiteral("Atenção"));
    QVERIFY(c.dialogos.boxes().first().text.startsWith(QStringLiteral("Erro ao exportar em PDF\n")));
    const QString eletrico =
        ExportacaoCatalogo::NomeArquivo(pasta, QDate::currentDate(), QStringLiteral("Elétrico/Eletrônicos"));
    QCOMPARE(frm.Arquivos, QStringList{eletrico});
    QCOMPARE(c.shell.calls(), QStringList{QStringLiteral("folder ") + eletrico});
}

void TestExportacao::linhaDeComando()
{
    ComposicaoPeca c;
    preparaFamilias(c);
    QFile conf(c.temporaria.filePath(QStringLiteral("conf.sis")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(c.dbs.telka().toLocal8Bit() + "\r\n");
    conf.close();
    const QString pasta = c.temporaria.filePath(QStringLiteral("noturno"));
    const QStringList args{"Catalogo", "--export", pasta, "--market", "both"};
    QVERIFY(PedeExportacaoLinhaComando(args));
    QString saida, erro;
    QTextStream s(&saida), e(&erro);
    QCOMPARE(ExecutaExportacaoLinhaComando(args, s, e), 0);
    const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas.first(),
             ExportacaoCatalogo::NomeArquivo(pasta, QDate::currentDate(), QStringLiteral("Pneumáticos")));
    QVERIFY(erro.contains(QStringLiteral("Pronto...")));
    // Both markets: the ALA-only part and the ABR texts.
    QVERIFY(TextoPdf(linhas.first()).contains(FormataNumeroTelka("9253010030")));

    QString e2;
    QTextStream fluxo2(&e2);
    QCOMPARE(ExecutaExportacaoLinhaComando({"Catalogo", "--export", pasta, "--market", "XYZ"}, s, fluxo2), 1);
    QCOMPARE(e2.count(QLatin1Char('\n')), 1);
}

QTEST_MAIN(TestExportacao)
#include "tst_exportacao.moc"
