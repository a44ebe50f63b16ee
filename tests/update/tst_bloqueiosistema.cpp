// The maintenance and update locks: the decision on the marker files, and
// the real main window that a marker keeps from starting or closes while
// it runs.

#include "PacotesTeste.h"

#include "support/DialogRecorder.h"

#include "app/EstadoInicio.h"
#include "app/Excecoes.h"
#include "app/Globais.h"
#include "app/RotinasArquivos.h"
#include "app/StartupHooks.h"
#include "app/TfrmFinaliza.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "platform/SystemInfo.h"
#include "update/BloqueioSistema.h"
#include "update/ModuloAtualizacao.h"
#include "update/TfrmAtualizacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pacotesteste;

namespace {

// Day first; "12/13/2026 04:05:06" in carimbo_data is rejected by this order.
const QString kFormato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
const QString kAtualizando = QStringLiteral("O sistema está atualizando...");
const QString kTenteMaisTarde = QStringLiteral("O sistema está atualizando. Tente mais tarde...");
const QString kSeraFinalizado = QStringLiteral("O sistema será finalizado para atualização...");

// Writes now plus segundos to UPDATE.TXT; a negative value dates it back, so -300 gives a marker
// five minutes old.
void gravaUpdateTxt(const QString &pasta, qint64 segundos)
{
    GravarArquivoTexto(QDateTime::currentDateTime().addSecs(segundos).toString(kFormato),
                       pasta + QStringLiteral("UPDATE.TXT"));
}

// An installation and its main window, started as the program does.
struct Copia
{
    // modo: "interno" (conf.sis with linhasConf lines, the shared database
    // in rede/), "virtual" (local catalogue, Param.sis 1) or "local".
    explicit Copia(const QString &modo, int linhasConf = 3)
        : inst(std::make_unique<Instalacao>(QStringLiteral("http://127.0.0.1:9/"), 1))
    {
        // Clears the termination and closing-to-update flags a previous test may have left set.
        ReiniciaTerminoAplicacao();
        FechandoParaAtualizar() = false;
        // Reports 4 GiB free (4 << 30 = 4294967296 bytes) for the whole test; the destructor
        // removes the override.
        platform::SystemInfo::setFreeDiskBytesOverride(qint64(4) << 30);
        // rede/ is made in every mode, since manutencao() points into it.
        QDir().mkpath(inst->arquivo(QStringLiteral("rede")));
        if (modo == QLatin1String("interno")) {
            // linhasConf keeps the first lines: 1 names only the catalogue, 2 adds the shared
            // database, 3 adds an empty line.
            const QStringList linhas{inst->banco(), inst->arquivo(QStringLiteral("rede/telka.fdb")),
                                     QString()};
            GravarArquivoTexto(linhas.mid(0, linhasConf).join(QStringLiteral("\r\n")),
                               inst->arquivo(QStringLiteral("conf.sis")));
        }
        if (modo == QLatin1String("virtual"))
            GravarArquivoTexto(QStringLiteral("1"), inst->arquivo(QStringLiteral("Param.sis")));
    }
    // The window goes before the connections are closed; then the disk override and termination
    // state are reset for the next test.
    ~Copia()
    {
        principal.reset();
        dm.BancoImg->close();
        dm.Banco->close();
        platform::SystemInfo::setFreeDiskBytesOverride(std::nullopt);
        ReiniciaTerminoAplicacao();
    }
    QString manutencao() const { return inst->arquivo(QStringLiteral("rede/MANUTENCAO.TXT")); }
    // Builds the main window over dm and stops TimerAtu at once, so only the tests call the update
    // check.
    void inicia()
    {
        principal = std::make_unique<TfrmPrincipal>(&dm);
        principal->TimerAtu->stop();
    }
    // The closing screen is a child of the main window; null when the start or poll took no lock.
    TfrmFinaliza *tela() const { return principal->findChild<TfrmFinaliza *>(); }

    std::unique_ptr<Instalacao> inst;
    testsupport::DialogRecorder caixas;
    db::TDM dm;
    std::unique_ptr<TfrmPrincipal> principal;
};

} // namespace

// Each test builds its own installation or folder, so rows do not share marker files.
class tst_BloqueioSistema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void avalia_data();
    void avalia();
    void carimbo_data();
    void carimbo();
    void partida_data();
    void partida();
    void emExecucao_data();
    void emExecucao();
    void execucaoDaAtualizacao();
};

// Runs once: empty startup hooks and the update module installed for every test below.
void tst_BloqueioSistema::initTestCase()
{
    GanchosInicio() = StartupHooks();
    ModuloAtualizacao::Instala();
}

void tst_BloqueioSistema::avalia_data()
{
    QTest::addColumn<QString>("marcador"); // "manutencao" or "update"
    QTest::addColumn<int>("idade");        // seconds since UPDATE.TXT was written
    QTest::addColumn<QString>(
        "situacao"); // letters: v virtual, l local, a AtualizandoAqui, r CaminhoBancoRede
    QTest::addColumn<bool>("inicio");
    QTest::addColumn<int>("segundos"); // 0: no lock
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("marcadorFica");

    QTest::newRow("manutenção na partida") << "manutencao" << 0 << "r" << true << 3 << kAtualizando << true;
    QTest::newRow("manutenção em execução")
        << "manutencao" << 0 << "r" << false << 5 << kSeraFinalizado << true;
    // Without a network database path the maintenance marker locks nothing, and it is left in
    // place.
    QTest::newRow("manutenção sem banco da rede") << "manutencao" << 0 << "vl" << true << 0 << "" << true;
    QTest::newRow("UPDATE.TXT de 5 min na partida")
        << "update" << 300 << "vl" << true << 5 << kTenteMaisTarde << true;
    QTest::newRow("UPDATE.TXT de 5 min em execução")
        << "update" << 300 << "vl" << false << 5 << kSeraFinalizado << true;
    // Rows 300, -359, 360 and -360 show UPDATE.TXT locks while it is under six minutes from now in
    // either direction and is deleted from six minutes on.
    QTest::newRow("UPDATE.TXT 5:59 no futuro")
        << "update" << -359 << "vl" << true << 5 << kTenteMaisTarde << true;
    QTest::newRow("UPDATE.TXT de 6 min é apagado") << "update" << 360 << "vl" << true << 0 << "" << false;
    QTest::newRow("UPDATE.TXT 6 min no futuro é apagado")
        << "update" << -360 << "vl" << false << 0 << "" << false;
    // "a": the marker is this copy's own, so it neither locks nor is deleted.
    QTest::newRow("a cópia que o escreveu") << "update" << 10 << "vla" << false << 0 << "" << true;
    QTest::newRow("fora do modo virtual") << "update" << 10 << "l" << true << 0 << "" << true;
    QTest::newRow("banco interno") << "update" << 10 << "vr" << true << 0 << "" << true;
}

void tst_BloqueioSistema::avalia()
{
    QFETCH(QString, marcador);
    QFETCH(int, idade);
    QFETCH(QString, situacao);
    QFETCH(bool, inicio);
    QFETCH(int, segundos);
    QFETCH(QString, texto);
    QFETCH(bool, marcadorFica);
    QTemporaryDir dir;
    BloqueioSistema::Situacao s;
    s.pasta = dir.path() + QLatin1Char('/');
    s.modoVirtual = situacao.contains(QLatin1Char('v'));
    s.bancoLocal = situacao.contains(QLatin1Char('l'));
    s.atualizandoAqui = situacao.contains(QLatin1Char('a'));
    // Only the path is set; the database file itself is never created, just the rede folder.
    if (situacao.contains(QLatin1Char('r')))
        s.caminhoBancoRede = s.pasta + QStringLiteral("rede/Telka.Fdb");
    s.agora = QDateTime::currentDateTime();
    QDir().mkpath(s.pasta + QStringLiteral("rede"));
    const QString arquivo = marcador == QLatin1String("manutencao")
                                ? s.pasta + QStringLiteral("rede/MANUTENCAO.TXT")
                                : s.pasta + QStringLiteral("UPDATE.TXT");
    // MANUTENCAO.TXT is written empty: its presence is enough to lock.
    if (marcador == QLatin1String("manutencao"))
        GravarArquivoTexto({}, arquivo);
    else
        GravarArquivoTexto(s.agora.addSecs(-idade).toString(kFormato), arquivo);

    // inicio picks the start rules (kAtualizando, kTenteMaisTarde) or the running ones
    // (kSeraFinalizado).
    const BloqueioSistema::Bloqueio b = BloqueioSistema::Avalia(s, inicio);
    QCOMPARE(b.ativo, segundos > 0);
    QCOMPARE(b.segundos, segundos);
    QCOMPARE(b.texto, texto);
    // Stale UPDATE.TXT files are deleted by Avalia; every other case keeps the marker.
    QCOMPARE(QFile::exists(arquivo), marcadorFica);
}

void tst_BloqueioSistema::carimbo_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QDateTime>("esperado"); // invalid: conversion error
    const QDate dia(2026, 12, 13);
    QTest::newRow("completo") << "13/12/2026 04:05:06" << QDateTime(dia, QTime(4, 5, 6));
    QTest::newRow("sem segundos") << "13/12/2026 04:05" << QDateTime(dia, QTime(4, 5));
    QTest::newRow("só a data") << " 13/12/2026 " << QDateTime(dia, QTime(0, 0));
    // Empty, text, an impossible date and month-first order all throw instead of giving an invalid
    // time.
    QTest::newRow("vazio") << "" << QDateTime();
    QTest::newRow("texto") << "atualizando" << QDateTime();
    QTest::newRow("data impossível") << "31/02/2026 10:00:00" << QDateTime();
    QTest::newRow("formato americano") << "12/13/2026 04:05:06" << QDateTime();
}

void tst_BloqueioSistema::carimbo()
{
    QFETCH(QString, linha);
    QFETCH(QDateTime, esperado);
    if (esperado.isValid()) {
        QCOMPARE(BloqueioSistema::LeCarimbo(linha), esperado);
        return;
    }
    QVERIFY_THROWS_EXCEPTION(ErroConversao, BloqueioSistema::LeCarimbo(linha));
    // A lock that cannot be read is reported, not taken for no lock.
    QTemporaryDir dir;
    BloqueioSistema::Situacao s;
    s.pasta = dir.path() + QLatin1Char('/');
    // Virtual and local together are what make UPDATE.TXT count, as in the "vl" rows of avalia.
    s.modoVirtual = s.bancoLocal = true;
    s.agora = QDateTime::currentDateTime();
    GravarArquivoTexto(linha, s.pasta + QStringLiteral("UPDATE.TXT"));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, BloqueioSistema::Avalia(s, true));
    // A throw leaves the unreadable marker where it was.
    QVERIFY(QFile::exists(s.pasta + QStringLiteral("UPDATE.TXT")));
}

void tst_BloqueioSistema::partida_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("linhasConf");
    QTest::addColumn<QString>("marcador"); // "manutencao", "update:<age in s>", "update:lixo"
    QTest::addColumn<int>("segundos");     // the closing screen's; 0: the copy starts
    QTest::addColumn<QString>("texto");

    QTest::newRow("MANUTENCAO.TXT") << "interno" << 3 << "manutencao" << 3 << kAtualizando;
    QTest::newRow("conf.sis de uma linha: sem trava") << "interno" << 1 << "manutencao" << 0 << "";
    // The second line names the shared database: the maintenance lock holds.
    QTest::newRow("conf.sis de duas linhas: manutenção vale")
        << "interno" << 2 << "manutencao" << 3 << kAtualizando;
    QTest::newRow("UPDATE.TXT de 5 minutos") << "virtual" << 0 << "update:300" << 5 << kTenteMaisTarde;
    QTest::newRow("UPDATE.TXT de 6 minutos é apagado") << "virtual" << 0 << "update:360" << 0 << "";
    QTest::newRow("UPDATE.TXT sem modo virtual") << "local" << 0 << "update:10" << 0 << "";
}

void tst_BloqueioSistema::partida()
{
    QFETCH(QString, modo);
    QFETCH(int, linhasConf);
    QFETCH(QString, marcador);
    QFETCH(int, segundos);
    QFETCH(QString, texto);
    Copia c(modo, linhasConf);
    if (marcador == QLatin1String("manutencao"))
        GravarArquivoTexto(QStringLiteral("manutenção"), c.manutencao());
    else
        gravaUpdateTxt(c.inst->pasta(), -marcador.section(QLatin1Char(':'), 1).toInt());
    c.inicia();

    // Segundos 0: no closing screen, the program not ended, and the databases become ready within
    // 20 s.
    if (segundos == 0) {
        QVERIFY(!c.tela());
        QVERIFY(!AplicacaoTerminada());
        QVERIFY(QTest::qWaitFor([&c] { return c.principal->BancoPronto; }, 20000));
        // The stale marker is gone, the fresh one of the local mode stays.
        QCOMPARE(QFile::exists(c.inst->arquivo(QStringLiteral("UPDATE.TXT"))),
                 marcador == QLatin1String("update:10"));
        // No network program: the network check stopped without a word.
        QVERIFY(!c.principal->TimerAtuRede->isActive());
        // Neither the removed marker nor the stopped network check shows a message box.
        QVERIFY(c.caixas.boxes().isEmpty());
        return;
    }
    TfrmFinaliza *tela = c.tela();
    QVERIFY(tela);
    QCOMPARE(tela->lblStatus->text(), texto);
    QCOMPARE(tela->Segundos(), segundos);
    // The start stopped before the databases.
    QVERIFY(!c.principal->TimerBanco->isActive());
    QVERIFY(!c.dm.Banco->isConnected());
    // The screen counts down and ends the program; for 3 s the wait allows 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), (segundos + 2) * 1000);
}

void tst_BloqueioSistema::emExecucao_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("marcador"); // "manutencao", "update", "proprio" (this copy's), "lixo"
    QTest::addColumn<bool>("fecha");

    QTest::newRow("MANUTENCAO.TXT fecha em até 5 s") << "interno"
                                                     << "manutencao" << true;
    QTest::newRow("UPDATE.TXT de outra cópia") << "virtual"
                                               << "update" << true;
    QTest::newRow("UPDATE.TXT desta cópia") << "virtual"
                                            << "proprio" << false;
    QTest::newRow("UPDATE.TXT ilegível vai ao tratamento de erros") << "virtual"
                                                                    << "lixo" << false;
}

void tst_BloqueioSistema::emExecucao()
{
    QFETCH(QString, modo);
    QFETCH(QString, marcador);
    QFETCH(bool, fecha);
    Copia c(modo);
    c.inicia();
    QVERIFY(QTest::qWaitFor([&c] { return c.principal->BancoPronto; }, 20000));
    // Showing the window starts TimerSair, the 5 s poll for markers.
    c.principal->show();
    QVERIFY(c.principal->TimerSair->isActive());
    // The marker appears just after a tick, the worst case.
    QSignalSpy tique(c.principal->TimerSair, &QTimer::timeout);
    // Waiting one tick puts the marker just after a poll, so the close must come at the next one.
    QVERIFY(tique.wait(6000));
    QElapsedTimer relogio;
    relogio.start();
    if (marcador == QLatin1String("manutencao"))
        GravarArquivoTexto({}, c.manutencao());
    else if (marcador == QLatin1String("lixo"))
        GravarArquivoTexto(QStringLiteral("agora"), c.inst->arquivo(QStringLiteral("UPDATE.TXT")));
    else
        gravaUpdateTxt(c.inst->pasta(), 0);
    // Set before control returns to the event loop, so the next poll already sees it.
    c.principal->AtualizandoAqui = marcador == QLatin1String("proprio");

    if (!fecha) {
        // The next poll saw the marker and let the copy run.
        QVERIFY(tique.wait(6000));
        QVERIFY(!c.tela());
        QVERIFY(c.principal->TimerSair->isActive());
        QVERIFY(!AplicacaoTerminada());
        // The unreadable UPDATE.TXT reaches the error handling as one box that quotes its text,
        // and the copy keeps running.
        if (marcador == QLatin1String("lixo")) {
            QCOMPARE(c.caixas.boxes().size(), 1);
            QVERIFY2(c.caixas.boxes().first().text.contains(QStringLiteral("agora")),
                     qPrintable(c.caixas.boxes().first().text));
        } else {
            QVERIFY(c.caixas.boxes().isEmpty());
        }
        return;
    }
    // The very next poll closes the copy; polls come every 5 s (a coarse
    // timer may fire up to 5% late, and the screen takes a moment to come up).
    QVERIFY(tique.wait(6000));
    QVERIFY(c.tela());
    QCOMPARE(c.principal->TimerSair->interval(), 5000);
    // 5000 ms plus 5% (250 ms) leaves 350 ms for the screen to appear.
    QVERIFY2(relogio.elapsed() <= 5600, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(c.tela()->lblStatus->text(), kSeraFinalizado);
    QCOMPARE(c.tela()->Segundos(), 5);
    // The poll stops once the closing screen is up.
    QVERIFY(!c.principal->TimerSair->isActive());
    // The screen's 5 s countdown plus 2 s of margin.
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), 7000);
}

void tst_BloqueioSistema::execucaoDaAtualizacao()
{
    // Another copy is updating: a run of this copy's update closes it
    // instead of checking the version.
    Copia c(QStringLiteral("virtual"));
    c.inicia();
    QVERIFY(QTest::qWaitFor([&c] { return c.principal->BancoPronto; }, 20000));
    // A marker 30 s old from another copy, well inside the six-minute window.
    gravaUpdateTxt(c.inst->pasta(), -30);
    auto *janela = c.principal->findChild<TfrmAtualizacao *>();
    QVERIFY(janela);
    // Called directly because inicia stopped TimerAtu.
    janela->TimerAtuTimer();
    QVERIFY(c.tela());
    QCOMPARE(c.tela()->lblStatus->text(), kSeraFinalizado);
    // No update ran: the window is not busy, its log is empty and no VERSAO.TXT was fetched.
    QVERIFY(!janela->EmAndamento);
    QVERIFY(janela->mLog->toPlainText().isEmpty());
    QVERIFY(!QFile::exists(c.inst->arquivo(QStringLiteral("VERSAO.TXT"))));
    QTRY_VERIFY_WITH_TIMEOUT(AplicacaoTerminada(), 7000);
}

// QTEST_MAIN rather than the GUI-less form, since the main window and closing screen are widgets.
QTEST_MAIN(tst_BloqueioSistema)
#include "tst_bloqueiosistema.moc"
