// The network self-update with real processes: a stand-in program in a
// folder with a blank in its name compares itself with the network copy,
// takes it, ends, and the swap script puts the new program in place and
// opens it. Also the cases that leave the program alone.

#include "app/RotinasArquivos.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "support/ArquivosTeste.h"
#include "update/AtualizacaoRede.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::bytesOf;

namespace {

const QDateTime kDataLocal = QDateTime::currentDateTime().addDays(-3);

// The stand-in with a tag appended, so each copy says which one it is.
QByteArray programa(const char *tag)
{
    return bytesOf(QStringLiteral(REDE_FILHO)) + "\nTAG:" + tag + "\n";
}

void grava(const QString &caminho, const QByteArray &bytes, const QDateTime &data, bool executavel = true)
{
    testsupport::writeBytes(caminho, bytes);
    if (executavel)
        QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::Append));
    QVERIFY(f.setFileTime(data, QFileDevice::FileModificationTime));
}

// A program folder and a network folder, with conf.sis naming the network
// program.
struct Instalacao
{
    explicit Instalacao(const QString &nomePasta)
    {
        pasta = raiz.filePath(nomePasta) + QLatin1Char('/');
        rede = raiz.filePath(QStringLiteral("rede")) + QLatin1Char('/');
        QDir().mkpath(pasta);
        QDir().mkpath(rede);
        GravarArquivoTexto(pasta + QStringLiteral("DB/TELKA.FDB\r\n") + rede +
                               QStringLiteral("TELKA.FDB\r\n") + rede + QStringLiteral("Catalogo"),
                           pasta + QStringLiteral("conf.sis"));
        grava(pasta + QStringLiteral("Catalogo"), programa("velho"), kDataLocal);
    }
    // Runs the old program until it ends; its log lines.
    QStringList roda(int esperaMs = 1500)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CATALOGO_TESTE_ESPERA_MS"), QString::number(esperaMs));
        p.setProcessEnvironment(env);
        p.start(pasta + QStringLiteral("Catalogo"), {});
        if (!p.waitForFinished(30000))
            qWarning("the program did not end");
        return eventos();
    }
    QStringList eventos() const
    {
        return QString::fromUtf8(bytesOf(pasta + QStringLiteral("eventos.log")))
            .split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir raiz;
    QString pasta;
    QString rede;
};

QString caixa(platform::DialogKind kind, const QString &caption, const QString &texto)
{
    return QStringLiteral("caixa %1|%2|%3").arg(int(kind)).arg(caption, texto);
}

} // namespace

class tst_AtualizacaoRede : public QObject
{
    Q_OBJECT
private slots:
    void semTroca_data();
    void semTroca();
    void trocaCompleta_data();
    void trocaCompleta();
    void nomes();
    void scriptEsperaEPreservaPrograma();
};

void tst_AtualizacaoRede::semTroca_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("esperado"); // the log after "inicio velho"
    const QString aviso = QStringLiteral("fim rodando parada 1 5000");
    QTest::newRow("mesma data: nada, o timer segue a cada 2 minutos")
        << "mesma" << QStringList{QStringLiteral("fim rodando parada 0 120000")};
    QTest::newRow("NAO_ATUALIZAR.TXT: um aviso e a verificação desligada")
        << "nao_atualizar"
        << QStringList{caixa(platform::DialogKind::Warning, QStringLiteral("Atenção"),
                             QStringLiteral("O sistema não será atualizado enquanto existir o arquivo "
                                            "NAO_ATUALIZAR.TXT")),
                       aviso};
    QTest::newRow("programa ausente na rede: erro com o caminho")
        << "ausente"
        << QStringList{QStringLiteral("caixa %1|Erro (catalogo %2)|")
                               .arg(int(platform::DialogKind::Error))
                               .arg(platform::programVersion()) +
                           QStringLiteral("O programa não foi encontrado na rede para verificar atualizações."
                                          "\\r\\n%REDE%Catalogo"),
                       QStringLiteral("fim rodando parada 1 120000")};
    // Silent: the copy is not a program, or is not whole.
    QTest::newRow("arquivo da rede não é um programa")
        << "nao_programa" << QStringList{QStringLiteral("fim rodando parada 1 120000")};
}

void tst_AtualizacaoRede::semTroca()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, esperado);
    Instalacao inst(QStringLiteral("pasta do catálogo"));
    const QString rede = inst.rede + QStringLiteral("Catalogo");
    if (caso == QLatin1String("mesma"))
        grava(rede, programa("novo"), kDataLocal);
    if (caso == QLatin1String("nao_atualizar")) {
        grava(rede, programa("novo"), kDataLocal.addDays(1));
        testsupport::writeBytes(inst.pasta + QStringLiteral("NAO_ATUALIZAR.TXT"), {});
    }
    if (caso == QLatin1String("nao_programa"))
        grava(rede, "#!/bin/sh\necho not the catalogue\n", kDataLocal.addDays(1));
    // NAO_ATUALIZAR.TXT: long enough for the show's restart of the timer
    // to tick once; the warning is not shown again.
    const QStringList log = inst.roda(caso == QLatin1String("nao_atualizar") ? 5800 : 1500);
    for (QString &linha : esperado)
        linha.replace(QStringLiteral("%REDE%"), inst.rede);
    QCOMPARE(log, QStringList{QStringLiteral("inicio velho")} + esperado);
    QCOMPARE(bytesOf(inst.pasta + QStringLiteral("Catalogo")), programa("velho"));
    QCOMPARE(
        QDir(inst.pasta).entryList(QDir::Files | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("Catalogo"), QStringLiteral("conf.sis"), QStringLiteral("eventos.log")} +
         (caso == QLatin1String("nao_atualizar") ? QStringList{QStringLiteral("NAO_ATUALIZAR.TXT")}
                                                 : QStringList{})));
}

void tst_AtualizacaoRede::trocaCompleta_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<int>("diasRede"); // the network program's time against the local one
    QTest::newRow("rede mais nova") << QStringLiteral("pasta do catálogo") << 1;
    QTest::newRow("rede mais antiga também substitui") << QStringLiteral("pasta do catálogo") << -1;
    // Nothing of the folder's name is run.
    QTest::newRow("aspas e comando no nome da pasta")
        << QStringLiteral("it's \"a\" $(touch INVADIDO) `touch INVADIDO`") << 1;
}

void tst_AtualizacaoRede::trocaCompleta()
{
    QFETCH(QString, pasta);
    QFETCH(int, diasRede);
    Instalacao inst(pasta);
    const QString rede = inst.rede + QStringLiteral("Catalogo");
    const QDateTime dataRede = kDataLocal.addDays(diasRede);
    grava(rede, programa("novo"), dataRede);

    const QStringList antigo = inst.roda();
    QCOMPARE(antigo, (QStringList{QStringLiteral("inicio velho"),
                                  caixa(platform::DialogKind::Warning, QStringLiteral("Atenção"),
                                        QStringLiteral("O sistema será finalizado para atualizar-se...")),
                                  QStringLiteral("fim fechando parada 1 120000")}));

    // The script waits for the old process, renames, opens the new program;
    // the new one finds the same time as the network's and goes on running.
    QTRY_VERIFY_WITH_TIMEOUT(inst.eventos().size() >= 5, 20000);
    QCOMPARE(inst.eventos().mid(3),
             (QStringList{QStringLiteral("inicio novo"), QStringLiteral("fim rodando parada 0 120000")}));
    QCOMPARE(bytesOf(inst.pasta + QStringLiteral("Catalogo")), programa("novo"));
    QCOMPARE(QFileInfo(inst.pasta + QStringLiteral("Catalogo")).lastModified().toSecsSinceEpoch(),
             dataRede.toSecsSinceEpoch());
    QTRY_COMPARE(
        QDir(inst.pasta).entryList(QDir::Files | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("Catalogo"), QStringLiteral("conf.sis"), QStringLiteral("eventos.log")}));
    QVERIFY(!QFile::exists(inst.raiz.filePath(QStringLiteral("INVADIDO"))));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("INVADIDO"))));
}

void tst_AtualizacaoRede::nomes()
{
    QCOMPARE(AtualizacaoRede::ArquivoNovo(QStringLiteral("/opt/a b/Catalogo")),
             QStringLiteral("/opt/a b/CatalogoX"));
    QCOMPARE(AtualizacaoRede::ArquivoNovo(QStringLiteral("/opt/catalogo.bin")),
             QStringLiteral("/opt/CatalogoX.bin"));
    // A program of another name is never copied over itself.
    QCOMPARE(AtualizacaoRede::ArquivoNovo(QStringLiteral("/opt/telka")), QStringLiteral("/opt/telkaX"));
}

void tst_AtualizacaoRede::scriptEsperaEPreservaPrograma()
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("com espaço")) + QLatin1Char('/');
    QDir().mkpath(pasta);
    testsupport::writeBytes(pasta + QStringLiteral("Atualiza.sh"), AtualizacaoRede::TextoScript().toUtf8());
    testsupport::writeBytes(pasta + QStringLiteral("Catalogo"), "velho");
    const auto roda = [&](qint64 pid) {
        auto *script = new QProcess(this);
        script->start(QStringLiteral("/bin/sh"),
                      {pasta + QStringLiteral("Atualiza.sh"), pasta, QStringLiteral("Catalogo"),
                       QStringLiteral("CatalogoX"), QString::number(pid)});
        return script;
    };

    // The rename waits for the old copy's process to end.
    testsupport::writeBytes(pasta + QStringLiteral("CatalogoX"), "#!/bin/sh\n");
    QProcess velho;
    velho.start(QStringLiteral("sleep"), {QStringLiteral("1.5")});
    QVERIFY(velho.waitForStarted());
    const qint64 pidVelho = velho.processId();
    QProcess *script = roda(pidVelho);
    QTest::qWait(800);
    QCOMPARE(bytesOf(pasta + QStringLiteral("Catalogo")), QByteArray("velho"));
    QVERIFY(velho.waitForFinished());
    QVERIFY(script->waitForFinished(10000));
    QCOMPARE(script->exitCode(), 0);
    QCOMPARE(bytesOf(pasta + QStringLiteral("Catalogo")), QByteArray("#!/bin/sh\n"));
    QVERIFY(!QFile::exists(pasta + QStringLiteral("Atualiza.sh")));

    // A rename that fails leaves the program as it was.
    testsupport::writeBytes(pasta + QStringLiteral("Atualiza.sh"), AtualizacaoRede::TextoScript().toUtf8());
    QVERIFY(QDir().mkpath(pasta + QStringLiteral("CatalogoX")));
    script = roda(pidVelho);
    QVERIFY(script->waitForFinished(10000));
    QVERIFY(script->exitCode() != 0);
    QCOMPARE(bytesOf(pasta + QStringLiteral("Catalogo")), QByteArray("#!/bin/sh\n"));
}

QTEST_GUILESS_MAIN(tst_AtualizacaoRede)
#include "tst_atualizacaorede.moc"
