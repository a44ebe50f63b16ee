// The repair-kit, component, vehicle and manufacturer views on the real
// workspace, widgets and engine: opening and its warnings, the notices, the
// cross-reference text, navigation between the views with the selection it
// carries, and the user's place kept per tab.

#include "ComposicaoPeca.h"

#include "app/RotinasTexto.h"
#include "app/StartupHooks.h"
#include "db/Dataset.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TComponenteTabSheet.h"
#include "search/TFabricanteTabSheet.h"
#include "search/TPecaTabSheet.h"
#include "search/TReparoTabSheet.h"
#include "search/TVeiculoTabSheet.h"
#include "views/DadosPeca.h"
#include "views/FotoDados.h"
#include "views/GradeVista.h"
#include "views/InstalaVistasProdutos.h"
#include "views/ModuloVistas.h"
#include "views/PainelPeca.h"
#include "views/VistaComponente.h"
#include "views/VistaFabricante.h"
#include "views/VistaPeca.h"
#include "views/VistaReparo.h"
#include "views/VistaVeiculo.h"

#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// The part view's composition with the four views installed as the main
// window installs them.
struct Composicao : ComposicaoPeca
{
    // Builds the part view's test composition for the given market suffix, then installs the four
    // product views into its window and keeps pointers to them, found among the window's children.
    explicit Composicao(const QString &sufixo = {}) : ComposicaoPeca(sufixo)
    {
        InstalaVistasProdutos(janela, dm, abas, listas, vista);
        reparo = janela->findChild<VistaReparo *>();
        componente = janela->findChild<VistaComponente *>();
        veiculo = janela->findChild<VistaVeiculo *>();
        fabricante = janela->findChild<VistaFabricante *>();
        // Every dataset owned by the four views gets its select SQL rewritten through
        // TraduzConsulta with the same suffix, so these views query with the suffix the
        // composition was built with instead of their unsuffixed SQL.
        for (QObject *v : {static_cast<QObject *>(reparo), static_cast<QObject *>(componente),
                           static_cast<QObject *>(veiculo), static_cast<QObject *>(fabricante)}) {
            for (db::Dataset *d : v->findChildren<db::Dataset *>())
                d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), sufixo));
        }
    }
    // Casts the main tab widget's current page to the requested tab class; it is null when the
    // shown tab is of another kind, which is how the tests check which view opened.
    template <class Aba> Aba *ativa() const { return dynamic_cast<Aba *>(pagPrincipal->currentWidget()); }
    // Caption of the shown main tab, compared against formatted numbers and truncated
    // descriptions.
    QString legenda() const { return pagPrincipal->tabText(pagPrincipal->currentIndex()); }

    // Filled by the constructor from the window's children; each is expected to have been
    // installed by InstalaVistasProdutos.
    VistaReparo *reparo;
    VistaComponente *componente;
    VistaVeiculo *veiculo;
    VistaFabricante *fabricante;
};

// Kit 2 replaces kit 1, has no photo and holds part 5 and then part 4.
void insereReparo2(Composicao &c)
{
    // Kit 2 points its CHAVE_SUBSTITUTO at kit 1 and carries notes, which the tests use for the
    // red notes tab.
    c.executa(
        "INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO, MERCADO_ABR, MERCADO_ALA, VENDAS_ABR, "
        "CHAVE_SUBSTITUTO, OBSERVACOES) VALUES (2, 'II15771', 'JOGO NOVO', 'SIM', 'SIM', 'SIM', 'SIM', 1, "
        "'Montar com graxa.')");
    // Inserted with the lower key, part 5 is kit 2's first row, as posicaoPorAba expects.
    c.executa("INSERT INTO REPAROS_PECAS (CHAVE, CHAVE_REPARO, CHAVE_PECA, QTDE) VALUES (3, 2, 5, 1)");
    c.executa("INSERT INTO REPAROS_PECAS (CHAVE, CHAVE_REPARO, CHAVE_PECA, QTDE) VALUES (4, 2, 4, 1)");
}

// Presses Return on a grid, which the views treat as opening the product of the current row.
void enter(QWidget *grade)
{
    QTest::keyClick(grade, Qt::Key_Return);
}

} // namespace

// QTest runs the slots in declaration order; each one builds its own Composicao and inserts only
// the rows it needs.
class TestVistasProdutos : public QObject
{
    Q_OBJECT
private slots:
    void ctrlCCopiaNumero();
    void gradesAcompanhamAJanela();
    void abreReparo();
    void avisos_data();
    void avisos();
    void referencias();
    void informativoDoReparo();
    void navegacaoComSelecao();
    void posicaoPorAba();
    void legendas_data();
    void legendas();
};

// Opening an unknown kit must leave the tab count alone and raise a single warning box; opening
// kit 1 then fills the shared kit panel inside the new tab.
void TestVistasProdutos::abreReparo()
{
    Composicao c;
    insereReparo2(c);
    VistaReparo *r = c.reparo;
    const int abas = c.pagPrincipal->count();
    // Key 999 names no published kit, so no tab may open.
    c.abas->AbrirReparo(999);
    QCOMPARE(c.pagPrincipal->count(), abas);
    QCOMPARE(c.dialogos.boxes().size(), 1);
    QCOMPARE(c.dialogos.boxes()[0].caption, QStringLiteral("Atenção"));
    QCOMPARE(c.dialogos.boxes()[0].text,
             QStringLiteral("Produto não publicado ou não atende a este mercado."));

    c.abas->AbrirReparo(1);
    auto *aba = c.ativa<TReparoTabSheet>();
    QVERIFY(aba);
    QCOMPARE(c.legenda(), FormataNumeroTelka(QStringLiteral("II15770")));
    QCOMPARE(r->edtReparoPartNumber->text(), c.legenda());
    QCOMPARE(r->edtReparoDescricao->text(), QStringLiteral("JOGO DE REPARO DA VÁLVULA DE PEDAL"));
    // The kit view has one panel that is moved into whichever kit tab is shown, so its parent is
    // the new tab.
    QCOMPARE(r->pnlReparo->parentWidget(), aba);
    QVERIFY(r->pnlReparo->isVisible());
    // Opened by key rather than through a cross-reference, the manufacturer field stays hidden.
    QVERIFY(!r->edtReparoFabricante->isVisible());
    // 300×300 is the size of kit 1's photo; 200×200 further down is the placeholder.
    QCOMPARE(r->imgReparo->imagem().size(), QSize(300, 300));
    QCOMPARE(r->tReparoComponentes->recordCount(), 2);
    QCOMPARE(r->tReparoPecas->fieldByName("CHAVE_PECA").asInteger(), 1);
    QVERIFY(r->mObsReparo->isHidden());
    // No bulletins: the bulletins tab keeps the colours of the part view's figure tab.
    QCOMPARE(r->tabRepInfo->property("corAba"), c.vista->painel()->tabVista->property("corAba"));

    // Reopening shows the same tab and ignores the component to select.
    c.abas->AbrirReparo(1, false, 5);
    // Still only one tab more than before: the second call reuses the kit 1 tab.
    QCOMPARE(c.pagPrincipal->count(), abas + 1);
    QCOMPARE(c.pagPrincipal->currentWidget(), aba);
    // The component row stays on its first row, part 4, instead of moving to part 5.
    QCOMPARE(r->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 4);

    // No photo: the placeholder of the parameters record; notes turn the
    // notes tab red.
    c.abas->AbrirReparo(2);
    QCOMPARE(r->imgReparo->imagem().size(), QSize(200, 200));
    QVERIFY(!r->mObsReparo->isHidden());
    QCOMPARE(r->mObsReparo->toPlainText(), QStringLiteral("Montar com graxa."));
    QCOMPARE(r->tabRepObs->property("corAba").value<QColor>(), QColor(255, 0, 0));
}

// One row per notice case: the market suffix, the view to open, the product key, the expected
// notice (empty for no notice panel) and whether the notice is a link to a substitute.
void TestVistasProdutos::avisos_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("chave");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<bool>("link");
    const int kit = int(TipoAba::Reparo), comp = int(TipoAba::Componente);
    const QString subst = QStringLiteral("PRODUTO SUBSTITUÍDO POR ");
    QTest::newRow("kit sold") << "" << kit << 1 << "" << false;
    QTest::newRow("kit not sold") << "" << kit << 4 << "PRODUTO NÃO COMERCIALIZADO" << false;
    // Kit 3 replaces kit 1 and is not sold either: the substitute notice wins.
    QTest::newRow("kit replaced") << "" << kit << 3 << subst + FormataNumeroTelka("II15770") << true;
    QTest::newRow("component sold") << "" << comp << 4 << "VENDIDO SEPARADAMENTE" << false;
    QTest::newRow("component not sold") << "" << comp << 5 << "NÃO VENDIDO SEPARADAMENTE" << false;
    QTest::newRow("component sold in ALA") << "_ESP" << comp << 4 << "VENDIDO SEPARADAMENTE" << false;
    QTest::newRow("english never sells") << "_ING" << comp << 4 << "NÃO VENDIDO SEPARADAMENTE" << false;
    QTest::newRow("component replaced")
        << "" << comp << 6 << subst + FormataNumeroTelka("4613180010") << true;
}

void TestVistasProdutos::avisos()
{
    QFETCH(QString, sufixo);
    QFETCH(int, tipo);
    QFETCH(int, chave);
    QFETCH(QString, aviso);
    QFETCH(bool, link);
    Composicao c(sufixo);
    // Kits 3 and 4 exist only in this test: kit 3 is inactive, unsold in ABR and points to kit 1;
    // kit 4 is active but unsold.
    c.executa(
        "INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO, MERCADO_ABR, MERCADO_ALA, "
        "VENDAS_ABR, CHAVE_SUBSTITUTO) VALUES (3, 'II00001', 'JOGO ANTIGO', 'NAO', 'SIM', 'SIM', 'NAO', 1)");
    c.executa("INSERT INTO REPARO (CHAVE, NUM_TELKA, DESCRICAO, ATIVO, MERCADO_ABR, MERCADO_ALA, "
              "VENDAS_ABR) VALUES (4, 'II00002', 'JOGO FORA', 'SIM', 'SIM', 'SIM', 'NAO')");
    QLabel *rotulo;
    QFrame *painel;
    if (TipoAba(tipo) == TipoAba::Reparo) {
        c.abas->AbrirReparo(chave);
        rotulo = c.reparo->lblReparoSubstDescont;
        painel = c.reparo->pnlReparoSubst;
    } else {
        c.abas->AbrirComponente(chave);
        rotulo = c.componente->lblCompSubstDescont;
        painel = c.componente->pnlCompSubst;
    }
    // An empty expectation means the notice panel must stay hidden, and nothing else is checked.
    QCOMPARE(painel->isVisible(), !aviso.isEmpty());
    if (aviso.isEmpty())
        return;
    // Substitute notices end in a formatted number and are compared as built; the fixed notices
    // are compared through Traduz, since the suffix may translate them.
    QCOMPARE(rotulo->text(), aviso.startsWith(QStringLiteral("PRODUTO SUBST")) ? aviso : Traduz(aviso));
    // Only link notices carry a tooltip and the pointing-hand cursor.
    QCOMPARE(rotulo->toolTip().isEmpty(), !link);
    QCOMPARE(rotulo->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!link)
        return;
    // The click opens the substitute in a view of the same kind.
    QTest::mouseClick(rotulo, Qt::LeftButton);
    // TProdutoTabSheet is the common base of the product tabs, so tipo() tells which view the
    // click opened and Chave which product; both link rows expect key 1.
    auto *aba = dynamic_cast<TProdutoTabSheet *>(c.pagPrincipal->currentWidget());
    QVERIFY(aba);
    QCOMPARE(int(aba->tipo()), tipo);
    QCOMPARE(aba->Chave, 1);
}

// Opening by cross-reference key: a kit shows the reference as manufacturer and number, a part as
// number with the manufacturer in parentheses, and a reference to an inactive part opens nothing.
void TestVistasProdutos::referencias()
{
    Composicao c;
    // A kit through a reference: manufacturer, colon, number, in sight.
    c.abas->AbrirReferencia(2);
    auto *kit = c.ativa<TReparoTabSheet>();
    QVERIFY(kit);
    const QString texto = QStringLiteral("CARGOMAX VEÍCULOS: 81.52301-6074");
    QCOMPARE(kit->ReferenciaMontadora, texto);
    QVERIFY(c.reparo->edtReparoFabricante->isVisible());
    QCOMPARE(c.reparo->edtReparoFabricante->text(), texto);

    // Another reference to the same kit shows the tab with the first text.
    c.executa("INSERT INTO REFERENCIA_CRUZADA (CHAVE, NUMERO_FABRICANTE, CHAVE_FABRICANTE, CHAVE_REPARO) "
              "VALUES (9, 'OUTRO-1', 1, 1)");
    // Opening kit 1 by key first shows that the later reference reuses the tab without replacing
    // its reference text.
    c.abas->AbrirReparo(1);
    c.abas->AbrirReferencia(9);
    QCOMPARE(c.ativa<TReparoTabSheet>(), kit);
    QCOMPARE(kit->ReferenciaMontadora, texto);
    QCOMPARE(c.reparo->edtReparoFabricante->text(), texto);

    // A part keeps number and manufacturer in parentheses.
    c.abas->AbrirReferencia(1);
    QCOMPARE(c.ativa<TPecaTabSheet>()->ReferenciaMontadora, QStringLiteral("A.001.430.55.10 (AUTOVIA)"));

    // The inactive part 6 behind reference 3: a message and no tab.
    const int abas = c.pagPrincipal->count();
    c.abas->AbrirReferencia(3);
    QCOMPARE(c.pagPrincipal->count(), abas);
    QCOMPARE(c.dialogos.boxes().last().text, QStringLiteral("Referência sem Peça/Reparo publicado."));
}

// A link row in INFO_PECAS_REPAROS turns the kit's bulletins tab red with white text, and Return
// in its grid hands the bulletin key to the part view's abreInformativoProduto hook, replaced here
// by a recorder.
void TestVistasProdutos::informativoDoReparo()
{
    Composicao c;
    c.executa("INSERT INTO INFO_PECAS_REPAROS (CHAVE_INFORMATIVO, CHAVE_REPARO) VALUES (1, 1)");
    QList<int> abertos;
    c.vista->abreInformativoProduto = [&abertos](int chave) { abertos << chave; };
    c.abas->AbrirReparo(1);
    VistaReparo *r = c.reparo;
    QCOMPARE(r->tabRepInfo->property("corAba").value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(r->tabRepInfo->property("corTextoAba").value<QColor>(), QColor(Qt::white));
    r->pagDetReparo->setCurrentWidget(r->tabRepInfo);
    enter(r->gridReparoInfos);
    QCOMPARE(abertos, QList<int>{1});
}

// Follows Return through the grids of each view and checks which tab opens and which row it
// selects.
void TestVistasProdutos::navegacaoComSelecao()
{
    Composicao c;
    // Vehicle 3 is in both markets; vehicle 4 is in neither, so the manufacturer's vehicle list is
    // expected to leave it out.
    c.executa("INSERT INTO VEICULO (CHAVE, DESCRICAO, CHAVE_FABRICANTE, MERCADO_ABR, MERCADO_ALA) "
              "VALUES (3, 'AUTOVIA T-500', 1, 'SIM', 'SIM')");
    c.executa("INSERT INTO VEICULO (CHAVE, DESCRICAO, CHAVE_FABRICANTE, MERCADO_ABR, MERCADO_ALA) "
              "VALUES (4, 'AUTOVIA FORA', 1, 'NAO', 'NAO')");

    // Component 5 (second in kit 1 and in part 1): its kit and its part open
    // with it selected.
    c.abas->AbrirComponente(5);
    VistaComponente *co = c.componente;
    QCOMPARE(co->edtCompDescricao->text(), QStringLiteral("MOLA DE RETORNO"));
    QCOMPARE(co->tCompPecas->fieldByName("CHAVE_PECA").asInteger(), 1);
    QCOMPARE(co->tCompReparos->fieldByName("CHAVE_REPARO").asInteger(), 1);
    enter(co->gridComponetesReparos);
    QCOMPARE(c.ativa<TReparoTabSheet>()->Chave, 1);
    QCOMPARE(c.reparo->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 5);
    c.abas->AbrirComponente(5);
    enter(co->gridComponetesPecas);
    QCOMPARE(c.ativa<TPecaTabSheet>()->Chave, 1);
    QCOMPARE(c.vista->dados()->tPecaMontagem->fieldByName("CHAVE_PECA_FILHA").asInteger(), 5);

    // From the kit: its part with the kit selected, a component, a maker.
    c.abas->AbrirReparo(1);
    VistaReparo *r = c.reparo;
    // first() puts the kit on component 4, the row that Return then opens.
    r->tReparoComponentes->first();
    enter(r->gridReparoComponentes);
    QCOMPARE(c.ativa<TComponenteTabSheet>()->Chave, 4);
    QCOMPARE(co->edtCompDescricao->text(), QStringLiteral("PISTÃO"));
    c.abas->AbrirReparo(1);
    enter(r->gridReparoPecas);
    QCOMPARE(c.ativa<TPecaTabSheet>()->Chave, 1);
    QCOMPARE(c.vista->dados()->tPecaReparos->fieldByName("CHAVE_REPARO").asInteger(), 1);

    // An existing kit tab opened from a component keeps its own row.
    c.abas->AbrirComponente(5);
    enter(co->gridComponetesReparos);
    QCOMPARE(r->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 4);

    // Manufacturer → its vehicles in the market by description → part.
    c.executa("INSERT INTO REFERENCIA_CRUZADA (CHAVE, NUMERO_FABRICANTE, CHAVE_FABRICANTE, CHAVE_REPARO) "
              "VALUES (9, 'R-1', 1, 1)");
    c.abas->AbrirReparo(1);
    // Page 2 of the kit details holds the references grid.
    r->pagDetReparo->setCurrentIndex(2);
    r->tReparoReferencias->locate("CHAVE", 9);
    enter(r->gridReparoReferencias);
    QCOMPARE(c.ativa<TFabricanteTabSheet>()->Chave, 1);
    VistaFabricante *f = c.fabricante;
    QCOMPARE(f->edtFabricante->text(), QStringLiteral("AUTOVIA"));
    QCOMPARE(f->tFabricanteVeiculos->recordCount(), 2);
    // With the list ordered by description, the last row is expected to be vehicle 3.
    f->tFabricanteVeiculos->last();
    QCOMPARE(f->tFabricanteVeiculos->fieldByName("CHAVE").asInteger(), 3);
    enter(f->gridVeiculos);
    auto *veiculo = c.ativa<TVeiculoTabSheet>();
    QCOMPARE(veiculo->Chave, 3);
    QCOMPARE(c.veiculo->edtVeiculoFabricante->text(), QStringLiteral("AUTOVIA"));
    QVERIFY(c.veiculo->tVeiculoPecas->isEmpty());
    // No parts: the placeholder picture.
    QCOMPARE(c.veiculo->imgPecaVeiculo->imagem().size(), QSize(200, 200));
    // Vehicle 1, from the shared data, has a note and a part with a photo.
    c.abas->AbrirVeiculo(1);
    QCOMPARE(c.veiculo->edtVeiculoObs->text(), QStringLiteral("Até o chassi 9999"));
    QCOMPARE(c.veiculo->imgPecaVeiculo->imagem().size(), QSize(300, 300));
    // The photos' internal hints (the column they remember) are no tooltips.
    for (QWidget *foto :
         {static_cast<QWidget *>(c.veiculo->imgPecaVeiculo), static_cast<QWidget *>(co->imgPecaComponente),
          static_cast<QWidget *>(r->imgReparo)})
        QVERIFY2(foto->toolTip().isEmpty(), qPrintable(foto->toolTip()));
    // Return on vehicle 1's current part opens part 1.
    enter(c.veiculo->gridPecasVeiculo);
    QCOMPARE(c.ativa<TPecaTabSheet>()->Chave, 1);
}

// A resized window refits the columns of the visible views' grids to their
// new widths, through the window's resize step.
void TestVistasProdutos::gradesAcompanhamAJanela()
{
    ModuloVistas::Instala();
    Composicao c;
    c.janela->resize(1024, 680);
    // The window is shown so the grids get real viewport widths.
    c.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.janela));
    // A grid fits when the widths of its visible columns add up exactly to its viewport width;
    // hidden columns are left out of the sum.
    auto preenche = [](QTableView *g) {
        int soma = 0;
        for (int i = 0; i < g->model()->columnCount(); ++i)
            soma += g->isColumnHidden(i) ? 0 : g->columnWidth(i);
        return soma == g->viewport()->width();
    };
    // Each entry opens one view and lists the grids that view must fit.
    const QList<std::pair<std::function<void()>, QList<QTableView *>>> vistas = {
        {[&c] { c.abas->AbrirReparo(1); }, {c.reparo->gridReparoPecas, c.reparo->gridReparoComponentes}},
        {[&c] { c.abas->AbrirComponente(5); },
         {c.componente->gridComponetesPecas, c.componente->gridComponetesReparos}},
        {[&c] { c.abas->AbrirVeiculo(1); }, {c.veiculo->gridPecasVeiculo}},
        {[&c] { c.abas->AbrirFabricante(1); }, {c.fabricante->gridVeiculos}}};
    for (const auto &[abre, grades] : vistas) {
        // Each view starts from the same window size before it opens, so every pass resizes from
        // one known width.
        c.janela->resize(1024, 680);
        abre();
        // A short wait lets queued layout work run; QTRY_VERIFY2 then retries until the columns
        // fit or it times out.
        QTest::qWait(20);
        for (QTableView *g : grades)
            QTRY_VERIFY2(preenche(g), qPrintable(g->objectName()));
        for (const QSize tamanho : {QSize(1280, 800), QSize(1100, 700)}) {
            c.janela->resize(tamanho);
            // After each resize, the startup hooks' grid-fitting step is called on the window
            // directly.
            GanchosInicio().ajustaGrades(c.janela);
            for (QTableView *g : grades)
                QTRY_VERIFY2(preenche(g), qPrintable(g->objectName()));
        }
    }
}

// Ctrl+C on a product grid row copies the number the row shows.
void TestVistasProdutos::ctrlCCopiaNumero()
{
    Composicao c;
    // Shown and exposed so that the grid can take keyboard focus for the shortcut.
    c.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.janela));
    c.abas->AbrirReparo(1);
    for (GradeVista *g : {c.reparo->gridReparoPecas, c.reparo->gridReparoComponentes}) {
        // Clearing first means that stale clipboard text cannot pass the comparison.
        QGuiApplication::clipboard()->clear();
        g->setFocus();
        g->selectRow(0);
        // Finds the first model column whose field starts with NUM_TELKA; coluna stays -1 and
        // fails the check if none does.
        int coluna = -1;
        for (int k = 0; k < g->modelo()->columns().size() && coluna < 0; ++k)
            if (g->modelo()->columns()[k].field.startsWith(QStringLiteral("NUM_TELKA")))
                coluna = k;
        QVERIFY(coluna >= 0);
        // The expected text is what row 0 displays, trimmed, not the raw field value.
        const QString mostrado = g->model()->index(0, coluna).data().toString().trimmed();
        QVERIFY(!mostrado.isEmpty());
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), mostrado);
    }
}

// Each kit, component and vehicle tab keeps its own grid row and detail page while the views'
// shared widgets move between tabs; switching back restores them.
void TestVistasProdutos::posicaoPorAba()
{
    Composicao c;
    insereReparo2(c);
    VistaReparo *r = c.reparo;
    c.abas->AbrirReparo(1);
    QWidget *kit1 = c.pagPrincipal->currentWidget();
    // Kit 1 is left on its last component and on detail page 2 before kit 2 opens.
    r->tReparoComponentes->last();
    r->pagDetReparo->setCurrentIndex(2);
    c.abas->AbrirReparo(2);
    // A new tab starts on page 0 and on its first row, which in kit 2 is part 5.
    QCOMPARE(r->pagDetReparo->currentIndex(), 0);
    QCOMPARE(r->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 5);
    r->tReparoComponentes->last();
    c.pagPrincipal->setCurrentWidget(kit1);
    QCOMPARE(r->pnlReparo->parentWidget(), kit1);
    QCOMPARE(r->pagDetReparo->currentIndex(), 2);
    // Kit 1's last component is part 5 too, so this checks the restored row.
    QCOMPARE(r->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 5);
    c.abas->AbrirReparo(2);
    // Kit 2 returns to its own last row, part 4.
    QCOMPARE(r->tReparoComponentes->fieldByName("CHAVE_PECA_FILHA").asInteger(), 4);

    // Component: the kit list's row per tab.
    c.abas->AbrirComponente(4);
    QWidget *comp4 = c.pagPrincipal->currentWidget();
    c.componente->tCompReparos->locate("CHAVE_REPARO", 2);
    c.abas->AbrirComponente(5);
    // Component 5's tab starts on its first kit row, not on the row left in component 4's tab.
    QCOMPARE(c.componente->tCompReparos->currentRow(), 0);
    c.pagPrincipal->setCurrentWidget(comp4);
    QCOMPARE(c.componente->tCompReparos->fieldByName("CHAVE_REPARO").asInteger(), 2);

    // Vehicle: the part row and its photo.
    c.executa("INSERT INTO VEICULOS_PECAS (CHAVE_VEICULO, CHAVE_PECA) VALUES (1, 2)");
    c.abas->AbrirVeiculo(1);
    QWidget *veiculo1 = c.pagPrincipal->currentWidget();
    VistaVeiculo *v = c.veiculo;
    QCOMPARE(v->tVeiculoPecas->recordCount(), 2);
    v->tVeiculoPecas->locate("CHAVE_PECA", 2);
    // Part 2 shows the placeholder size.
    QCOMPARE(v->imgPecaVeiculo->imagem().size(), QSize(200, 200));
    c.abas->AbrirVeiculo(2);
    c.pagPrincipal->setCurrentWidget(veiculo1);
    QCOMPARE(v->tVeiculoPecas->fieldByName("CHAVE_PECA").asInteger(), 2);
    v->tVeiculoPecas->locate("CHAVE_PECA", 1);
    // Moving back to part 1 swaps in its own photo.
    QCOMPARE(v->imgPecaVeiculo->imagem().size(), QSize(300, 300));

    // Manufacturer: the shown tab is not reloaded.
    c.abas->AbrirFabricante(1);
    VistaFabricante *f = c.fabricante;
    // Closing the dataset by hand marks the tab; if reopening the shown tab reloaded it, the
    // dataset would be active again.
    f->tFabricanteVeiculos->close();
    c.abas->AbrirFabricante(1);
    QVERIFY(!f->tFabricanteVeiculos->isActive());
}

void TestVistasProdutos::legendas_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("legenda");
    // Captions hold up to 16 characters; a longer description is cut to 16 and gets an ellipsis.
    QTest::newRow("16") << "ABCDEFGHIJKLMNOP"
                        << "ABCDEFGHIJKLMNOP";
    QTest::newRow("17") << "ABCDEFGHIJKLMNOPQ"
                        << "ABCDEFGHIJKLMNOP...";
}

void TestVistasProdutos::legendas()
{
    QFETCH(QString, descricao);
    QFETCH(QString, legenda);
    Composicao c;
    // The description is bound as :P1, and manufacturer 7 and vehicle 7 share it, so both captions
    // follow the same length rule.
    c.executa("INSERT INTO FABRICANTE (CHAVE, DESCRICAO, ABREV) VALUES (7, :P1, 'X')", {descricao});
    c.executa("INSERT INTO VEICULO (CHAVE, DESCRICAO, CHAVE_FABRICANTE, MERCADO_ABR, MERCADO_ALA) "
              "VALUES (7, :P1, 7, 'SIM', 'SIM')",
              {descricao});
    c.abas->AbrirFabricante(7);
    QCOMPARE(c.legenda(), legenda);
    QCOMPARE(c.fabricante->edtFabricante->text(), descricao);
    c.abas->AbrirVeiculo(7);
    QCOMPARE(c.legenda(), legenda);
    QCOMPARE(c.veiculo->edtVeiculoDescricao->text(), descricao);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(TestVistasProdutos)
#include "tst_vistasprodutos.moc"
