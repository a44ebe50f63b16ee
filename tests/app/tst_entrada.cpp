// The entry point's single-copy rule with real processes: a copy of the
// program started while another holds the machine-wide lock runs only with
// the argument "IDIOMA" or with Param.sis holding "1" beside a program file
// named Catalogo.

#include "platform/SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The built program is run as a child process in a fresh folder for each row, with a lock name of
// its own, so the rows never meet the lock of a real running copy.
class tst_Entrada : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void admissao_data();
    void admissao();

private:
    QString m_programa;
    QString m_nomeTrava;
};

void tst_Entrada::initTestCase()
{
    // The program is looked up relative to this test's own folder, and the test stops at once when
    // it has not been built, so no row runs against a missing file.
    m_programa = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Catalogo"));
    QVERIFY2(QFile::exists(m_programa), qPrintable(m_programa + QStringLiteral(" is not built")));
    // The process id in the lock name keeps simultaneous test runs from sharing a lock; the child
    // learns the name through CATALOGO_LOCK_NAME.
    m_nomeTrava = QStringLiteral("CATXXX-teste-%1").arg(QCoreApplication::applicationPid());
}

void tst_Entrada::admissao_data()
{
    QTest::addColumn<bool>("travado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<bool>("admitido");
    // A null array means no Param.sis is written at all (see the isNull check below), which
    // differs from writing an empty file.
    const QByteArray semArquivo;
    QTest::newRow("primeira copia") << false << "Catalogo" << QStringList() << semArquivo << true;
    QTest::newRow("segunda copia") << true << "Catalogo" << QStringList() << semArquivo << false;
    // Only an exact, upper-case "IDIOMA" as the first argument admits a second copy, as the next
    // two rows show.
    QTest::newRow("IDIOMA") << true << "Catalogo" << QStringList{"IDIOMA"} << semArquivo << true;
    QTest::newRow("idioma minusculo") << true << "Catalogo" << QStringList{"idioma"} << semArquivo << false;
    QTest::newRow("IDIOMA em segundo")
        << true << "Catalogo" << QStringList{"x", "IDIOMA"} << semArquivo << false;
    // Param.sis is read with surrounding whitespace and a line break ignored, but a second line
    // ("1\r\n2") or any value other than 1 refuses the copy.
    QTest::newRow("Param 1") << true << "Catalogo" << QStringList() << QByteArray("1\r\n") << true;
    QTest::newRow("Param com espacos") << true << "Catalogo" << QStringList() << QByteArray(" 1 ") << true;
    QTest::newRow("Param 0") << true << "Catalogo" << QStringList() << QByteArray("0") << false;
    QTest::newRow("Param 1 e 2") << true << "Catalogo" << QStringList() << QByteArray("1\r\n2") << false;
    // Param.sis counts only for a program file named Catalogo, while IDIOMA admits a copy under
    // any name.
    QTest::newRow("Param 1 noutro nome") << true << "Outro" << QStringList() << QByteArray("1") << false;
    QTest::newRow("IDIOMA noutro nome") << true << "Outro" << QStringList{"IDIOMA"} << semArquivo << true;
}

void tst_Entrada::admissao()
{
    QFETCH(bool, travado);
    QFETCH(QString, nome);
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, param);
    QFETCH(bool, admitido);

    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // The copy's file name is the row's name, because the Param.sis rule depends on what the
    // program file is called.
    const QString programa = pasta.filePath(nome);
    QVERIFY(QFile::copy(m_programa, programa));
    if (!param.isNull()) {
        QFile f(pasta.filePath(QStringLiteral("Param.sis")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(param);
    }

    // This process stands for the copy that already runs.
    platform::SingleInstanceLock outraCopia(m_nomeTrava);
    // For the locked rows this process must win the lock before the child starts, so the child
    // always finds it held.
    if (travado)
        QVERIFY(outraCopia.tryLock());

    QProcess copia;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child start its windows without a display.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("CATALOGO_LOCK_NAME"), m_nomeTrava);
    copia.setProcessEnvironment(ambiente);
    // The child runs in the temporary folder, where Param.sis and the marker file both live.
    copia.setWorkingDirectory(pasta.path());
    copia.start(programa, argumentos);
    QVERIFY(copia.waitForStarted());

    // A copy that runs starts up: without a catalogue it prepares the
    // immediate update check by writing update.dll.
    const QString marca = pasta.filePath(QStringLiteral("update.dll"));
    // An admitted copy keeps running after writing update.dll, so it is killed once the marker
    // shows that start-up got that far; 15 s allows for a slow start.
    if (admitido) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 15000);
        QCOMPARE(copia.state(), QProcess::Running);
        copia.kill();
        copia.waitForFinished();
    } else {
        // A refused copy must end on its own with a normal exit and code 0, print nothing and
        // never reach the start-up step that writes update.dll.
        QVERIFY(copia.waitForFinished(15000));
        QCOMPARE(copia.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copia.exitCode(), 0);
        QVERIFY(copia.readAllStandardOutput().isEmpty());
        QVERIFY(!QFile::exists(marca));
    }
}

QTEST_GUILESS_MAIN(tst_Entrada)
#include "tst_entrada.moc"
