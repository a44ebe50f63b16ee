// The vehicle search on the real workspace, widgets and engine: the lists of
// the market against the result of every market, the cascade from the
// manufacturer down, the conditions and parameters of the result query, a
// manufacturer's name with a quote, the type-ahead box over an open list,
// navigation, and the search kept when the page is closed.

#include "ComposicaoPeca.h"

#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "i18n/TraducaoConsultas.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"
#include "search/TVeiculoTabSheet.h"
#include "views/BuscaVeiculos.h"
#include "views/GradeVista.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Extends the shared part composition with three more vehicles, a manufacturer whose name holds a
// quote, their links to parts and a cross reference. It then builds the vehicle search on that
// workspace, so every test starts from the same rows.
struct Composicao : ComposicaoPeca
{
    // The same suffix chooses the language of the base composition and, below, the translation of
    // each dataset's query.
    explicit Composicao(const QString &sufixo = {}) : ComposicaoPeca(sufixo)
    {
        // Vehicle 1 AUTOVIA T-420 (both markets) and 2 CARGOMAX 1720 (ABR)
        // come with the fixture.
        executa("INSERT INTO FABRICANTE (CHAVE, DESCRICAO, ABREV) VALUES (3, 'D''ALVA MOTORES', 'DAL')");
        // The eleven parameters, in order: key, model, year, type, engine, traction, transmission,
        // manufacturer, group, then the ABR and ALA market flags.
        const QString veiculo =
            "INSERT INTO VEICULO (CHAVE, DESCRICAO, ANO, TIPO, MOTOR, TRACAO, TRANSMISSAO, CHAVE_FABRICANTE, "
            "CHAVE_GRUPO_VEICULO, MERCADO_ABR, MERCADO_ALA) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, "
            ":P9, :P10, :P11)";
        // Vehicle 3 is sold only in ALA, so the ABR model list leaves out AUTOVIA T-500 while the
        // ALA list shows it.
        executa(veiculo, {3, "AUTOVIA T-500", 2020, QStringLiteral("ÔNIBUS"), "MX-13", "4x2", "MANUAL", 1, 1,
                          "NAO", "SIM"});
        // Vehicle 4 has no transmission and no group; the null group is why the group list holds
        // only the blank item and CAMINHÕES.
        executa(veiculo, {4, "DALVA 3000", 2019, QStringLiteral("CAMINHÃO"), "D9", "6x4", QVariant(), 3,
                          QVariant(), "SIM", "SIM"});
        // Vehicle 5 repeats vehicle 1's model name. The model list shows the name once, and
        // choosing it finds both vehicles, {1, 5}.
        executa(veiculo, {5, "AUTOVIA T-420", 2021, QStringLiteral("CAMINHÃO"), "MX-11", "4x2",
                          QStringLiteral("AUTOMÁTICA"), 1, 1, "SIM", "SIM"});
        // Part 1 fitted to vehicle 4 is the single part that fabricanteComAspas expects under
        // D'ALVA MOTORES.
        executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (4, 1)");
        // Part 3 is not sold in ABR, part 6 is inactive.
        executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (1, 3)");
        // With part 3 out of ABR and part 6 inactive, navegacao expects vehicle 1 to show only
        // part 1.
        executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (1, 6)");
        // The doubled quote stores the number as DA-77'1, manufacturer 3's own number for part 1.
        executa("INSERT INTO REFERENCIA_CRUZADA (CHAVE, NUMERO_FABRICANTE, CHAVE_FABRICANTE, CHAVE_PECA) "
                "VALUES (9, 'DA-77''1', 3, 1)");
        // The search is built only after every insert, so the lists it later fills see the new
        // rows.
        busca = new BuscaVeiculos(dm, abas, estatisticas, janela);
        // Each dataset is found by type, and its query is rewritten through its object name for
        // the chosen language. This must happen before the search is first opened, which runs
        // these queries.
        for (db::Dataset *d : busca->findChildren<db::Dataset *>())
            d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), sufixo));
    }

    // Returns all item texts, item 0 included, in list order.
    static QStringList itens(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // The list's values without item 0, as a set (the database's order).
    static QSet<QString> valores(QComboBox *c)
    {
        // Returns a set, so the comparison does not depend on the order the database returns the
        // rows in.
        const QStringList l = itens(c);
        // Relies on item 0 being there; listasDoMercado checks that it is a single blank.
        return QSet<QString>(l.begin() + 1, l.end());
    }
    // Picked as with the mouse.
    static void escolhe(QComboBox *c, const QString &texto)
    {
        // findText matches the whole text exactly, so a missing value fails with that text in the
        // message.
        const int i = c->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, the signal for a user's pick, so the test
        // emits it by hand.
        emit c->activated(i);
    }
    // Collects the CHAVE of every result row, then puts the cursor back on the first row. Checks
    // made after the call therefore read that row.
    QSet<int> veiculos() const
    {
        QSet<int> r;
        db::Dataset *t = busca->tBuscaVeiculo;
        for (t->first(); !t->eof(); t->next())
            r << t->fieldByName("CHAVE").asInteger();
        t->first();
        return r;
    }
    // Follows the order of Listas(): the manufacturer first, then the model, then the six lower
    // lists. cascata relies on this order through mid(1).
    QList<int> indices() const
    {
        QList<int> r;
        for (const BuscaVeiculos::Lista &l : busca->Listas())
            r << l.combo->currentIndex();
        return r;
    }

    BuscaVeiculos *busca;
};

// Finds the OPCAO row in the statistics table and returns its CLICKS, or 0 if there is no row yet.
// The vehicle search counts under option 4.
int cliquesOpcao(Estatisticas *e, int opcao)
{
    return e->tClicks->locate(QStringLiteral("OPCAO"), opcao) ? e->tClicks->fieldByName("CLICKS").asInteger()
                                                              : 0;
}

} // namespace

class TestBuscaVeiculos : public QObject
{
    Q_OBJECT
private slots:
    void listasDoMercado_data();
    void listasDoMercado();
    void cascata();
    void condicoes_data();
    void condicoes();
    void fabricanteComAspas();
    void digitacao_data();
    void digitacao();
    void digitacaoNaListaAberta();
    void fecharEReabrir();
    void navegacao();
};

// Each row's suffix sets the market: "" filters ABR, "_ESP" filters ALA, and "_ING" filters none.
// In ALA, CARGOMAX drops out of both lists because its only vehicle, 2, is ABR only.
void TestBuscaVeiculos::listasDoMercado_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QStringList>("modelos");
    QTest::addColumn<QStringList>("fabricantes");
    QTest::newRow("ABR") << "" << QStringList{"AUTOVIA T-420", "CARGOMAX 1720", "DALVA 3000"}
                         << QStringList{"AUTOVIA", "CARGOMAX VEÍCULOS", "D'ALVA MOTORES"};
    QTest::newRow("ALA") << "_ESP" << QStringList{"AUTOVIA T-420", "AUTOVIA T-500", "DALVA 3000"}
                         << QStringList{"AUTOVIA", "D'ALVA MOTORES"};
    QTest::newRow("no market") << "_ING"
                               << QStringList{"AUTOVIA T-420", "AUTOVIA T-500", "CARGOMAX 1720", "DALVA 3000"}
                               << QStringList{"AUTOVIA", "CARGOMAX VEÍCULOS", "D'ALVA MOTORES"};
}

// Even where the lists are filtered by market, the result query lists every market's vehicles;
// under ABR, vehicle 3 is still among 1..5.
void TestBuscaVeiculos::listasDoMercado()
{
    QFETCH(QString, sufixo);
    QFETCH(QStringList, modelos);
    QFETCH(QStringList, fabricantes);
    Composicao c(sufixo);
    c.busca->btnBuscaVeiculosClick();
    QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabPesqVeiculos);
    QVERIFY(c.busca->FPesquisaVeiculosIniciada);
    for (const BuscaVeiculos::Lista &l : c.busca->Listas()) {
        QCOMPARE(l.combo->itemText(0), QStringLiteral(" "));
        QCOMPARE(l.combo->currentIndex(), 0);
    }
    QCOMPARE(c.valores(c.busca->cmbModelo2), QSet<QString>(modelos.begin(), modelos.end()));
    QCOMPARE(c.valores(c.busca->cmbFabricante2), QSet<QString>(fabricantes.begin(), fabricantes.end()));
    // Blank values are left out of the lists (vehicle 4 has no group).
    QCOMPARE(c.itens(c.busca->cmbGrupo2), QStringList({" ", QStringLiteral("CAMINHÕES")}));
    // With every list on item 0 the result lists every vehicle, by model.
    QCOMPARE(c.veiculos(), QSet<int>({1, 2, 3, 4, 5}));
    // The result is sorted by model, so the first row is one of the two AUTOVIA T-420 vehicles.
    QCOMPARE(c.busca->tBuscaVeiculo->fieldByName("DESCRICAO").asString(), QStringLiteral("AUTOVIA T-420"));
    // With nothing chosen, the conditions reduce to a clause that is always true.
    QVERIFY(c.busca->tBuscaVeiculo->selectSql().contains(QStringLiteral("WHERE (1=1)")));
}

// Walks the cascade: lower lists narrow the result on their own, the manufacturer resets
// everything below it, the model resets only the six lower lists, and item 0 of the manufacturer
// undoes it all.
void TestBuscaVeiculos::cascata()
{
    Composicao c;
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    c.escolhe(b->cmbTipo2, QStringLiteral("CAMINHÃO"));
    c.escolhe(b->cmbAno2, "2019");
    QCOMPARE(c.veiculos(), QSet<int>({1, 4}));
    // The lower lists do not reset each other.
    QVERIFY(b->cmbTipo2->currentIndex() > 0);

    // The manufacturer empties the six lower choices and narrows the models
    // to its own in the market; the result shows its vehicles of every market.
    c.escolhe(b->cmbFabricante2, "AUTOVIA");
    // Seven zeros: the model and the six lower lists, after the type and year picked above.
    QCOMPARE(c.indices().mid(1), QList<int>({0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(c.itens(b->cmbModelo2), QStringList({" ", "AUTOVIA T-420"}));
    // Vehicle 3 comes back although the ABR model list leaves it out, because the result ignores
    // the market.
    QCOMPARE(c.veiculos(), QSet<int>({1, 3, 5}));
    // The same rows through an inner join that starts from the chosen name.
    QVERIFY(b->tBuscaVeiculo->selectSql().contains(QStringLiteral(" JOIN FABRICANTE FA")));
    QVERIFY(!b->tBuscaVeiculo->selectSql().contains(QStringLiteral("LEFT JOIN FABRICANTE FA")));

    c.escolhe(b->cmbMotor2, "MX-11");
    QCOMPARE(c.veiculos(), QSet<int>({5}));
    // The model resets the six lower lists, not the manufacturer.
    c.escolhe(b->cmbModelo2, "AUTOVIA T-420");
    // The manufacturer keeps its own index; the model sits on item 1, its only value besides the
    // blank.
    QCOMPARE(c.indices(), QList<int>({b->cmbFabricante2->currentIndex(), 1, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(c.veiculos(), QSet<int>({1, 5}));

    // Item 0 of the manufacturer restores every model of the market.
    b->cmbFabricante2->setCurrentIndex(0);
    emit b->cmbFabricante2->activated(0);
    QCOMPARE(c.valores(b->cmbModelo2), QSet<QString>({"AUTOVIA T-420", "CARGOMAX 1720", "DALVA 3000"}));
    QCOMPARE(b->cmbModelo2->currentIndex(), 0);
    QCOMPARE(c.veiculos(), QSet<int>({1, 2, 3, 4, 5}));
    // The refill of the model list has finished, so the flag it sets is clear again.
    QVERIFY(!b->FPreenchendoVeiculos);
}

// The expected WHERE text follows the code's own clause order, not the pick order. In the last row
// the year is picked first, yet MOTOR comes before ANO.
void TestBuscaVeiculos::condicoes_data()
{
    QTest::addColumn<QStringList>("listas");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<int>>("esperados");
    QTest::newRow("type and year") << QStringList{"cmbTipo2", "cmbAno2"} << QStringList{"CAMINHÃO", "2019"}
                                   << "WHERE (VE.TIPO = :TIPO AND VE.ANO = :ANO )" << QList<int>{1, 4};
    QTest::newRow("group") << QStringList{"cmbGrupo2"} << QStringList{"CAMINHÕES"}
                           << "WHERE (GV.DESCRICAO = :GRUPO )" << QList<int>{1, 3, 5};
    QTest::newRow("traction, engine, transmission")
        << QStringList{"cmbTracao2", "cmbMotor2", "cmbTransmissao2"} << QStringList{"4x2", "MX-13", "MANUAL"}
        << "WHERE (VE.TRACAO = :TRACAO AND VE.MOTOR = :MOTOR AND VE.TRANSMISSAO = :TRANSMISSAO )"
        << QList<int>{3};
    QTest::newRow("nothing matches") << QStringList{"cmbAno2", "cmbMotor2"} << QStringList{"2021", "D9"}
                                     << "WHERE (VE.MOTOR = :MOTOR AND VE.ANO = :ANO )" << QList<int>{};
}

// Uses "_ING", so no market filter hides a value these rows pick. Each list is found by its object
// name under the window.
void TestBuscaVeiculos::condicoes()
{
    QFETCH(QStringList, listas);
    QFETCH(QStringList, textos);
    QFETCH(QString, where);
    QFETCH(QList<int>, esperados);
    Composicao c(QStringLiteral("_ING"));
    c.busca->btnBuscaVeiculosClick();
    for (int i = 0; i < listas.size(); ++i)
        c.escolhe(c.janela->findChild<QComboBox *>(listas[i]), textos[i]);
    QVERIFY2(c.busca->tBuscaVeiculo->selectSql().contains(where),
             qPrintable(c.busca->tBuscaVeiculo->selectSql()));
    QCOMPARE(c.veiculos(), QSet<int>(esperados.begin(), esperados.end()));
    // The parts dataset must be open after every search, also when no vehicle matches.
    QVERIFY(c.busca->tBuscaVeiculoPecas->isActive());
}

// The quote in D'ALVA MOTORES reaches the queries as the bound :FAB value. The second half checks
// how ConsultaModelos joins :FAB to an empty or a market WHERE.
void TestBuscaVeiculos::fabricanteComAspas()
{
    Composicao c;
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    c.escolhe(b->cmbFabricante2, "D'ALVA MOTORES");
    QCOMPARE(c.itens(b->cmbModelo2), QStringList({" ", "DALVA 3000"}));
    QCOMPARE(c.veiculos(), QSet<int>({4}));
    // The fitted part with the manufacturer's own number.
    QCOMPARE(b->tBuscaVeiculoPecas->recordCount(), 1);
    QCOMPARE(b->tBuscaVeiculoPecas->fieldByName("NUMERO_FABRICANTE").asString(), QStringLiteral("DA-77'1"));
    QCOMPARE(b->gridBuscaVeiculoPecas->model()->index(0, 0).data().toString(), QStringLiteral("4613180010"));
    // With no market clause, the manufacturer condition opens its own WHERE.
    QVERIFY(BuscaVeiculos::ConsultaModelos(QString(), true)
                .endsWith(QStringLiteral(" WHERE FA.DESCRICAO = :FAB")));
    const QString mercado = QStringLiteral(" WHERE VE.MERCADO_ABR = 'SIM'");
    QVERIFY(BuscaVeiculos::ConsultaModelos(mercado, true)
                .endsWith(mercado + QStringLiteral(" AND FA.DESCRICAO = :FAB")));
    // Passing false leaves the manufacturer condition out entirely.
    QVERIFY(!BuscaVeiculos::ConsultaModelos(mercado, false).contains(QStringLiteral(":FAB")));
}

// The rows show the type-ahead ignoring case, taking a quote, keeping the current item when
// nothing matches, and going back to item 0 when emptied.
void TestBuscaVeiculos::digitacao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("selecionado");
    QTest::newRow("lower") << "au"
                           << "AUTOVIA";
    QTest::newRow("upper") << "CA"
                           << "CARGOMAX VEÍCULOS";
    QTest::newRow("mixed") << "cArGo"
                           << "CARGOMAX VEÍCULOS";
    QTest::newRow("quote") << "d'"
                           << "D'ALVA MOTORES";
    QTest::newRow("no match keeps the selection") << "zz"
                                                  << "AUTOVIA";
    QTest::newRow("emptied") << ""
                             << " ";
}

// Opens the manufacturer list, then its find panel and box. It types, and then checks that Enter
// acts as a mouse pick and closes both.
void TestBuscaVeiculos::digitacao()
{
    QFETCH(QString, texto);
    QFETCH(QString, selecionado);
    Composicao c;
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    QComboBox *lista = b->cmbFabricante2;
    lista->setCurrentIndex(lista->findText("AUTOVIA"));
    lista->showPopup();
    QVERIFY(b->pnlFind->isVisible());
    QCOMPARE(b->FComboVeiculoAtual, lista);
    // The panel sits 18 pixels in from the list's right edge and 2 pixels down.
    QCOMPARE(b->pnlFind->pos(),
             QPoint(lista->x() + lista->width() - b->pnlFind->width() - 18, lista->y() + 2));
    b->btnFind->click();
    QVERIFY(b->edtFind->isVisible());
    QVERIFY(!b->FAbrindoBusca);
    // The box covers the list's text area, one pixel in, up to the panel and its margin.
    QCOMPARE(b->edtFind->geometry(),
             QRect(lista->x() + 1, lista->y(), lista->width() - b->pnlFind->width() - 19, lista->height()));
    QVERIFY(b->pnlFind->isVisible());
    b->edtFind->setText(QStringLiteral("x"));
    // Emptying the box moves the list to item 0, so AUTOVIA is chosen again before typing.
    b->edtFind->clear();
    QCOMPARE(lista->currentIndex(), 0);
    lista->setCurrentIndex(lista->findText("AUTOVIA"));
    // An empty row cannot be typed, so one letter is typed and deleted to empty the box by keys.
    if (texto.isEmpty()) {
        QTest::keyClicks(b->edtFind, QStringLiteral("c"));
        QTest::keyClick(b->edtFind, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(b->edtFind, texto);
    }
    QCOMPARE(lista->currentText(), selecionado);
    // Nothing searched while typing.
    QCOMPARE(c.veiculos().size(), 5);

    // Enter picks it as the mouse would; the box goes away empty.
    QTest::keyClick(b->edtFind, Qt::Key_Return);
    QCOMPARE(lista->currentText(), selecionado);
    QVERIFY(!b->pnlFind->isVisible());
    QVERIFY(!b->edtFind->isVisible());
    QVERIFY(b->edtFind->text().isEmpty());
    // The manufacturer condition is in the query only if the pick was a real name and not the
    // blank.
    QCOMPARE(c.busca->tBuscaVeiculo->selectSql().contains(QStringLiteral(":FAB")), selecionado != " ");
}

// Covers typing into a list that is open, where the popup view and not the box has the keyboard.
void TestBuscaVeiculos::digitacaoNaListaAberta()
{
    // Every market: the bus is in the type list.
    Composicao c(QStringLiteral("_ING"));
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    QComboBox *lista = b->cmbTipo2;
    lista->showPopup();
    b->btnFindClick();
    // The open list has the keyboard: what is typed goes into the box.
    for (const QChar letra : QStringLiteral("ôn")) {
        // Typed text beyond ASCII, as the keyboard delivers it.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QString(letra));
        // Each event carries Qt::Key_O, but it is the event text that holds the letter; an
        // accented letter still reaches the box through that text.
        QCoreApplication::sendEvent(lista->view(), &tecla);
    }
    QCOMPARE(b->edtFind->text(), QStringLiteral("ôn"));
    QCOMPARE(lista->currentText(), QStringLiteral("ÔNIBUS"));
    // Up moves no further than item 0, so three presses end there.
    QTest::keyClick(lista->view(), Qt::Key_Up);
    QTest::keyClick(lista->view(), Qt::Key_Up);
    QTest::keyClick(lista->view(), Qt::Key_Up);
    QCOMPARE(lista->currentIndex(), 0);
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QCOMPARE(lista->currentIndex(), 1);
    const QString tipo = lista->currentText();
    QTest::keyClick(lista->view(), Qt::Key_Return);
    QCOMPARE(lista->currentText(), tipo);
    QVERIFY(!lista->view()->isVisible());
    QVERIFY(b->tBuscaVeiculo->selectSql().contains(QStringLiteral("VE.TIPO = :TIPO")));

    // A drop-down that closes by itself takes the box and the panel with it.
    b->cmbAno2->showPopup();
    b->btnFindClick();
    QVERIFY(b->edtFind->isVisible());
    b->cmbAno2->hidePopup();
    QVERIFY(!b->pnlFind->isVisible());
    QVERIFY(!b->edtFind->isVisible());
}

// The search survives closing its page: the choices, the model list, the current row and the
// result come back as they were. Only the click count rises.
void TestBuscaVeiculos::fecharEReabrir()
{
    Composicao c;
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    b->btnBuscaVeiculosClick();
    // The second click found the page already open and was not counted.
    QCOMPARE(cliquesOpcao(c.estatisticas, 4), 1);
    c.escolhe(b->cmbFabricante2, "AUTOVIA");
    c.escolhe(b->cmbTracao2, "4x2");
    // Moving to the last row gives a current row other than the first, so it is clear whether
    // reopening keeps it.
    b->tBuscaVeiculo->last();
    const int atual = b->tBuscaVeiculo->fieldByName("CHAVE").asInteger();
    const QList<int> escolhas = c.indices();
    const QStringList modelos = c.itens(b->cmbModelo2);

    c.abas->FechaPagina(c.abas->tabPesqVeiculos);
    QVERIFY(!c.abas->AbaVisivel(c.abas->tabPesqVeiculos));
    b->btnBuscaVeiculosClick();
    QCOMPARE(cliquesOpcao(c.estatisticas, 4), 2);
    QCOMPARE(c.pagPrincipal->currentWidget(), c.abas->tabPesqVeiculos);
    QCOMPARE(c.indices(), escolhas);
    QCOMPARE(c.itens(b->cmbModelo2), modelos);
    QCOMPARE(b->tBuscaVeiculo->fieldByName("CHAVE").asInteger(), atual);
    // AUTOVIA with 4x2 leaves vehicles 3 and 5.
    QCOMPARE(c.veiculos(), QSet<int>({3, 5}));
}

// The parts list follows the current vehicle. Enter on the vehicle grid opens that vehicle's page,
// and Enter on the parts grid opens the part's page.
void TestBuscaVeiculos::navegacao()
{
    Composicao c;
    BuscaVeiculos *b = c.busca;
    b->btnBuscaVeiculosClick();
    // Vehicle 1: only its part in the market and active.
    QVERIFY(b->tBuscaVeiculo->locate(QStringLiteral("CHAVE"), 1));
    QCOMPARE(b->tBuscaVeiculoPecas->recordCount(), 1);
    QCOMPARE(b->tBuscaVeiculoPecas->fieldByName("CHAVE_PECA").asInteger(), 1);
    QCOMPARE(b->tBuscaVeiculoPecas->fieldByName("NUMERO_FABRICANTE").asString(),
             QStringLiteral("A.001.430.55.10"));
    // A vehicle without parts: an empty list, and Enter there does nothing.
    QVERIFY(b->tBuscaVeiculo->locate(QStringLiteral("CHAVE"), 5));
    QCOMPARE(b->tBuscaVeiculoPecas->recordCount(), 0);
    const int abas = c.pagPrincipal->count();
    // With no parts row, Enter adds no page.
    QTest::keyClick(b->gridBuscaVeiculoPecas, Qt::Key_Return);
    QCOMPARE(c.pagPrincipal->count(), abas);

    QTest::keyClick(b->gridBuscaVeiculo, Qt::Key_Return);
    auto *veiculo = dynamic_cast<TVeiculoTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(veiculo);
    QCOMPARE(veiculo->Chave, 5);

    // Brings the search page back to the front before the part grid is used.
    b->btnBuscaVeiculosClick();
    QVERIFY(b->tBuscaVeiculo->locate(QStringLiteral("CHAVE"), 2));
    QTest::keyClick(b->gridBuscaVeiculoPecas, Qt::Key_Return);
    auto *peca = dynamic_cast<TPecaTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(peca);
    // Vehicle 2's fitted part is part 2.
    QCOMPARE(peca->Chave, 2);
}

QTEST_MAIN(TestBuscaVeiculos)
#include "tst_buscaveiculos.moc"
