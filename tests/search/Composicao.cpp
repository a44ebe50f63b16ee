/*
 * Builds the main window's search setup on a plain test window, over the shared or privately owned
 * fixture databases. The constructor sets the program-folder, language and local-database globals.
 * It then opens the catalogue and creates the tab widget and home page. Next it wires statistics,
 * tab workspace, quick search and the history and favourites lists, applies the start-up query
 * rewrites and shows the window. The destructor resets the language and local-database globals.
 * Helpers run SQL, type searches and read back the grid.
 */
#include "Composicao.h"

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/LocalTable.h"
#include "app/RotinasDados.h"
#include "content/Estatisticas.h"
#include "db/Database.h"
#include "db/DatasetModel.h"
#include "db/QueryTemplates.h"
#include "db/Statement.h"
#include "db/TDM.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/BuscaRapida.h"
#include "search/HistoricoFavoritos.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

LocalTable *AbreLista(QObject *dono, const QString &arquivo, bool historico)
{
    auto *t = new LocalTable(dono);
    t->setObjectName(historico ? QStringLiteral("tHist") : QStringLiteral("tFav"));
    t->setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t->setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    t->setIndexFieldName(QStringLiteral("IND_FAV_HIST"));
    t->setFileName(PastaPrograma() + arquivo);
    AbreOuCriaArquivoDados(t);
    if (historico) {
        // Trims from the last row while 20 or more remain, so a 25-row history ends with 19.
        t->last();
        while (t->recordCount() >= 20)
            t->remove();
    }
    t->first();
    return t;
}

Composicao::Composicao(const QString &sufixo, const QString &pastaPrograma,
                       testsupport::TestDatabases *bancos)
{
    testsupport::initTestEngine();
    // Without shared databases the fixture makes its own, and proprias keeps them alive as long as
    // the fixture.
    if (!bancos) {
        proprias = std::make_unique<testsupport::TestDatabases>();
        bancos = proprias.get();
    }
    dbs = bancos;
    // An empty folder falls back to the temporary directory with a trailing slash, because
    // AbreLista appends file names straight to PastaPrograma().
    pasta = pastaPrograma.isEmpty() ? temporaria.path() + QLatin1Char('/') : pastaPrograma;
    // The globals must be set before the widgets and lists below are built, since AbreLista reads
    // PastaPrograma().
    PastaPrograma() = pasta;
    SufixoIdioma() = sufixo;
    BancoLocal() = true;

    dm = new db::TDM;
    dm->Banco->setDatabaseName(dbs->telka());
    dm->Banco->open();

    janela = new QWidget;
    janela->setObjectName(QStringLiteral("frmPrincipal"));
    janela->resize(1000, 700);
    auto *coluna = new QVBoxLayout(janela);
    pagPrincipal = new QTabWidget(janela);
    pagPrincipal->setObjectName(QStringLiteral("pagPrincipal"));
    coluna->addWidget(pagPrincipal);
    auto *inicio = new QWidget;
    inicio->setObjectName(QStringLiteral("tabInicio"));
    pagPrincipal->addTab(inicio, QStringLiteral("Início "));
    areaInicio = new QWidget(inicio);
    areaInicio->setObjectName(QStringLiteral("pnlInicio"));
    areaInicio->setGeometry(0, 0, 980, 600);

    estatisticas = new Estatisticas(dm, janela);
    abas = new AreaAbas(pagPrincipal, dm, estatisticas, janela);
    busca = new BuscaRapida(areaInicio, dm, abas, janela);
    busca->Posiciona(60, 40);
    tHist = AbreLista(janela, QStringLiteral("tHist.txt"), true);
    tFav = AbreLista(janela, QStringLiteral("tFav.txt"), false);
    listas = new HistoricoFavoritos(busca, tHist, tFav, estatisticas, janela);

    // The start-up's rewrites: market markers and keys, then the language.
    db::ReescreveConsultas(janela, db::CondicoesDoMercado(sufixo));
    // The language marker is substituted before translation, and SalvaModeloBusca runs only after
    // this rewrite.
    busca->tBusca->setSelectSql(TraduzConsulta(
        QStringLiteral("tBusca"), SubstituiMarcadorIdioma(busca->tBusca->selectSql(), sufixo), sufixo));
    busca->SalvaModeloBusca();
    estatisticas->AbreClicks();

    janela->show();
    if (!QTest::qWaitForWindowExposed(janela))
        qWarning("window not exposed");
    busca->edtBusca->setFocus();
}

Composicao::~Composicao()
{
    // The window goes first, taking the widgets and lists it owns, before the database they were
    // given.
    delete janela;
    delete dm;
    BancoLocal() = false;
    SufixoIdioma() = QString();
}

void Composicao::executa(const QString &sql, const QVariantList &valores)
{
    db::Statement s(dm->Banco, dm->Transacao);
    s.prepare(sql);
    // Values bind by position to P1, P2 and so on; a single value fills :P1.
    for (int i = 0; i < valores.size(); ++i)
        s.setParam(QStringLiteral("P%1").arg(i + 1), valores[i]);
    s.execute();
    // commitRetaining makes the rows visible while keeping the transaction the widgets share.
    dm->Transacao->commitRetaining();
}

void Composicao::digita(const QString &texto)
{
    QTest::keyClicks(busca->edtBusca, texto);
    // Waits up to 5 s for the typing timer to stop, meaning the search has been started.
    QTRY_VERIFY_WITH_TIMEOUT(!busca->TimerBusca->isActive(), 5000);
    // The search runs away from this thread; its rows follow shortly.
    busca->AguardaBusca();
}

QList<QStringList> Composicao::linhasGrade() const
{
    QList<QStringList> r;
    const auto *m = busca->gridBusca->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList l;
        // Column 3 is skipped; these four give kind, text, CHAVE and ORDEM.
        for (int c : {0, 1, 2, 4})
            l << m->index(i, c).data().toString();
        r << l;
    }
    return r;
}
