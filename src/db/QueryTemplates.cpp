/*
 * Builds the market filter texts for a language suffix and rewrites the select texts of datasets.
 * Market markers become AND clauses, and fixed design keys in four named datasets become the
 * :CHAVE parameter. ReescreveConsultas walks every Dataset below an owner and applies both
 * rewrites, markers first. PreencheBusca fills a search template separately.
 */
#include "QueryTemplates.h"
#include "Dataset.h"

#include <QObject>

namespace db {

namespace {
// Example: condicao("AND", "PE", "ABR") gives "AND PE.MERCADO_ABR = 'SIM'".
QString condicao(const QString &inicio, const QString &alias, const QString &mercado)
{
    return inicio + QLatin1Char(' ') + alias + QStringLiteral(".MERCADO_") + mercado +
           QStringLiteral(" = 'SIM'");
}
} // namespace

CondicoesMercado CondicoesDoMercado(const QString &sufixoIdioma)
{
    CondicoesMercado c;
    // Any other suffix returns the conditions with every field empty, so
    // SubstituiMarcadoresMercado then replaces each marker with empty text.
    if (sufixoIdioma.isEmpty())
        c.mercado = QStringLiteral("ABR");
    else if (sufixoIdioma == QStringLiteral("_ESP"))
        c.mercado = QStringLiteral("ALA");
    else
        return c;
    c.mercadoPE = condicao(QStringLiteral("AND"), QStringLiteral("PE"), c.mercado);
    c.mercadoRE = condicao(QStringLiteral("AND"), QStringLiteral("RE"), c.mercado);
    c.mercadoVE = condicao(QStringLiteral("AND"), QStringLiteral("VE"), c.mercado);
    // Unlike the three marker texts, this one opens a clause with WHERE instead of extending one
    // with AND.
    c.FWhereMercadoVeiculo = condicao(QStringLiteral("WHERE"), QStringLiteral("VE"), c.mercado);
    return c;
}

QString SubstituiMarcadoresMercado(const QString &sql, const CondicoesMercado &condicoes)
{
    QString out = sql;
    out.replace(QStringLiteral("/*MERCADO_PE*/"), condicoes.mercadoPE, Qt::CaseInsensitive);
    out.replace(QStringLiteral("/*MERCADO_RE*/"), condicoes.mercadoRE, Qt::CaseInsensitive);
    out.replace(QStringLiteral("/*MERCADO_VE*/"), condicoes.mercadoVE, Qt::CaseInsensitive);
    return out;
}

const QList<ChaveFixa> &ChavesFixas()
{
    static const QList<ChaveFixa> chaves{
        {QStringLiteral("tPeca"), QStringLiteral("WHERE PE.CHAVE = 1"), QStringLiteral("1")},
        {QStringLiteral("tPecaPrint"), QStringLiteral("WHERE PE.CHAVE = 1"), QStringLiteral("1")},
        {QStringLiteral("tReparoPecas"), QStringLiteral("WHERE PR.CHAVE_REPARO = 4399"),
         QStringLiteral("4399")},
        {QStringLiteral("tFabricanteVeiculos"), QStringLiteral("WHERE CHAVE_FABRICANTE = 1"),
         QStringLiteral("1")},
    };
    return chaves;
}

QString SubstituiChaveFixa(const QString &sql, const ChaveFixa &chave)
{
    // The search is case-sensitive. If the design text is absent, the SQL is returned unchanged,
    // so a second rewrite of already rewritten text is a no-op.
    const qsizetype at = sql.indexOf(chave.textoProjeto);
    if (at < 0)
        return sql;
    QString trecho = chave.textoProjeto;
    // Example: "WHERE PR.CHAVE_REPARO = 4399" with literal "4399" becomes "WHERE PR.CHAVE_REPARO =
    // :CHAVE". Only the first literal inside the design text changes, and only the first
    // occurrence of that text in the SQL.
    trecho.replace(trecho.indexOf(chave.literal), chave.literal.size(), QStringLiteral(":CHAVE"));
    return sql.left(at) + trecho + sql.mid(at + chave.textoProjeto.size());
}

QString SubstituiChavesFixas(const QString &datasetName, const QString &sql)
{
    for (const ChaveFixa &chave : ChavesFixas()) {
        // The first entry whose dataset name matches exactly is applied; later entries are not
        // tried.
        if (chave.dataset == datasetName)
            return SubstituiChaveFixa(sql, chave);
    }
    return sql;
}

void ReescreveConsultas(QObject *owner, const CondicoesMercado &condicoes)
{
    // findChildren searches recursively by default, so datasets nested inside other children are
    // rewritten too.
    const QList<Dataset *> datasets = owner->findChildren<Dataset *>();
    for (Dataset *dataset : datasets)
        dataset->setSelectSql(SubstituiMarcadoresMercado(dataset->selectSql(), condicoes));
    for (Dataset *dataset : datasets)
        dataset->setSelectSql(SubstituiChavesFixas(dataset->objectName(), dataset->selectSql()));
}

QString PreencheBusca(const QString &modelo, const QString &padrao)
{
    // The copy keeps the caller's template intact. Every '%1%1%' occurrence is replaced in one
    // call.
    return QString(modelo).replace(QStringLiteral("%1%1%"), padrao, Qt::CaseInsensitive);
}

} // namespace db
