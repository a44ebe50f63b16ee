// Fault tests on real processes: a program that saves the favourites list
// and a settings file the way the catalogue does is killed (SIGKILL) at
// chosen points of a save and at random moments, and run as two copies
// adding and reordering at once with the lock contended. Afterwards every
// file must read in full, hold no torn or lost row, and leave no temporary
// file behind once a copy has saved again.

#include "app/LocalTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Resultado
{
    bool valido = false;
    QList<int> chaves; // in the list's order
    QSet<qlonglong> indices;
};

Resultado le(const QString &arquivo)
{
    Resultado r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    LocalTable t;
    t.setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t.setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    QVector<db::FieldDef> campos;
    QVector<QVariantList> linhas;
    r.valido = t.parse(f.readAll(), campos, linhas);
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[7].toLongLong() < b[7].toLongLong();
    });
    for (const QVariantList &l : std::as_const(linhas)) {
        r.chaves << l[4].toInt();
        r.indices.insert(l[7].toLongLong());
    }
    return r;
}

QStringList temporarios(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    QStringList r;
    for (const QString &nome : info.dir().entryList({info.fileName() + ".*"}, QDir::Files)) {
        if (!nome.endsWith(".lock"))
            r << nome;
    }
    return r;
}

QList<int> ordenadas(QList<int> chaves)
{
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}

QList<int> faixa(int primeira, int n)
{
    QList<int> r;
    for (int i = 0; i < n; ++i)
        r << primeira + i;
    return r;
}

} // namespace

class tst_Faltas : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mataAoGravarLista_data();
    void mataAoGravarLista();
    void mataAoGravarConfiguracao_data();
    void mataAoGravarConfiguracao();
    void mataEmMomentoQualquer();
    void duasCopiasAdicionam();
    void reordenacaoDeOutraCopia();
    void duasCopiasReordenamEAdicionam();
    void travaOcupadaFicaPendente();
    void travaVaziaDeCopiaMorta();

private:
    QProcess *inicia(const QStringList &passos, const QStringList &ambiente = {});
    int executa(const QStringList &passos, const QStringList &ambiente = {});
    // Both copies end well and leave a whole list.
    void aguardaAmbos(QProcess *a, QProcess *b, Resultado &r);
    QString lista() const { return m_dir->filePath("tFav.txt"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processos;
};

void tst_Faltas::init()
{
    m_processos.clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

QProcess *tst_Faltas::inicia(const QStringList &passos, const QStringList &ambiente)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &a : ambiente)
        env.insert(a.section('=', 0, 0), a.section('=', 1));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(FALTAS_LISTA, QStringList{lista()} + passos);
    p->waitForStarted();
    m_processos.push_back(std::move(p));
    return m_processos.back().get();
}

int tst_Faltas::executa(const QStringList &passos, const QStringList &ambiente)
{
    QProcess *p = inicia(passos, ambiente);
    if (!p->waitForFinished(120000))
        return -1;
    return p->exitStatus() == QProcess::CrashExit ? -9 : p->exitCode();
}

void tst_Faltas::aguardaAmbos(QProcess *a, QProcess *b, Resultado &r)
{
    QVERIFY(a->waitForFinished(120000) && b->waitForFinished(120000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);
    r = le(lista());
    QVERIFY(r.valido);
}

void tst_Faltas::mataAoGravarLista_data()
{
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<int>("vez");
    // Killed at the n-th save of three: with the lock held, with the new
    // content in the temporary file, and just after the rename.
    for (const char *ponto : {"travado", "temporario", "renomeado"}) {
        for (int vez = 1; vez <= 3; ++vez)
            QTest::addRow("%s, save %d", ponto, vez) << QString(ponto) << vez;
    }
}

void tst_Faltas::mataAoGravarLista()
{
    QFETCH(QString, ponto);
    QFETCH(int, vez);
    QCOMPARE(executa({"adiciona", "5", "100"}), 0);
    QCOMPARE(
        executa({"adiciona", "3", "200"}, {"CATALOGO_TESTE_MATA_EM=" + ponto + ":" + QString::number(vez)}),
        -9);
    const int gravadas = vez - 1 + (ponto == "renomeado" ? 1 : 0);
    Resultado r = le(lista());
    QVERIFY(r.valido);
    QCOMPARE(r.chaves, faixa(100, 5) + faixa(200, gravadas));

    // What a save killed before its rename may leave on a file system
    // without unnamed temporary files.
    QFile orfao(lista() + ".Ab12Cd");
    QVERIFY(orfao.open(QIODevice::WriteOnly));
    orfao.write(QByteArray(340 * 1024, 'x'));
    orfao.close();
    // The next copy takes over the dead copy's lock at once, saves, and
    // clears what the killed save left.
    QElapsedTimer tempo;
    tempo.start();
    QCOMPARE(executa({"abre"}, {"CATALOGO_ESPERA_TRAVA_MS=5000"}), 0);
    QVERIFY(tempo.elapsed() < 4000);
    QCOMPARE(temporarios(lista()), QStringList());
    r = le(lista());
    QVERIFY(r.valido);
    QCOMPARE(r.chaves.size(), 5 + gravadas);
}

void tst_Faltas::mataAoGravarConfiguracao_data()
{
    QTest::addColumn<QString>("ponto");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("temporario") << "temporario" << QByteArray("_ING\r\n");
    QTest::newRow("renomeado") << "renomeado" << QByteArray("_ESP\r\n");
}

void tst_Faltas::mataAoGravarConfiguracao()
{
    QFETCH(QString, ponto);
    QFETCH(QByteArray, esperado);
    QCOMPARE(executa({"lang", "_ING"}), 0);
    QCOMPARE(executa({"lang", "_ESP"}, {"CATALOGO_TESTE_MATA_EM=" + ponto}), -9);
    QFile f(m_dir->filePath("lang.sis"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), esperado);
}

void tst_Faltas::mataEmMomentoQualquer()
{
    // Killed by the clock in the middle of a run of saves: the file always
    // reads, and holds a prefix of the rows added, none torn.
    QCOMPARE(executa({"adiciona", "3", "1"}), 0);
    int chave = 1000;
    int total = 3;
    for (int run = 0; run < 6; ++run) {
        QProcess *p = inicia({"adiciona", "400", QString::number(chave)});
        QTest::qWait(150 + QRandomGenerator::global()->bounded(400));
        p->kill();
        p->waitForFinished(10000);
        const Resultado r = le(lista());
        QVERIFY2(r.valido, qPrintable(QString("run %1").arg(run)));
        QVERIFY(r.chaves.size() >= total);
        const int novas = int(r.chaves.size()) - total;
        QCOMPARE(r.chaves, le(lista()).chaves.mid(0, total) + faixa(chave, novas));
        total = int(r.chaves.size());
        chave += 1000;
    }
    QCOMPARE(executa({"abre"}, {"CATALOGO_ESPERA_TRAVA_MS=5000"}), 0);
    QCOMPARE(temporarios(lista()), QStringList());
}

void tst_Faltas::duasCopiasAdicionam()
{
    // Each save holds the lock a while, so that the two copies wait for
    // each other on nearly every save.
    const QStringList lento{"CATALOGO_TESTE_PAUSA_EM=travado:10"};
    for (int run = 0; run < 2; ++run) {
        init();
        QCOMPARE(executa({"adiciona", "5", "1"}), 0);
        Resultado r;
        aguardaAmbos(inicia({"adiciona", "150", "1000"}, lento), inicia({"adiciona", "150", "5000"}, lento),
                     r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ordenadas(r.chaves), faixa(1, 5) + faixa(1000, 150) + faixa(5000, 150));
        QCOMPARE(r.indices.size(), r.chaves.size());
    }
}

void tst_Faltas::reordenacaoDeOutraCopia()
{
    // B reads the list, A moves a favourite up, then B adds one: B's save
    // keeps A's order for the rows B left as they were.
    QCOMPARE(executa({"adiciona", "5", "1"}), 0);
    const QString bPronto = m_dir->filePath("b.pronto");
    const QString aFeito = m_dir->filePath("a.feito");
    QProcess *b = inicia({"sinaliza", bPronto, "aguarda", aFeito, "adiciona", "1", "6"});
    Resultado r;
    aguardaAmbos(inicia({"aguarda", bPronto, "sobe", "3", "sinaliza", aFeito}), b, r);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.chaves, QList<int>({1, 3, 2, 4, 5, 6}));
}

void tst_Faltas::duasCopiasReordenamEAdicionam()
{
    QCOMPARE(executa({"adiciona", "20", "1"}), 0);
    QStringList subidas;
    for (int i = 0; i < 40; ++i)
        subidas << "sobe" << QString::number(2 + QRandomGenerator::global()->bounded(19));
    const QStringList lento{"CATALOGO_TESTE_PAUSA_EM=travado:10"};
    Resultado r;
    aguardaAmbos(inicia(subidas, lento), inicia({"adiciona", "60", "1000"}, lento), r);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ordenadas(r.chaves), faixa(1, 20) + faixa(1000, 60));
    QCOMPARE(r.indices.size(), r.chaves.size());
    // B only appended: its rows stay at the end, in the order it added them.
    QCOMPARE(r.chaves.mid(20), faixa(1000, 60));
}

void tst_Faltas::travaOcupadaFicaPendente()
{
    QCOMPARE(executa({"adiciona", "2", "1"}), 0);
    QLockFile trava(lista() + ".lock");
    QVERIFY(trava.tryLock(0));
    QProcess *p = inicia({"adiciona", "1", "77"}, {"CATALOGO_ESPERA_TRAVA_MS=300"});
    QTRY_VERIFY_WITH_TIMEOUT(p->canReadLine(), 10000);
    QCOMPARE(p->readLine().trimmed(), QByteArray("pendente"));
    // Without the lock nothing is written, however long it takes.
    QTest::qWait(800);
    QCOMPARE(le(lista()).chaves, QList<int>({1, 2}));
    QCOMPARE(p->state(), QProcess::Running);
    trava.unlock();
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(le(lista()).chaves, QList<int>({1, 2, 77}));
}

void tst_Faltas::travaVaziaDeCopiaMorta()
{
    // A copy killed right after making the lock file, before writing its
    // name in it: the empty file must not block every later save.
    QCOMPARE(executa({"adiciona", "2", "1"}), 0);
    QFile trava(lista() + ".lock");
    QVERIFY(trava.open(QIODevice::WriteOnly));
    QVERIFY(trava.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime));
    trava.close();
    QCOMPARE(executa({"adiciona", "1", "77"}, {"CATALOGO_ESPERA_TRAVA_MS=5000"}), 0);
    QCOMPARE(le(lista()).chaves, QList<int>({1, 2, 77}));
}

QTEST_GUILESS_MAIN(tst_Faltas)
#include "tst_faltas.moc"
