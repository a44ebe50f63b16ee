/*
 * Builds a main window for view tests. It sets a temporary program folder, the language suffix and
 * local-database mode globally, opens a TDM on the test databases, and adds a tab page with
 * statistics, tab area, quick search and history and favourites lists. It then applies
 * market-based query rewriting and installs the part view with its queries translated. The
 * destructor deletes the window before dm and restores the globals. executa and executaImg run
 * parameterised SQL on the two databases; the other helpers make a PNG and read the part view's
 * panels and grid.
 */
#include "ComposicaoPeca.h"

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
#include "views/DadosPeca.h"
#include "views/GradeVista.h"
#include "views/InstalaVistaPeca.h"
#include "views/PainelPeca.h"
#include "views/PnlImagemDet.h"
#include "views/TPnlIndex.h"
#include "views/VistaPeca.h"

#include <QBuffer>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

LocalTable *abreLista(QObject *dono, const QString &arquivo)
{
    // The lists are LocalTable files in PastaPrograma, so the constructor sets that folder first.
    // AbreOuCriaArquivoDados opens the file or creates it, and the table is left on its first row.
    auto *t = new LocalTable(dono);
    t->setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t->setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    t->setIndexFieldName(QStringLiteral("IND_FAV_HIST"));
    t->setFileName(PastaPrograma() + arquivo);
    AbreOuCriaArquivoDados(t);
    t->first();
    return t;
}

void roda(db::Database *banco, db::Transaction *transacao, const QString &sql, const QVariantList &valores)
{
    db::Statement s(banco, transacao);
    s.prepare(sql);
    // Values bind by position to :P1, :P2, ...; {a, b} sets P1 = a and P2 = b.
    for (int i = 0; i < valores.size(); ++i)
        s.setParam(QStringLiteral("P%1").arg(i + 1), valores[i]);
    s.execute();
    // Committed after each statement, with the transaction kept open for the next.
    transacao->commitRetaining();
}

} // namespace

ComposicaoPeca::ComposicaoPeca(const QString &sufixo)
{
    testsupport::initTestEngine();
    // Set before abreLista, which places its files in this folder.
    PastaPrograma() = temporaria.path() + QLatin1Char('/');
    SufixoIdioma() = sufixo;
    // The destructor sets this back to false.
    BancoLocal() = true;
    dm = new db::TDM;
    dm->Banco->setDatabaseName(dbs.telka());
    dm->Banco->open();
    dm->BancoImg->setDatabaseName(dbs.img());
    dm->BancoImg->open();
    dm->tParam->open();

    janela = new QWidget;
    janela->setObjectName(QStringLiteral("frmPrincipal"));
    janela->resize(1280, 800);
    auto *coluna = new QVBoxLayout(janela);
    coluna->setContentsMargins(0, 0, 0, 0);
    pagPrincipal = new QTabWidget(janela);
    pagPrincipal->setObjectName(QStringLiteral("pagPrincipal"));
    coluna->addWidget(pagPrincipal);
    auto *inicio = new QWidget;
    inicio->setObjectName(QStringLiteral("tabInicio"));
    pagPrincipal->addTab(inicio, QStringLiteral("Início "));
    auto *areaInicio = new QWidget(inicio);
    areaInicio->setObjectName(QStringLiteral("pnlInicio"));

    estatisticas = new Estatisticas(dm, janela);
    abas = new AreaAbas(pagPrincipal, dm, estatisticas, janela);
    auto *busca = new BuscaRapida(areaInicio, dm, abas, janela);
    tHist = abreLista(janela, QStringLiteral("tHist.txt"));
    tFav = abreLista(janela, QStringLiteral("tFav.txt"));
    listas = new HistoricoFavoritos(busca, tHist, tFav, estatisticas, janela);
    // Queries on the window are rewritten with the market conditions of the suffix before the part
    // view is installed.
    db::ReescreveConsultas(janela, db::CondicoesDoMercado(sufixo));
    estatisticas->AbreClicks();
    vista = InstalaVistaPeca(janela, dm, abas, listas);
    // The start-up's query translation, for the view's datasets.
    for (db::Dataset *d : vista->dados()->findChildren<db::Dataset *>())
        d->setSelectSql(TraduzConsulta(d->objectName(), d->selectSql(), sufixo));

    janela->show();
    if (!QTest::qWaitForWindowExposed(janela))
        qWarning("window not exposed");
}

ComposicaoPeca::~ComposicaoPeca()
{
    // The window is deleted before dm, since its views were built on dm; then the suffix and mode
    // are reset.
    delete janela;
    delete dm;
    SufixoIdioma() = QString();
    BancoLocal() = false;
}

void ComposicaoPeca::executa(const QString &sql, const QVariantList &valores)
{
    roda(dm->Banco, dm->Transacao, sql, valores);
}

void ComposicaoPeca::executaImg(const QString &sql, const QVariantList &valores)
{
    roda(dm->BancoImg, dm->TransacaoImg, sql, valores);
}

QByteArray ComposicaoPeca::figura(int largura, int altura)
{
    // A white image of the given size, returned as PNG bytes.
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

TPnlIndex *ComposicaoPeca::chamada(int chaveFigura) const
{
    // Returns the index panel on the part view whose ChaveFigura matches, or null when none does.
    for (TPnlIndex *p : PnlIndices(vista->painel()->pnlVista)) {
        if (p->ChaveFigura == chaveFigura)
            return p;
    }
    return nullptr;
}

QStringList ComposicaoPeca::numerosComponentes() const
{
    QStringList r;
    // Column 1 of the components grid, in row order.
    const auto *m = vista->painel()->gridPecaComponentes->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 1).data().toString();
    return r;
}
