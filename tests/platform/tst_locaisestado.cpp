// Where the program's own files live: beside a folder the user owns, or per
// user and machine-wide for an installed program.

#include "platform/LocaisEstado.h"

#include <QtTest>

#include <unistd.h>

using platform::LocaisEstado;

class tst_LocaisEstado : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { LocaisEstado::defineLocaisInstalados({}, {}); }
    void decideOndeFicamOsArquivos_data();
    void decideOndeFicamOsArquivos();
    void pastaDoUsuarioSoDele();
};

void tst_LocaisEstado::decideOndeFicamOsArquivos_data()
{
    QTest::addColumn<bool>("marca");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<bool>("besidePrograma");
    QTest::newRow("copied folder") << false << false << true;
    // Even a user who could write it (the administrator) leaves it alone.
    QTest::newRow("installed, marker") << true << false << false;
    QTest::newRow("installed, read-only") << false << true << false;
}

void tst_LocaisEstado::decideOndeFicamOsArquivos()
{
    QFETCH(bool, marca);
    QFETCH(bool, somenteLeitura);
    QFETCH(bool, besidePrograma);
    if (somenteLeitura && ::geteuid() == 0)
        QSKIP("root writes any folder; the package test covers other users");
    QTemporaryDir raiz;
    const QString programa = raiz.filePath("programa/");
    const QString usuario = raiz.filePath("dados/telka-catalogo/");
    const QString maquina = raiz.filePath("bloqueio");
    QVERIFY(QDir().mkpath(programa));
    LocaisEstado::defineLocaisInstalados(usuario, maquina);
    if (marca) {
        QFile f(programa + LocaisEstado::kMarcaInstalacao);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (somenteLeitura)
        QVERIFY(QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const LocaisEstado locais(programa);
    QCOMPARE(locais.besidePrograma(), besidePrograma);
    // A path that names no folder is no installation.
    QVERIFY(LocaisEstado(raiz.filePath("nenhuma/")).besidePrograma());
    const QString pasta = besidePrograma ? programa : usuario;
    QCOMPARE(locais.arquivo("tHist.txt"), pasta + "tHist.txt");
    QCOMPARE(locais.pastaMotor(), pasta);
    QCOMPARE(locais.pastaBloqueioMotor(), besidePrograma ? programa + "fblock" : maquina);
    // A file inside a folder of its own finds that folder made.
    const QString captura = locais.arquivo("Export/tela.png");
    QCOMPARE(captura, pasta + "Export/tela.png");
    QVERIFY(QFileInfo(QFileInfo(captura).path()).isDir());
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Nothing of an installed program's state is left in its folder.
    if (!besidePrograma)
        QCOMPARE(QDir(programa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 marca ? QStringList{LocaisEstado::kMarcaInstalacao} : QStringList{});
}

void tst_LocaisEstado::pastaDoUsuarioSoDele()
{
    QTemporaryDir raiz;
    QFile f(raiz.filePath(LocaisEstado::kMarcaInstalacao));
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QString usuario = raiz.filePath("xdg/telka-catalogo");
    LocaisEstado::defineLocaisInstalados(usuario, raiz.filePath("bloqueio"));
    QCOMPARE(LocaisEstado(raiz.path()).pastaUsuario(), usuario + "/");
    // History, e-mail address and error log are the user's alone.
    QCOMPARE(QFileInfo(usuario).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(tst_LocaisEstado)
#include "tst_locaisestado.moc"
