#include "TraducaoTela.h"

#include "ColunasIdioma.h"
#include "TextosTela.h"
#include "TraducaoConsultas.h"
#include "Traduz.h"

#include "app/HomePanel.h"
#include "app/RotinasTexto.h"
#include "app/TfrmPrincipal.h"
#include "db/Dataset.h"

#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QWidget>

namespace {

QHash<QString, QString> &modelos()
{
    static QHash<QString, QString> m;
    return m;
}

// The language of the pass: an unknown lang.sis text counts as Portuguese
// here, so that no column or query ever names a column that does not exist.
QString sufixoValido()
{
    const QString &s = SufixoIdioma();
    return s == QLatin1String("_ESP") || s == QLatin1String("_ING") ? s : QString();
}

QList<db::Dataset *> datasetsChamados(QObject *janela, const QString &nome)
{
    return janela->findChildren<db::Dataset *>(nome);
}

// The component named nome among the window's own (not in its dialogs).
QObject *componente(QWidget *janela, const QString &nome)
{
    for (QObject *c : textostela::Componentes(janela))
        if (c->objectName() == nome)
            return c;
    return nullptr;
}

} // namespace

TraducaoTela::TraducaoTela(TfrmPrincipal *principal, db::AbstractDataset *tLabels)
    : QObject(principal), m_principal(principal), m_tLabels(tLabels)
{
    setObjectName(QStringLiteral("TraducaoTela"));
}

QString TraducaoTela::ModeloConsulta(const QString &dataset)
{
    return modelos().value(dataset);
}

void TraducaoTela::TraduzTela()
{
    if (m_traduzida)
        return;
    m_traduzida = true;
    const QString sufixo = sufixoValido();

    // 1-2: the search's language argument, then the templates as they are.
    for (db::Dataset *d : datasetsChamados(m_principal, QStringLiteral("tBusca")))
        d->setSelectSql(SubstituiMarcadorIdioma(d->selectSql(), sufixo));
    salvaModelos({QStringLiteral("tBusca"), QStringLiteral("tInfo"), QStringLiteral("tInfoLidos"),
                  QStringLiteral("tInfosPesquisa"), QStringLiteral("tBuscaVeiculo")});

    // 3: tooltips in every language.
    AplicaDicas();

    // 4: Portuguese is what the window was designed in.
    if (sufixo.isEmpty())
        return;

    vinculaColunas(sufixo);
    traduzConsultas(sufixo);
    salvaModelos({QStringLiteral("tBusca"), QStringLiteral("tBuscaVeiculo"), QStringLiteral("tInfo"),
                  QStringLiteral("tInfoLidos")});
    traduzComponentes();

    // 9: the prompt of the search box.
    m_principal->FTextoPadraoBusca = Traduz(m_principal->FTextoPadraoBusca);
    if (textoPadraoBusca)
        textoPadraoBusca(m_principal->FTextoPadraoBusca);
    if (QLineEdit *busca = m_principal->findChild<QLineEdit *>(QStringLiteral("edtBusca")))
        busca->setText(m_principal->FTextoPadraoBusca);

    traduzTitulo();
}

void TraducaoTela::salvaModelos(const QStringList &datasets)
{
    for (const QString &nome : datasets) {
        if (auto *d = m_principal->findChild<db::Dataset *>(nome))
            modelos().insert(nome, d->selectSql());
    }
    if (salvaModeloBusca)
        salvaModeloBusca();
}

void TraducaoTela::AplicaDicas()
{
    if (!m_tLabels || !m_tLabels->isActive())
        return;
    const QString coluna = QStringLiteral("HINT") + SufixoIdioma();
    if (m_tLabels->fieldIndex(coluna) < 0 || m_tLabels->fieldIndex(QStringLiteral("NOME")) < 0)
        return;
    const db::Bookmark onde = m_tLabels->bookmark();
    m_tLabels->disableControls();
    for (m_tLabels->first(); !m_tLabels->eof(); m_tLabels->next()) {
        const QString dica = m_tLabels->fieldByName(coluna).asString();
        if (dica.isEmpty())
            continue;
        QObject *alvo = componente(m_principal, m_tLabels->fieldByName(QStringLiteral("NOME")).asString());
        if (!alvo)
            continue;
        // Qt shows every tooltip that is set: setting it switches it on.
        alvo->setProperty("toolTip", dica);
        alvo->setProperty("tag", 1);
    }
    m_tLabels->gotoBookmark(onde);
    m_tLabels->enableControls();
}

void TraducaoTela::vinculaColunas(const QString &sufixo)
{
    // 5: the picture controls of the parameters record are bound by the
    // database start-up itself.
    for (const ColunaConteudo &c : TabelaColunasConteudo()) {
        if (c.vinculadaNaConexao)
            continue;
        for (QObject *controle : m_principal->findChildren<QObject *>(c.controle))
            controle->setProperty("dataField", ColunaIdioma(c.coluna, sufixo, c.ingles_ENG));
    }
    // The tiles keep their PDF and link column names in their panel's hint.
    for (int n = 1; n <= 4; ++n) {
        auto *painel = m_principal->findChild<QWidget *>(QStringLiteral("pnlInfo%1").arg(n));
        if (!painel)
            continue;
        const QString pdf = QStringLiteral("INFOMER_PDF_%1").arg(n);
        const QString link = QStringLiteral("INFOMER_LINK_%1").arg(n);
        QString dica = painel->toolTip();
        dica = SubstituiTexto(dica, pdf, ColunaIdioma(pdf, sufixo, true));
        dica = SubstituiTexto(dica, link, ColunaIdioma(link, sufixo, true));
        painel->setToolTip(dica);
    }
}

void TraducaoTela::traduzConsultas(const QString &sufixo)
{
    // 6: each dataset named in the table, in the table's order.
    QSet<db::Dataset *> feitos;
    for (const TraducaoConsulta &t : TabelaTraducaoConsultas()) {
        for (const QString &nome : t.datasets) {
            for (db::Dataset *d : datasetsChamados(m_principal, nome)) {
                if (feitos.contains(d))
                    continue;
                feitos.insert(d);
                d->setSelectSql(TraduzConsulta(nome, d->selectSql(), sufixo));
            }
        }
    }
}

void TraducaoTela::traduzComponentes()
{
    // 8: every text of the table, whole.
    for (const textostela::Texto &t : textostela::TextosDaJanela(m_principal)) {
        if (t.texto.isEmpty())
            continue;
        const QString traducao = Traduz(t.texto);
        if (traducao != t.texto)
            t.grava(traducao);
    }
}

void TraducaoTela::traduzTitulo()
{
    // 10: "<design caption> (v<version>)": the caption translated, the
    // version part kept; any further bracketed note is dropped.
    const QString titulo = m_principal->windowTitle();
    const QString nome = CampoDelimitado(titulo, QStringLiteral("("), 1).trimmed();
    const QString versao = CampoDelimitado(titulo, QStringLiteral("("), 2);
    m_principal->setWindowTitle(Traduz(nome) + QStringLiteral(" (") + versao);
}
