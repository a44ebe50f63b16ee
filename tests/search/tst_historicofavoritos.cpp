// History and favourites: recording openings, the lists in the search grid,
// the star, and the files written on every change and merged between copies
// that share the program folder.

#include "Composicao.h"

#include "app/LocalTable.h"
#include "db/Dataset.h"
#include "search/AreaAbas.h"
#include "search/BuscaRapida.h"
#include "search/HistoricoFavoritos.h"
#include "search/ResultadoBusca.h"
#include "support/ArquivosTeste.h"
#include "support/DiscoPequeno.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// The file's rows as another program would read them now: (ORDEM, CHAVE).
QList<QPair<int, int>> arquivo(const QString &caminho)
{
    LocalTable t;
    t.setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t.setIndexFieldName(QStringLiteral("IND_FAV_HIST"));
    t.setFileName(caminho);
    t.open();
    QList<QPair<int, int>> r;
    for (t.first(); !t.eof(); t.next())
        r << qMakePair(t.fieldByName("ORDEM").asInteger(), t.fieldByName("CHAVE").asInteger());
    t.setFileName(QString());
    return r;
}

void veiculos(Composicao &c, int n)
{
    for (int i = 0; i < n; ++i)
        c.executa("INSERT INTO VEICULO (CHAVE, DESCRICAO, MERCADO_ABR, MERCADO_ALA) VALUES (:P1, :P2, 'SIM', "
                  "'SIM')",
                  {100 + i, QStringLiteral("FROTA %1").arg(i, 2, 10, QLatin1Char('0'))});
}

// Opens row i of the current search results.
void abreLinha(Composicao &c, int i)
{
    c.busca->gridBusca->selectRow(i);
    c.busca->gridBuscaDblClickCell();
}

} // namespace

class tst_HistoricoFavoritos : public QObject
{
    Q_OBJECT

private slots:
    void historico()
    {
        testsupport::TestDatabases dbs;
        QTemporaryDir pasta;
        const QString dir = pasta.path() + QLatin1Char('/');
        {
            Composicao c({}, dir, &dbs);
            veiculos(c, 25);
            c.digita(QStringLiteral("frota"));
            QCOMPARE(c.busca->tResultado->recordCount(), 25);
            for (int i = 0; i < 25; ++i)
                abreLinha(c, i);
            QCOMPARE(c.tHist->recordCount(), 25);
            c.tHist->first();
            QCOMPARE(c.tHist->fieldByName("CHAVE").asInteger(), 124);
            QCOMPARE(c.tHist->fieldByName("INFO2").asString(), QStringLiteral("."));
            QCOMPARE(arquivo(dir + "tHist.txt").size(), 25);

            // Opening one again moves it to the top, once.
            abreLinha(c, 3);
            QCOMPARE(c.tHist->recordCount(), 25);
            c.tHist->first();
            QCOMPARE(c.tHist->fieldByName("CHAVE").asInteger(), 103);
        }
        Composicao c({}, dir, &dbs);
        QCOMPARE(c.tHist->recordCount(), 19);
        const QList<QPair<int, int>> linhas = arquivo(dir + "tHist.txt");
        QCOMPARE(linhas.size(), 19);
        QCOMPARE(linhas.first(), qMakePair(5, 103));
        QCOMPARE(linhas.last(), qMakePair(5, 107)); // the oldest six went

        // The icon shows the list, a second click hides it again.
        c.listas->imgHistClick();
        QVERIFY(c.busca->gridBusca->isVisible());
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("Histórico de Pesquisa"));
        c.listas->imgHistClick();
        QVERIFY(!c.busca->gridBusca->isVisible());
        QCOMPARE(c.busca->edtBusca->text(), c.busca->FTextoPadraoBusca);
        QCOMPARE(c.busca->ListaMostrada(), c.busca->tResultado);
    }

    void favoritos()
    {
        Composicao c;
        QLabel estrela;
        c.listas->MarcaEstrela(&estrela, 1, 1);
        QCOMPARE(estrela.property("tag").toInt(), 0);
        c.listas->AlternaFavorito(&estrela, 1, "4613180010 - VÁLVULA DE PEDAL", 1, "Peça");
        QCOMPARE(estrela.property("tag").toInt(), 1);
        QCOMPARE(estrela.toolTip(), QStringLiteral("Remover este item dos favoritos"));
        // Written at once: a copy that died here would find it.
        QCOMPARE(arquivo(c.pasta + "tFav.txt"), (QList<QPair<int, int>>{{1, 1}}));

        QLabel outra;
        c.listas->AlternaFavorito(&outra, 2, "II15770 - JOGO", 1, "Reparo");
        c.listas->AlternaFavorito(new QLabel(c.janela), 5, "AUTOVIA T-420", 1, "Veículo");
        c.listas->imgFavClick();
        QVERIFY(c.listas->pnlFavBtns->isVisible());
        QCOMPARE(c.busca->gridBusca->model()->rowCount(), 3);

        // The first cannot go up, the last cannot go down.
        c.busca->gridBusca->selectRow(0);
        c.listas->imgFavUpClick();
        c.busca->gridBusca->selectRow(2);
        c.listas->imgFavDownClick();
        QCOMPARE(arquivo(c.pasta + "tFav.txt"), (QList<QPair<int, int>>{{1, 1}, {2, 1}, {5, 1}}));
        c.listas->imgFavUpClick();
        QCOMPARE(arquivo(c.pasta + "tFav.txt"), (QList<QPair<int, int>>{{1, 1}, {5, 1}, {2, 1}}));
        QCOMPARE(c.busca->gridBusca->currentIndex().row(), 1);

        // Opening a favourite leaves the history alone.
        c.busca->gridBusca->selectRow(0);
        c.busca->gridBuscaDblClickCell();
        QCOMPARE(c.tHist->recordCount(), 0);
        QCOMPARE(c.abas->AbasProduto().size(), 1);

        // The star follows the list, also after a deletion there.
        c.listas->imgFavClick();
        c.busca->gridBusca->selectRow(0);
        c.listas->imgFavDelClick();
        c.listas->MarcaEstrela(&estrela, 1, 1);
        QCOMPARE(estrela.property("tag").toInt(), 0);
        c.busca->gridBusca->selectRow(0);
        c.listas->imgFavDelClick();
        c.busca->gridBusca->selectRow(0);
        c.listas->imgFavDelClick();
        // The product tab is the active page: the home area is not showing.
        QVERIFY(!c.busca->pnlNada->isHidden());
        QVERIFY(!c.busca->lblNoFav->isHidden());
        QVERIFY(c.busca->lblNoBusca1->isHidden());
        QVERIFY(arquivo(c.pasta + "tFav.txt").isEmpty());
    }

    // The program folder on a full disk: a new favourite cannot be saved.
    // The file keeps its earlier rows whole, nothing is left beside it, the
    // user is told once, and the rows not written are written when the
    // program ends, once there is room.
    void discoCheio()
    {
        testsupport::DiscoPequeno disco;
        if (!disco.ok())
            QSKIP(qPrintable(disco.motivo()));
        Composicao c({}, disco.pasta());
        const QString fav = disco.pasta() + QStringLiteral("tFav.txt");
        QLabel estrela;
        c.listas->AlternaFavorito(&estrela, 1, "4613180010 - VÁLVULA DE PEDAL", 1, "Peça");
        QCOMPARE(arquivo(fav), (QList<QPair<int, int>>{{1, 1}}));
        const QByteArray antes = testsupport::bytesOf(fav);
        QStringList arquivos = QDir(disco.pasta()).entryList(QDir::Files);
        arquivos << testsupport::DiscoPequeno::enchimento();
        arquivos.sort();

        c.dialogos.clear();
        QVERIFY(disco.enche());
        c.listas->AlternaFavorito(new QLabel(c.janela), 2, "II15770 - JOGO", 1, "Reparo");
        c.listas->AlternaFavorito(new QLabel(c.janela), 5, "AUTOVIA T-420", 1, "Veículo");
        QCOMPARE(c.tFav->recordCount(), 3);
        QCOMPARE(c.dialogos.boxes().size(), 1);
        QVERIFY2(c.dialogos.boxes()[0].text.contains(fav), qPrintable(c.dialogos.boxes()[0].text));
        QCOMPARE(testsupport::bytesOf(fav), antes);
        QCOMPARE(QDir(disco.pasta()).entryList(QDir::Files), arquivos);

        // Room again, and the program ends before any further change.
        disco.esvazia();
        delete c.listas;
        c.listas = nullptr;
        QCOMPARE(arquivo(fav), (QList<QPair<int, int>>{{1, 1}, {2, 1}, {5, 1}}));
        QCOMPARE(c.dialogos.boxes().size(), 1);
    }

    // Two copies sharing the folder keep each other's additions and
    // deletions.
    void duasCopias()
    {
        testsupport::TestDatabases dbs;
        QTemporaryDir pasta;
        const QString dir = pasta.path() + QLatin1Char('/');
        Composicao a({}, dir, &dbs);
        Composicao b({}, dir, &dbs);
        QLabel ea, eb, ez;
        a.listas->AlternaFavorito(&ea, 1, "A", 1, "Peça");
        b.listas->AlternaFavorito(&eb, 2, "B", 1, "Reparo");
        a.listas->AlternaFavorito(&ez, 5, "Z", 1, "Veículo");
        QCOMPARE(arquivo(dir + "tFav.txt"), (QList<QPair<int, int>>{{1, 1}, {2, 1}, {5, 1}}));
        QCOMPARE(a.tFav->recordCount(), 3);

        b.listas->MarcaEstrela(&ea, 1, 1);
        b.listas->AlternaFavorito(&ea, 1, "A", 1, "Peça"); // b removes A
        QCOMPARE(arquivo(dir + "tFav.txt"), (QList<QPair<int, int>>{{2, 1}, {5, 1}}));
        a.listas->AlternaFavorito(new QLabel(a.janela), 6, "M", 1, "Montadora");
        QCOMPARE(arquivo(dir + "tFav.txt"), (QList<QPair<int, int>>{{2, 1}, {5, 1}, {6, 1}}));

        a.digita(QStringLiteral("autovia t"));
        abreLinha(a, 0);
        b.digita(QStringLiteral("cargomax 1720"));
        abreLinha(b, 0);
        QCOMPARE(arquivo(dir + "tHist.txt").size(), 2);
    }

    // The drop-down habit: the list stays open for clicks on itself, the
    // box and the list icons, and closes for a click anywhere else.
    void cliqueForaFechaLista()
    {
        Composicao c;
        auto *fora = new QPushButton(QStringLiteral("Menu"), c.janela);
        fora->move(0, 0);
        c.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.janela));
        QLabel estrela;
        c.listas->AlternaFavorito(&estrela, 1, "4613180010 - VÁLVULA DE PEDAL", 1, "Peça");

        c.listas->imgFavClick();
        QVERIFY(c.busca->gridBusca->isVisible());
        QTest::mouseClick(c.busca->gridBusca->viewport(), Qt::LeftButton, {}, QPoint(30, 5));
        QVERIFY(c.busca->gridBusca->isVisible());
        QTest::mouseClick(fora, Qt::LeftButton);
        QVERIFY(!c.busca->gridBusca->isVisible());
        QVERIFY(!c.listas->pnlFavBtns->isVisible());
        QCOMPARE(c.busca->edtBusca->text(), c.busca->FTextoPadraoBusca);

        // Search results and the "no result" panel close the same way.
        c.digita(QStringLiteral("4613"));
        QVERIFY(c.busca->gridBusca->isVisible());
        QTest::mouseClick(c.pagPrincipal->tabBar(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!c.busca->gridBusca->isVisible());
        QCOMPARE(c.busca->edtBusca->text(), QStringLiteral("4613"));
        c.busca->edtBusca->clear();
        c.digita(QStringLiteral("zzzqqq"));
        QVERIFY(c.busca->pnlNada->isVisible());
        QTest::mouseClick(fora, Qt::LeftButton);
        QVERIFY(!c.busca->pnlNada->isVisible());
    }

    // A program folder the user cannot write (another user's installation,
    // a read-only mount): the lists cannot be saved. The start-up reports it
    // once and the search box and lists keep working in memory.
    void pastaSemEscrita()
    {
        Composicao c;
        // A "folder" that is a plain file cannot be written, not even by root.
        const QString bloqueio = c.pasta + QStringLiteral("bloqueio");
        {
            QFile f(bloqueio);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        LocalTable *hist = AbreLista(c.janela, QStringLiteral("tHist.txt"), true);
        LocalTable *fav = AbreLista(c.janela, QStringLiteral("tFav.txt"), false);
        hist->setFileName(bloqueio + QStringLiteral("/tHist.txt"));
        fav->setFileName(bloqueio + QStringLiteral("/tFav.txt"));
        delete c.listas;
        c.listas = nullptr;
        c.dialogos.clear();
        HistoricoFavoritos *listas = nullptr;
        try {
            listas = new HistoricoFavoritos(c.busca, hist, fav, c.estatisticas, c.janela);
        } catch (...) {
        }
        QVERIFY(listas);
        c.listas = listas;
        QCOMPARE(c.dialogos.boxes().size(), 1);
        QVERIFY(c.dialogos.boxes()[0].text.contains(bloqueio + QStringLiteral("/tHist.txt")));

        // Clicks and keys in the box, the list icons and a new favourite.
        c.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.janela));
        QTest::mouseClick(c.busca->edtBusca, Qt::LeftButton);
        QTest::mouseClick(c.busca->edtBusca, Qt::RightButton);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_A);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_Escape);
        listas->imgHistClick();
        listas->imgFavClick();
        QLabel estrela;
        listas->AlternaFavorito(&estrela, 1, "4613180010 - VÁLVULA DE PEDAL", 1, "Peça");
        QCOMPARE(fav->recordCount(), 1);
        QCOMPARE(c.dialogos.boxes().size(), 1);

        // The lists gone (a failed start of theirs), the box still works.
        delete listas;
        c.listas = nullptr;
        QTest::mouseClick(c.busca->edtBusca, Qt::LeftButton);
        QTest::keyClick(c.busca->edtBusca, Qt::Key_B);
    }
};

QTEST_MAIN(tst_HistoricoFavoritos)
#include "tst_historicofavoritos.moc"
