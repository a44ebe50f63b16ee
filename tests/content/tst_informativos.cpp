// The bulletins page over the real catalogue engine: the read list Info.dll
// from a first run to every bulletin opened, the language's bulletins, the
// part-number search, a damaged list, empty documents, the count of the
// menu button, and two copies of the program sharing one folder.

#include "ProgramaConteudo.h"

#include "app/Globais.h"
#include "app/MainFrame.h"
#include "content/Informativos.h"
#include "content/InformativosLidos.h"
#include "db/Dataset.h"
#include "db/DatasetRoutines.h"
#include "db/TDM.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Bulletins de..ate with a Portuguese text and document; the Spanish text
// only when espanhol says so for the key.
void insereInformativos(ProgramaConteudo &p, int de, int ate, const std::function<bool(int)> &espanhol = {},
                        bool comPdf = true)
{
    for (int k = de; k <= ate; ++k) {
        const bool esp = espanhol && espanhol(k);
        p.executa(
            QStringLiteral("INSERT INTO INFORMATIVO (CHAVE, NUMERO, DESCRICAO, DESCRICAO_ESP, DATA, PDF) "
                           "VALUES (:P1, :P2, :P3, :P4, :P5, :P6)"),
            {k, QStringLiteral("IT-%1/2026").arg(k, 3, 10, QLatin1Char('0')),
             QStringLiteral("Informativo %1").arg(k),
             esp ? QVariant(QStringLiteral("Boletín %1").arg(k)) : QVariant(), QDate(2026, 1, 1),
             comPdf ? QVariant(QByteArray("%PDF-1.4\n%") + QByteArray::number(k)) : QVariant()});
    }
}

// The same as statements for a catalogue not yet opened.
QStringList insercoes(int de, int ate)
{
    QStringList sql;
    for (int k = de; k <= ate; ++k)
        sql << QStringLiteral("INSERT INTO INFORMATIVO (CHAVE, NUMERO, DESCRICAO, PDF) VALUES "
                              "(%1, 'IT-%1', 'Informativo %1', 'pdf')")
                   .arg(k);
    return sql;
}

QList<int> chaves(db::Dataset *d)
{
    QList<int> out;
    for (int i = 0; i < d->recordCount(); ++i)
        out << d->valueAt(i, d->fieldIndex(QStringLiteral("CHAVE"))).toInt();
    return out;
}

QList<int> faixa(int de, int ate)
{
    QList<int> out;
    for (int k = de; k <= ate; ++k)
        out << k;
    return out;
}

// Double-clicks the row of the grid that holds the key.
void duploClique(QTableView *grade, db::Dataset *dados, int chave)
{
    const int linha = chaves(dados).indexOf(chave);
    QVERIFY(linha >= 0);
    const QRect r = grade->visualRect(grade->model()->index(linha, 1));
    // An item view takes a double-click only after the press of a click.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TstInformativos : public QObject
{
    Q_OBJECT
private slots:
    void mescla_data();
    void mescla();
    void primeiraExecucao();
    void abrirNaoLidoEAteOFim();
    void espanhol();
    void pesquisa_data();
    void pesquisa();
    void arquivoDanificado();
    void abreDaVista();
    void documentoVazio();
    void contaBotaoUmaVez();
    void duasCopias();
};

void TstInformativos::mescla_data()
{
    QTest::addColumn<QStringList>("nossas");
    QTest::addColumn<QStringList>("deles");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("other copy missing")
        << QStringList{"50", "53"} << QStringList{} << QStringList{"50", "53"};
    QTest::newRow("both opened one") << QStringList{"50", "52"} << QStringList{"50", "53"}
                                     << QStringList{"50", "52", "53"};
    QTest::newRow("same keys once") << QStringList{"50", "52", "53"} << QStringList{"50", "53", "52"}
                                    << QStringList{"50", "52", "53"};
    QTest::newRow("rebuilt file has a newer key")
        << QStringList{"50", "51"} << QStringList{"53"} << QStringList{"53", "51"};
    QTest::newRow("damaged other copy")
        << QStringList{"50"} << QStringList{"0", "52"} << QStringList{"50", "52"};
    QTest::newRow("their keys already read")
        << QStringList{"53"} << QStringList{"50", "51", "54"} << QStringList{"53", "54"};
}

void TstInformativos::mescla()
{
    QFETCH(QStringList, nossas);
    QFETCH(QStringList, deles);
    QFETCH(QStringList, esperado);
    QCOMPARE(InformativosLidos::Mescla(nossas, deles), esperado);
}

void TstInformativos::primeiraExecucao()
{
    QTemporaryDir dir;
    const QString pasta = ProgramaConteudo::NovaPasta(dir);
    ProgramaConteudo::ExecutaNoBanco(pasta, insercoes(2, 50));
    ProgramaConteudo p({}, pasta);
    // Everything published counts as read; the file holds the newest key.
    QCOMPARE(p.infoDll(), QStringLiteral("50\r\n"));
    QVERIFY(p.info->tInfo->isEmpty());
    QCOMPARE(chaves(p.info->tInfoLidos), faixa(1, 50));
    QVERIFY(p.janela->Moldura->Notify->isHidden());
}

void TstInformativos::abrirNaoLidoEAteOFim()
{
    ProgramaConteudo p({}, {}, QStringLiteral("50\r\n"));
    insereInformativos(p, 2, 53);
    p.info->btnInformativosClick();
    QCOMPARE(chaves(p.info->tInfo), (QList<int>{51, 52, 53}));
    QCOMPARE(p.janela->Moldura->Notify->text(), QStringLiteral("3"));

    duploClique(p.info->gridInfo, p.info->tInfo, 53);
    QCOMPARE(p.infoDll(), QStringLiteral("50\r\n53\r\n"));
    QCOMPARE(chaves(p.info->tInfo), (QList<int>{51, 52}));
    QVERIFY(chaves(p.info->tInfoLidos).contains(53));
    // The document went to the viewer from the program's private folder.
    QCOMPARE(p.shell.calls().size(), 1);
    const QString arquivo = p.shell.calls().first().section(QLatin1Char(' '), 1);
    QVERIFY(arquivo.endsWith(QLatin1String(".pdf")));
    QFile pdf(arquivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.readAll(), QByteArray("%PDF-1.4\n%53"));
    QCOMPARE(QFileInfo(QFileInfo(arquivo).path()).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions());

    // A read bulletin opens again without changing the lists.
    p.shell.clear();
    duploClique(p.info->gridInfoLidos, p.info->tInfoLidos, 53);
    QCOMPARE(p.shell.calls().size(), 1);
    QCOMPARE(p.infoDll(), QStringLiteral("50\r\n53\r\n"));

    // The last unread ones: the list empties and the file goes; the next
    // refresh makes it again, and nothing comes back as unread.
    duploClique(p.info->gridInfo, p.info->tInfo, 51);
    p.info->tInfo->locate(QStringLiteral("CHAVE"), 52);
    p.info->gridInfoDblClick();
    QVERIFY(p.info->tInfo->isEmpty());
    QVERIFY(!QFile::exists(p.pasta + QStringLiteral("Info.dll")));
    QVERIFY(p.janela->Moldura->Notify->isHidden());
    p.info->AtualizaInformativos();
    QCOMPARE(p.infoDll(), QStringLiteral("53\r\n"));
    QVERIFY(p.info->tInfo->isEmpty());
    QCOMPARE(chaves(p.info->tInfoLidos), faixa(1, 53));

    // An empty list ignores a double-click.
    p.shell.clear();
    p.info->gridInfoDblClick();
    QTest::mouseDClick(p.info->gridInfo->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(p.shell.calls().isEmpty());
}

void TstInformativos::espanhol()
{
    QTemporaryDir dir;
    const QString pasta = ProgramaConteudo::NovaPasta(dir);
    ProgramaConteudo::ExecutaNoBanco(pasta, [] {
        QStringList sql;
        for (int k = 2; k <= 9; ++k)
            sql << QStringLiteral("INSERT INTO INFORMATIVO (CHAVE, NUMERO, DESCRICAO, DESCRICAO_ESP) VALUES "
                                  "(%1, 'IT-%1', 'Informativo %1', %2)")
                       .arg(k)
                       .arg(k % 2 ? QStringLiteral("'Boletín %1'").arg(k) : QStringLiteral("NULL"));
        return sql;
    }());
    ProgramaConteudo p(QStringLiteral("_ESP"), pasta);
    // The newest Spanish bulletin is 9: all Spanish ones count as read.
    QCOMPARE(p.infoDll(), QStringLiteral("9\r\n"));
    QVERIFY(p.info->tInfo->isEmpty());
    QCOMPARE(chaves(p.info->tInfoLidos), (QList<int>{1, 3, 5, 7, 9}));
    QCOMPARE(p.info->tInfoLidos->valueAt(1, p.info->tInfoLidos->fieldIndex(QStringLiteral("DESCRICAO")))
                 .toString(),
             QStringLiteral("Boletín 3"));
}

void TstInformativos::pesquisa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("achados");
    // Part 1 is 4613180010 (bulletin 1), part 2 4721950030 and kit 1
    // II15770 (bulletin 2); bulletin 3 concerns nothing.
    QTest::newRow("blank between digit groups") << QStringLiteral("4613 0010") << QList<int>{1};
    QTest::newRow("groups out of order") << QStringLiteral("0010 4613") << QList<int>{};
    QTest::newRow("apostrophe ignored") << QStringLiteral("4613'18") << QList<int>{1};
    QTest::newRow("kit number") << QStringLiteral("15770") << QList<int>{2};
    QTest::newRow("shared digits") << QStringLiteral("0") << QList<int>{1, 2};
    QTest::newRow("nothing") << QStringLiteral("99999") << QList<int>{};
}

void TstInformativos::pesquisa()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, achados);
    ProgramaConteudo p({}, {}, QStringLiteral("1\r\n"));
    insereInformativos(p, 2, 3);
    p.executa(QStringLiteral("INSERT INTO INFO_PECAS_REPAROS (CHAVE_INFORMATIVO, CHAVE_PECA, CHAVE_REPARO) "
                             "VALUES (2, 2, NULL)"));
    p.executa(QStringLiteral("INSERT INTO INFO_PECAS_REPAROS (CHAVE_INFORMATIVO, CHAVE_PECA, CHAVE_REPARO) "
                             "VALUES (2, NULL, 1)"));
    p.info->btnInformativosClick();
    QCOMPARE(chaves(p.info->tInfo), (QList<int>{2, 3}));
    p.dialogos.clear();

    p.info->edtInfoPesq->setText(texto);
    QTest::keyClick(p.info->edtInfoPesq, Qt::Key_Return);
    QList<int> todos;
    for (int k : chaves(p.info->tInfo) + chaves(p.info->tInfoLidos))
        todos << k;
    std::sort(todos.begin(), todos.end());
    if (achados.isEmpty()) {
        // The message, and both lists as they were.
        QCOMPARE(p.dialogos.boxes().size(), 1);
        QCOMPARE(p.dialogos.boxes().first().text, QStringLiteral("Nenhum informativo encontrado."));
        QCOMPARE(p.dialogos.boxes().first().caption, QStringLiteral("Aviso"));
        QCOMPARE(todos, (QList<int>{1, 2, 3}));
        QVERIFY(p.info->FCondicaoPesquisa.isEmpty());
        return;
    }
    QVERIFY(p.dialogos.boxes().isEmpty());
    QCOMPARE(todos, achados);
    // Emptying the box shows everything again.
    p.info->edtInfoPesq->clear();
    QCOMPARE(chaves(p.info->tInfo), (QList<int>{2, 3}));
    QCOMPARE(chaves(p.info->tInfoLidos), (QList<int>{1}));
}

void TstInformativos::arquivoDanificado()
{
    QTemporaryDir dir;
    const QString pasta = ProgramaConteudo::NovaPasta(dir);
    ProgramaConteudo::ExecutaNoBanco(pasta, insercoes(2, 5));
    ProgramaConteudo p({}, pasta, QStringLiteral("abc\r\n3\r\nlixo\r\n"));
    // Reported once and made again as on a new installation.
    QCOMPARE(p.dialogos.boxes().size(), 1);
    QCOMPARE(p.dialogos.boxes().first().kind, platform::DialogKind::Warning);
    QCOMPARE(p.infoDll(), QStringLiteral("5\r\n"));
    QVERIFY(p.info->tInfo->isEmpty());
    QCOMPARE(chaves(p.info->tInfoLidos), faixa(1, 5));
    // Damaged again (an empty file) later in the run: no second message,
    // and the refreshes go on.
    p.gravaInfoDll(QStringLiteral("\r\n"));
    p.info->AtualizaInformativos();
    QCOMPARE(p.dialogos.boxes().size(), 1);
    QCOMPARE(p.infoDll(), QStringLiteral("5\r\n"));
    QCOMPARE(chaves(p.info->tInfoLidos), faixa(1, 5));
}

// A product view's bulletin: marked read only while there are unread ones.
void TstInformativos::abreDaVista()
{
    ProgramaConteudo p({}, {}, QStringLiteral("1\r\n"));
    insereInformativos(p, 2, 3);
    p.info->AtualizaInformativos();
    p.info->AbreInformativoProduto(3);
    QCOMPARE(p.infoDll(), QStringLiteral("1\r\n3\r\n"));
    QCOMPARE(chaves(p.info->tInfo), QList<int>{2});
    p.info->AbreInformativoProduto(2);
    QVERIFY(p.info->tInfo->isEmpty());
    // Nothing unread: the document opens and the list stays as it is.
    const QString antes = p.infoDll();
    p.info->AbreInformativoProduto(1);
    QCOMPARE(p.infoDll(), antes);
    QCOMPARE(p.shell.calls().size(), 3);
}

void TstInformativos::documentoVazio()
{
    ProgramaConteudo p({}, {}, QStringLiteral("1\r\n"));
    insereInformativos(p, 2, 2, {}, false);
    p.info->btnInformativosClick();
    p.dialogos.clear();
    p.info->tInfo->locate(QStringLiteral("CHAVE"), 2);
    p.info->gridInfoDblClick();
    QVERIFY(p.shell.calls().isEmpty());
    QCOMPARE(p.dialogos.boxes().size(), 1);
    QCOMPARE(p.dialogos.boxes().first().text, QStringLiteral("Não existe documento para este idioma."));
    // Still marked read: the user saw the bulletin's entry.
    QVERIFY(p.info->tInfo->isEmpty());
}

void TstInformativos::contaBotaoUmaVez()
{
    ProgramaConteudo p;
    MainFrame *m = p.janela->Moldura;
    auto cliques = [&p](int opcao) {
        return db::ExecutaConsulta(
                   p.dm.qAux, QStringLiteral("SELECT SUM(CLICKS) N FROM CLICKS WHERE OPCAO = %1").arg(opcao),
                   QStringLiteral("N"))
            .toInt();
    };
    // A second press while the page's tab shows does not count.
    for (QPushButton *b : {m->btnInformativos, m->btnSobre, m->btnAjuda}) {
        b->click();
        b->click();
    }
    QCOMPARE(cliques(1), 1);
    QCOMPARE(cliques(2), 1);
    QCOMPARE(cliques(3), 1);
    // Closed and opened again: counted again.
    p.info->tabInfoClose();
    m->btnInformativos->click();
    QCOMPARE(cliques(1), 2);
    QCOMPARE(m->pagPrincipal->currentWidget(), p.info->tabInfo);
}

// Two copies of the program in one folder: each opens a different unread
// bulletin at the same moment, and both marks stay in Info.dll.
void TstInformativos::duasCopias()
{
    QTemporaryDir dir;
    const QString pasta = ProgramaConteudo::NovaPasta(dir);
    ProgramaConteudo::ExecutaNoBanco(pasta, insercoes(2, 5));
    {
        QFile f(pasta + QStringLiteral("Info.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\r\n");
    }
    QProcess a, b;
    for (auto [copia, chave] : {std::pair{&a, 3}, std::pair{&b, 4}}) {
        copia->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copia->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--copia"), pasta, QString::number(chave)});
        QVERIFY(copia->waitForStarted());
    }
    auto linha = [](QProcess &p) -> QByteArray {
        QElapsedTimer espera;
        espera.start();
        while (!p.canReadLine() && espera.elapsed() < 120000) {
            if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
                break;
        }
        return p.readLine().trimmed();
    };
    // Both have read the list before either writes.
    QCOMPARE(linha(a), QByteArray("pronto"));
    QCOMPARE(linha(b), QByteArray("pronto"));
    a.write("vai\n");
    b.write("vai\n");
    QCOMPARE(linha(a), QByteArray("ok"));
    QCOMPARE(linha(b), QByteArray("ok"));
    QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    QFile f(pasta + QStringLiteral("Info.dll"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(linhas.value(0), QStringLiteral("1"));
    linhas.removeFirst();
    linhas.sort();
    QCOMPARE(linhas, (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
}

namespace {

// One copy of the program for duasCopias: starts in the folder, says
// "pronto", waits for a line, opens the unread bulletin and says "ok".
int copia(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    const int chave = QByteArray(argv[3]).toInt();
    ProgramaConteudo p({}, pasta);
    if (!p.janela->BancoPronto || !p.info->tInfo->locate(QStringLiteral("CHAVE"), chave)) {
        qWarning("copy: not started, or bulletin %d not unread", chave);
        return 1;
    }
    QFile saida;
    // The descriptor itself: a C stream would hold the line in its buffer.
    saida.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    saida.write("pronto\n");
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    entrada.readLine();
    p.info->gridInfoDblClick();
    saida.write(p.shell.calls().size() == 1 ? "ok\n" : "falhou\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--copia") == 0)
        return copia(argc, argv);
    QApplication app(argc, argv);
    TstInformativos t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_informativos.moc"
