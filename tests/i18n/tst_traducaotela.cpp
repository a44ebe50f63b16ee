// The one-time translation pass on the real main window: Portuguese leaves
// every text alone but the search's language marker and the tooltips;
// Spanish and English translate every caption, tab, grid title and prompt
// the dictionary holds, bind the content controls and rewrite the queries
// to the language's columns.

#include "ProgramaIdioma.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/RotinasArquivos.h"
#include "app/StartupHooks.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/QueryTemplates.h"
#include "i18n/TextosTela.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/TraducaoTela.h"
#include "i18n/Traduz.h"
#include "support/DialogRecorder.h"
#include "support/TestDatabases.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using idiomateste::Instalacao;
using idiomateste::Programa;
using textostela::Texto;
using textostela::Tipo;

namespace {

// A search text with the language marker, and the description column the
// language rewrite turns into the language's.
const QString kBusca = QStringLiteral("SELECT FIRST 5 PE.CHAVE, PE.DESCRICAO, 'X_IDIOMA' IDIOMA FROM PECA PE "
                                      "ORDER BY 1");

// What other screens put on the window before the database start-up: the
// datasets with their design texts rewritten for the market, a grid, and
// content controls bound to the parameters record.
void criaTelas(TfrmPrincipal *p)
{
    // The search dataset is built apart from the query table so that its text keeps the 'X_IDIOMA'
    // marker and the bare PE.DESCRICAO column. These are the two things the language pass is
    // expected to change, or, in Portuguese, to strip.
    auto *busca = new db::Dataset(p->DM->Banco, p);
    busca->setObjectName(QStringLiteral("tBusca"));
    busca->setSelectSql(kBusca);
    // Each dataset in the query table gets its design text with the market markers and fixed keys
    // already replaced. This matches the state the pass would meet at start-up. Parenting it to
    // the window lets consulta find it by object name.
    for (const QString &nome : db::DatasetsComConsulta()) {
        auto *d = new db::Dataset(p->DM->Banco, p);
        d->setObjectName(nome);
        d->setSelectSql(db::SubstituiChavesFixas(
            nome, db::SubstituiMarcadoresMercado(db::ConsultaProjeto(nome), p->FCondicoesMercado)));
    }
    // The grid sits on the home tab, so its column titles count as visible texts in traduzido.
    // Only the title of column 1, "Descrição", is checked by name, against Traduz.
    auto *grade = new QTableView(p->Moldura->tabInicio);
    grade->setObjectName(QStringLiteral("gridTeste"));
    auto *modelo = new db::DatasetModel(grade);
    modelo->setColumns({{QStringLiteral("NUM_TELKA"), 10, QStringLiteral("Nº TELKA")},
                        {QStringLiteral("DESCRICAO"), 30, QStringLiteral("Descrição")}});
    grade->setModel(modelo);
    // Both labels are created with no data field and bound in the next lines. traduzido then
    // expects "SOBRE" plus the suffix, and for mAjuda the row's ajuda value, which ends in "_ENG"
    // for English.
    for (const char *nome : {"dbmSobre", "mAjuda"}) {
        auto *l = new QLabel(p->Moldura->tabInicio);
        l->setObjectName(QLatin1String(nome));
    }
    p->findChild<QLabel *>(QStringLiteral("dbmSobre"))->setProperty("dataField", QStringLiteral("SOBRE"));
    p->findChild<QLabel *>(QStringLiteral("mAjuda"))
        ->setProperty("dataField", QStringLiteral("AJUDA_INICIAL"));
    // The tooltip holds two names joined by a backslash. traduzido expects each half to gain the
    // language ending, e.g. "INFOMER_PDF_1_ESP\INFOMER_LINK_1_ESP", and expects tag 1 to stay.
    auto *tile = new QWidget(p->Moldura->tabInicio);
    tile->setObjectName(QStringLiteral("pnlInfo1"));
    tile->setToolTip(QStringLiteral("INFOMER_PDF_1\\INFOMER_LINK_1"));
    tile->setProperty("tag", 1);
}

// The name must belong to a dataset created on the window, because findChild gives a null pointer
// for an unknown name and the result is used at once.
QString consulta(TfrmPrincipal *p, const QString &nome)
{
    return p->findChild<db::Dataset *>(nome)->selectSql();
}

// Texts of the window keyed by component, kind and place within it.
struct Chave
{
    // n is the text's ordinal among texts of the same component and kind. A widget with two texts
    // of one kind therefore yields two keys rather than one overwriting the other.
    QObject *c;
    Tipo tipo;
    int n;
    bool operator==(const Chave &o) const { return c == o.c && tipo == o.tipo && n == o.n; }
};
// The hash mixes the same three members that operator== compares, which QHash needs so that equal
// keys land in the same bucket.
size_t qHash(const Chave &k, size_t seed = 0)
{
    return qHashMulti(seed, k.c, int(k.tipo), k.n);
}
// contagem is post-incremented per component and kind, so the first caption of a widget gets n = 0
// and the second n = 1. Keys taken before and after the pass match only if TextosDaJanela lists a
// component's texts in the same order both times.
QHash<Chave, QString> textos(QWidget *janela)
{
    QHash<Chave, QString> h;
    QHash<QPair<QObject *, int>, int> contagem;
    for (const Texto &t : textostela::TextosDaJanela(janela))
        h.insert({t.componente, t.tipo, contagem[{t.componente, int(t.tipo)}]++}, t.texto);
    return h;
}

// The dictionary has a line for the phrase with the language's field filled
// (a translation may well be spelt like the Portuguese).
bool noDicionario(TfrmPrincipal *p, const QString &frase)
{
    // Field 1 of a dictionary line is the Portuguese key, field 2 is Spanish and field 3 is
    // English. Any suffix other than "_ESP" reads field 3.
    const int campo = SufixoIdioma() == QLatin1String("_ESP") ? 2 : 3;
    const QStringList linhas = p->Moldura->mTraduz->toPlainText().split(QLatin1Char('\n'));
    // The first line whose trimmed key equals the phrase decides, even if a later line for the
    // same phrase fills the field. This follows Traduz's first-line-wins lookup.
    for (const QString &linha : linhas)
        if (CampoDicionario(linha, 1).trimmed() == frase)
            return !CampoDicionario(linha, campo).trimmed().isEmpty();
    return false;
}

// A DatasetModel is not a widget, so it takes the visibility of its parent, which for the grid
// built in criaTelas is the table view. Any other non-widget object counts as hidden and is not
// required to be in the dictionary.
bool visivel(QObject *c, QWidget *janela)
{
    if (auto *w = qobject_cast<QWidget *>(c))
        return w->isVisibleTo(janela);
    if (auto *m = qobject_cast<db::DatasetModel *>(c))
        return visivel(m->parent(), janela);
    return false;
}

} // namespace

class tst_TraducaoTela : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void portugues_data();
    void portugues();
    void traduzido_data();
    void traduzido();
};

void tst_TraducaoTela::initTestCase()
{
    testsupport::initTestEngine();
}

void tst_TraducaoTela::portugues_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("dica");
    // The empty suffix stands for Portuguese. dica is the tooltip expected on the Portuguese
    // footer label.
    QTest::newRow("português") << QString() << QStringLiteral("Catálogo em português");
}

void tst_TraducaoTela::portugues()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, dica);
    Instalacao inst(sufixo);
    testsupport::DialogRecorder caixas;
    QHash<Chave, QString> antes;
    QString tPecaAntes;
    QString modeloBusca;
    LigacoesIdioma ligacoes;
    Programa *pp = nullptr;
    // The hook reaches the window through pp, which points at p only once Programa's constructor
    // has returned.
    ligacoes.salvaModeloBusca = [&] { modeloBusca = consulta(pp->janela.get(), QStringLiteral("tBusca")); };
    // The first lambda runs on the window before the database start-up. It snapshots every text
    // and the tPeca query, so the checks below compare against the state from before the pass.
    Programa p(
        [&](TfrmPrincipal *j) {
            criaTelas(j);
            antes = textos(j);
            tPecaAntes = consulta(j, QStringLiteral("tPeca"));
        },
        ligacoes);
    pp = &p;
    const QString titulo = p->windowTitle();
    QVERIFY(p.pronto());

    const QString busca = consulta(p.janela.get(), QStringLiteral("tBusca"));
    // In Portuguese the marker is removed while the description column stays PE.DESCRICAO. The
    // model saved by the hook, and the one TraducaoTela keeps, equal the final text.
    QVERIFY(!busca.contains(QStringLiteral("X_IDIOMA"), Qt::CaseInsensitive));
    QVERIFY(busca.contains(QStringLiteral("PE.DESCRICAO,")));
    QCOMPARE(modeloBusca, busca);
    QCOMPARE(TraducaoTela::ModeloConsulta(QStringLiteral("tBusca")), busca);
    // tPeca is compared with its own earlier text: no column rewrite happens in Portuguese.
    QCOMPARE(consulta(p.janela.get(), QStringLiteral("tPeca")), tPecaAntes);
    QCOMPARE(p->windowTitle(), titulo);
    QCOMPARE(p->Inicio->edtBusca->text(), HomePanel::kTextoPadraoBusca);
    QCOMPARE(p->findChild<QLabel *>(QStringLiteral("mAjuda"))->property("dataField").toString(),
             QStringLiteral("AJUDA_INICIAL"));

    QLabel *lblPor = p->Moldura->lblPor;
    QCOMPARE(lblPor->toolTip(), dica);
    QCOMPARE(lblPor->text(), QStringLiteral("Português"));
    const QHash<Chave, QString> depois = textos(p.janela.get());
    // For a key that appears only after the pass, antes.value gives an empty string. Such a text
    // would therefore have to be empty to pass.
    for (auto it = depois.begin(); it != depois.end(); ++it)
        QCOMPARE(it.value(), antes.value(it.key()));
    QVERIFY(caixas.boxes().isEmpty());
}

void tst_TraducaoTela::traduzido_data()
{
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<QString>("mercado");
    QTest::addColumn<QString>("ajuda");
    QTest::addColumn<QString>("dicaTile");
    QTest::newRow("espanhol") << QStringLiteral("_ESP") << QStringLiteral("ALA")
                              << QStringLiteral("AJUDA_INICIAL_ESP")
                              << QStringLiteral("INFOMER_PDF_1_ESP\\INFOMER_LINK_1_ESP");
    QTest::newRow("inglês") << QStringLiteral("_ING") << QString() << QStringLiteral("AJUDA_INICIAL_ENG")
                            << QStringLiteral("INFOMER_PDF_1_ENG\\INFOMER_LINK_1_ENG");
}

void tst_TraducaoTela::traduzido()
{
    QFETCH(QString, sufixo);
    QFETCH(QString, mercado);
    QFETCH(QString, ajuda);
    QFETCH(QString, dicaTile);
    // The search is opened further down and must return rows, so this installation is given a
    // catalogue with data.
    Instalacao inst(sufixo, idiomateste::CatalogoDemo());
    testsupport::DialogRecorder caixas;
    QHash<Chave, QString> antes;
    QHash<QString, QString> consultasAntes;
    QString prompt;
    LigacoesIdioma ligacoes;
    // This hook records the prompt text the pass hands on, compared further down with the box and
    // FTextoPadraoBusca.
    ligacoes.textoPadraoBusca = [&](const QString &t) { prompt = t; };
    Programa p(
        [&](TfrmPrincipal *j) {
            criaTelas(j);
            antes = textos(j);
            for (const QString &nome : db::DatasetsComConsulta())
                consultasAntes.insert(nome, consulta(j, nome));
        },
        ligacoes);
    // The window is shown so that the isVisible check on lblIng holds.
    p->show();
    QVERIFY(p.pronto());
    TfrmPrincipal *j = p.janela.get();
    QCOMPARE(p->FCondicoesMercado.mercado, mercado);
    QVERIFY(p->Moldura->lblIng->isVisible());

    // Every text is the dictionary's, and every visible one is in it.
    QStringList faltam;
    const QHash<Chave, QString> depois = textos(j);
    for (auto it = antes.begin(); it != antes.end(); ++it) {
        if (!depois.contains(it.key()))
            continue; // a tooltip label, checked below
        // Traduz returns its input when no line matches, so this check alone would let an
        // untranslated text pass. The dictionary check that follows catches the visible ones.
        QCOMPARE(depois.value(it.key()), Traduz(it.value()));
        const QString pt = it.value().trimmed();
        // Only phrases are required in the dictionary: one-character texts and texts containing
        // '[' are skipped.
        const bool frase = pt.size() > 1 && !pt.contains(QLatin1Char('['));
        if (frase && visivel(it.key().c, j) && !noDicionario(j, pt) && !faltam.contains(pt))
            faltam << pt;
    }
    // Comparing with an empty list makes a failure print every missing phrase at once.
    QCOMPARE(faltam, QStringList());
    auto *grade = j->findChild<QTableView *>(QStringLiteral("gridTeste"));
    QCOMPARE(grade->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             Traduz(QStringLiteral("Descrição")));
    // This guards against the header check above passing trivially because the dictionary has no
    // translation.
    QVERIFY(Traduz(QStringLiteral("Descrição")) != QStringLiteral("Descrição"));
    // The key "Início " carries a trailing blank. The tab text is whatever Traduz gives for it.
    QCOMPARE(p->Moldura->pagPrincipal->tabText(p->Moldura->pagPrincipal->indexOf(p->Moldura->tabInicio)),
             Traduz(QStringLiteral("Início ")));

    // A label with a stored tooltip keeps its caption and shows the
    // language's tooltip.
    QLabel *capturar = p->Moldura->lblCapturar;
    // The caption stays Portuguese although the dictionary translates it (checked next). The pass
    // only swaps this label's tooltip for the language's stored one.
    QCOMPARE(capturar->text(), QStringLiteral("Capturar Tela"));
    QVERIFY(Traduz(capturar->text()) != capturar->text());
    QCOMPARE(capturar->toolTip(), sufixo == QLatin1String("_ESP")
                                      ? QStringLiteral("Capturar la pantalla actual")
                                      : QStringLiteral("Capture the current screen"));
    QCOMPARE(capturar->property("tag").toInt(), 1);

    // Prompt of the search box and the title.
    const QString promptTraduzido = Traduz(HomePanel::kTextoPadraoBusca);
    QVERIFY(promptTraduzido != HomePanel::kTextoPadraoBusca);
    QCOMPARE(p->Inicio->edtBusca->text(), promptTraduzido);
    QCOMPARE(p->FTextoPadraoBusca, promptTraduzido);
    QCOMPARE(prompt, promptTraduzido);
    // The title is the translated program name followed by " (v", the executable's file version
    // and ")".
    QCOMPARE(p->windowTitle(), Traduz(QStringLiteral("Catálogo TELKA")) + QStringLiteral(" (v") +
                                   VersaoArquivo(QCoreApplication::applicationFilePath()) + QLatin1Char(')'));

    // Content columns of the language ("_ENG" for the home help and tiles).
    QCOMPARE(j->findChild<QLabel *>(QStringLiteral("mAjuda"))->property("dataField").toString(), ajuda);
    // For this label the suffix is appended as is, e.g. "SOBRE_ING", unlike the "_ENG" used for
    // the help and tiles.
    QCOMPARE(j->findChild<QLabel *>(QStringLiteral("dbmSobre"))->property("dataField").toString(),
             QStringLiteral("SOBRE") + sufixo);
    QCOMPARE(j->findChild<QWidget *>(QStringLiteral("pnlInfo1"))->toolTip(), dicaTile);
    QCOMPARE(p->Moldura->imgParamLogo->property("dataField").toString(),
             QStringLiteral("LOGO_CATALOGO") + sufixo);

    // Every query of the table rewritten once; the search reads the
    // language's descriptions.
    for (const QString &nome : db::DatasetsComConsulta())
        QCOMPARE(consulta(j, nome), TraduzConsulta(nome, consultasAntes.value(nome), sufixo));
    // The stored model for tBuscaVeiculo equals its current text, so the model is saved after the
    // rewrite, not from the design text.
    QCOMPARE(TraducaoTela::ModeloConsulta(QStringLiteral("tBuscaVeiculo")),
             consulta(j, QStringLiteral("tBuscaVeiculo")));
    auto *busca = j->findChild<db::Dataset *>(QStringLiteral("tBusca"));
    // The expected text puts the suffix in place of the marker first and then applies the column
    // rewrite to the result.
    QCOMPARE(busca->selectSql(),
             TraduzConsulta(QStringLiteral("tBusca"), SubstituiMarcadorIdioma(kBusca, sufixo), sufixo));
    busca->open();
    QVERIFY(!busca->isEmpty());
    // The IDIOMA column returns the literal the marker became, e.g. "_ESP".
    QCOMPARE(busca->fieldByName(QStringLiteral("IDIOMA")).asString(), sufixo);
    const QString chave = busca->fieldByName(QStringLiteral("CHAVE")).asString();
    // A direct query on PECA for the same key shows that the search's DESCRICAO plus suffix field
    // holds that language's description.
    const QString descricao = busca->fieldByName(QStringLiteral("DESCRICAO") + sufixo).asString();
    db::Dataset direto(p.dm.Banco);
    direto.setSelectSql(QStringLiteral("SELECT DESCRICAO%1 FROM PECA WHERE CHAVE = %2").arg(sufixo, chave));
    direto.open();
    QCOMPARE(descricao, direto.field(0).asString());
    busca->close();

    // The pass runs once: a second start-up call changes nothing.
    const QString buscaAgora = busca->selectSql();
    // The start-up hook is called a second time: an unchanged query and prompt show that the pass
    // does not apply twice.
    GanchosInicio().traduzTela(j);
    QCOMPARE(busca->selectSql(), buscaAgora);
    QCOMPARE(p->Inicio->edtBusca->text(), promptTraduzido);
    QVERIFY(caixas.boxes().isEmpty());
}

QTEST_MAIN(tst_TraducaoTela)
#include "tst_traducaotela.moc"
