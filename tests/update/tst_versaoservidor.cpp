// The version file, the decisions a run takes from it, the pacing of the
// automatic check and the picture list: plain functions over bytes.

#include "update/ListaImagens.h"
#include "update/VersaoServidor.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_VersaoServidor : public QObject
{
    Q_OBJECT
private slots:
    void leLinhas();
    void decisao_data();
    void decisao();
    void prazo_data();
    void prazo();
    void listaImagens_data();
    void listaImagens();
    void imagensDoPacote();
};

void tst_VersaoServidor::leLinhas()
{
    // The X and the following space are not part of the stamp; the third line reads as picture
    // package 8.
    const VersaoServidor v = LeVersaoServidor("X 13/12/2026 08:30:00\r\n1.0.0.1\r\n8\r\n");
    QCOMPARE(v.carimbo(), QStringLiteral("13/12/2026 08:30:00"));
    QCOMPARE(v.linha2, QStringLiteral("1.0.0.1"));
    bool ok = false;
    QCOMPARE(v.pacoteImagens(&ok), 8);
    QVERIFY(ok);
    // Missing lines read as empty; LF alone ends a line too.
    const VersaoServidor curta = LeVersaoServidor("XNAO_VERIFICADA\n");
    QVERIFY(curta.naoVerificada());
    QVERIFY(curta.linha2.isEmpty() && curta.linha3.isEmpty());
    // Empty input gives an empty first line.
    QVERIFY(LeVersaoServidor({}).linha1.isEmpty());
}

void tst_VersaoServidor::decisao_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<int>("esperada");
    using D = DecisaoAtualizacao;
    // The installed catalogue: stamp "12/12/2026 10:00:00", counter 5,
    // program 1.0.0.1.
    QTest::newRow("atualizado") << QByteArray("X12/12/2026 10:00:00\r\n1.0.0.1\r\n5") << int(D::Atualizado);
    // Only an uppercase X marks a checked file. A lowercase x counts as no marker at all, while
    // XNAO_VERIFICADA gives NaoVerificada.
    QTest::newRow("x minúsculo") << QByteArray("xNAO_VERIFICADA\r\n1.0.0.1\r\n5") << int(D::SemVerificador);
    QTest::newRow("X maiúsculo") << QByteArray("XNAO_VERIFICADA\r\n1.0.0.1\r\n5") << int(D::NaoVerificada);
    QTest::newRow("sem verificador") << QByteArray("12/12/2026 10:00:00\r\n1.0.0.1\r\n5")
                                     << int(D::SemVerificador);
    QTest::newRow("programa mais novo")
        << QByteArray("X12/12/2026 10:00:00\r\n1.0.0.2\r\n5") << int(D::ProgramaDesatualizado);
    QTest::newRow("programa mais velho")
        << QByteArray("X12/12/2026 10:00:00\r\n1.0.0.0\r\n5") << int(D::ProgramaDesatualizado);
    // The same stamp with a counter above the installed 5 (8 > 5) still offers an update.
    QTest::newRow("mesmo carimbo, pacote maior")
        << QByteArray("X12/12/2026 10:00:00\r\n1.0.0.1\r\n8") << int(D::Disponivel);
    QTest::newRow("carimbo novo") << QByteArray("X13/12/2026 08:30:00\r\n1.0.0.1\r\n5") << int(D::Disponivel);
    // Spaces and a trailing x around the stamp do not make it differ from the installed one.
    QTest::newRow("x dentro do carimbo")
        << QByteArray("X 12/12/2026 10:00:00 x\r\n1.0.0.1\r\n5") << int(D::Atualizado);
}

void tst_VersaoServidor::decisao()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(int, esperada);
    const DecisaoAtualizacao d = DecideAtualizacao(LeVersaoServidor(arquivo), QStringLiteral("1.0.0.1"),
                                                   QStringLiteral(" 12/12/2026 10:00:00 "), 5);
    QCOMPARE(int(d), esperada);
}

void tst_VersaoServidor::prazo_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("vencido");
    // A gap of 5 days or more is due, measured either way, so a last check 5 days in the future is
    // due too while 4 days is not.
    QTest::newRow("mesmo dia") << 0 << false;
    QTest::newRow("4 dias") << 4 << false;
    QTest::newRow("5 dias") << 5 << true;
    QTest::newRow("relógio atrasado 4 dias") << -4 << false;
    QTest::newRow("relógio atrasado 5 dias") << -5 << true;
}

void tst_VersaoServidor::prazo()
{
    QFETCH(int, dias);
    QFETCH(bool, vencido);
    const QDate hoje(2026, 12, 13);
    // Positive dias put the last check in the past, negative ones in the future.
    QCOMPARE(PrazoVerificacaoVencido(hoje, hoje.addDays(-dias)), vencido);
}

void tst_VersaoServidor::listaImagens_data()
{
    QTest::addColumn<QByteArray>("lista");
    QTest::addColumn<QString>("erro"); // part of the message; empty: sound list
    QTest::addColumn<QString>("arquivos");
    // The three forms that load a file: P-key-FOTO, P-key-VISTA and R-key-FOTO, each .JPG.
    QTest::newRow("formas do exemplo")
        << QByteArray("P-1234-FOTO.JPG\r\nP-1234-VISTA.JPG\r\nR-77-FOTO.JPG\r\n") << QString()
        << QStringLiteral("P-1234-FOTO.JPG,P-1234-VISTA.JPG,R-77-FOTO.JPG");
    // *DEL lines parse without error but name no file to load.
    QTest::newRow("*DEL não carrega arquivo")
        << QByteArray("P-1234-FOTO.JPG*DEL\r\nR-7-FOTO*DEL") << QString() << QString();
    // A repair VISTA, another type letter, a blank line and another picture kind parse without
    // error and load nothing.
    QTest::newRow("vista de reparo e outro tipo ignorados")
        << QByteArray("R-7-VISTA.JPG\r\nQ-x-FOTO.JPG\r\n\r\nP-1-OUTRA.JPG") << QString() << QString();
    QTest::newRow("chave não numérica")
        << QByteArray("P-1-FOTO.JPG\r\nP-abc-FOTO.JPG") << QStringLiteral("linha 2") << QString();
    QTest::newRow("caminho no nome") << QByteArray("P-1-../../etc/x-FOTO.JPG") << QStringLiteral("linha 1")
                                     << QString();
}

void tst_VersaoServidor::listaImagens()
{
    QFETCH(QByteArray, lista);
    QFETCH(QString, erro);
    QFETCH(QString, arquivos);
    const ListaImagens l = LeListaImagens(lista);
    // For error rows only the message is checked.
    if (!erro.isEmpty()) {
        QVERIFY2(l.erro.contains(erro), qPrintable(l.erro));
        return;
    }
    QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
    QStringList nomes;
    // Lines with an empty arquivo() add nothing to the comma-joined list.
    for (const LinhaImagem &linha : l.linhas)
        if (!linha.arquivo().isEmpty())
            nomes << linha.arquivo();
    QCOMPARE(nomes.join(QLatin1Char(',')), arquivos);
}

void tst_VersaoServidor::imagensDoPacote()
{
    QTemporaryDir dir;
    // P-1 is a real 8x8 JPEG, P-2 is text under a JPEG name, and P-3 is a link to P-1.
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("P-1-FOTO.JPG")), "JPG");
    QFile falsa(dir.filePath(QStringLiteral("P-2-FOTO.JPG")));
    QVERIFY(falsa.open(QIODevice::WriteOnly));
    falsa.write("isto não é uma imagem");
    falsa.close();
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("P-1-FOTO.JPG")),
                        dir.filePath(QStringLiteral("P-3-FOTO.JPG"))));

    // A valid image plus a *DEL line for a file absent from the folder passes.
    QVERIFY(ConfereImagensDaLista(LeListaImagens("P-1-FOTO.JPG\r\nP-9-FOTO.JPG*DEL"), dir.path()).isEmpty());
    // Content that is not an image fails on its line.
    QVERIFY(ConfereImagensDaLista(LeListaImagens("P-1-FOTO.JPG\r\nP-2-FOTO.JPG"), dir.path())
                .contains("linha 2"));
    // A link fails even when its target is a valid image.
    QVERIFY(ConfereImagensDaLista(LeListaImagens("P-3-FOTO.JPG"), dir.path()).contains("linha 1"));
    // A listed file absent from the folder fails.
    QVERIFY(ConfereImagensDaLista(LeListaImagens("P-1-VISTA.JPG"), dir.path()).contains("linha 1"));
}

QTEST_GUILESS_MAIN(tst_VersaoServidor)
#include "tst_versaoservidor.moc"
