/*
 * Holds a fixed table of per-dataset text rewrites and applies them to SQL texts with a language
 * suffix. TraduzConsulta walks the whole table, takes every entry whose dataset list names the
 * dataset, and applies that entry's rules in order, each one a case-insensitive replace-all with
 * "%S" expanded to the suffix. SubstituiMarcadorIdioma does the same kind of replace for the
 * single marker "X_IDIOMA". The table is built once, on the first call, and handed out by
 * reference.
 */
#include "TraducaoConsultas.h"

namespace {

// The text arrives by value, so the replace works on a copy and the caller's string is untouched.
QString replaceIgnoringCase(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to, Qt::CaseInsensitive);
}

} // namespace

// A function-local static: it is built on the first call, and every later call returns the same
// object.
const QVector<TraducaoConsulta> &TabelaTraducaoConsultas()
{
    // Where a column must keep the name grids and code read, the replacement
    // names the old column as an alias.
    static const QVector<TraducaoConsulta> tabela{
        {{"tBusca"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S"}, {"RE.DESCRICAO", "RE.DESCRICAO%S"}}},
        {{"tFotos"}, {{"FP.DESCRICAO", "FP.DESCRICAO%S DESCRICAO"}}},
        {{"tFamiliaSubGrupoPecas"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S DESCRICAO"}}},
        {{"tPeca", "tPecaPrint"},
         {{"DESCRICAO", "DESCRICAO%S DESCRICAO"},
          {"OBSERVACOES", "OBSERVACOES%S OBSERVACOES"},
          {"INFOTEC", "INFOTEC%S INFOTEC"}}},
        {{"tPecaReparos"},
         {{"RE.DESCRICAO,", "RE.DESCRICAO%S DESCRICAO,"},
          {"RE.OBSERVACOES", "RE.OBSERVACOES%S OBSERVACOES"},
          {"BY RE.DESCRICAO", "BY RE.DESCRICAO%S"}}},
        {{"tReparosPecas"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S DESCRICAO"}}},
        {{"tPecaMontagem"},
         {{"PE.DESCRICAO", "PE.DESCRICAO%S DESCRICAO"}, {"PEFI.DESCRICAO", "PEFI.DESCRICAO%S"}}},
        {{"tMontagemFigura"}, {{".OBSERVACOES", ".OBSERVACOES%S"}}},
        {{"tPecaInfos", "tReparoInfos"},
         {{"INF.DESCRICAO,", "INF.DESCRICAO%S DESCRICAO,"}, {"AND INF.DESCRICAO", "AND INF.DESCRICAO%S"}}},
        {{"tReparo"},
         {{"RE.DESCRICAO", "RE.DESCRICAO%S DESCRICAO"}, {"RE.OBSERVACOES", "RE.OBSERVACOES%S OBSERVACOES"}}},
        {{"tReparoComponentes"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S"}}},
        {{"tReparoPecas"}, {{"RE.DESCRICAO", "RE.DESCRICAO%S"}, {"PE.DESCRICAO", "PE.DESCRICAO%S"}}},
        {{"tVeiculo", "tBuscaVeiculo"}, {{"VE.OBSERVACAO", "VE.OBSERVACAO%S OBSERVACAO"}}},
        {{"tVeiculoPecas", "tBuscaVeiculoPecas"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S"}}},
        {{"tInfo", "tInfoLidos"},
         {{"DESCRICAO,", "DESCRICAO%S DESCRICAO,"}, {"AND DESCRICAO", "AND DESCRICAO%S"}}},
        {{"tProduto"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S"}, {"RE.DESCRICAO", "RE.DESCRICAO%S"}}},
        {{"tCompPecas"}, {{"PE.DESCRICAO", "PE.DESCRICAO%S"}}},
        {{"tCompReparos"}, {{"RE.DESCRICAO", "RE.DESCRICAO%S"}}},
    };
    return tabela;
}

QString TraduzConsulta(const QString &dataset, const QString &sql, const QString &sufixo)
{
    // Portuguese is the language the texts are written in.
    if (sufixo.isEmpty())
        return sql;
    // Each rule works on the output of the one before it, so a later rule sees the earlier
    // replacements. For example, with "_ING" the tFotos rule turns "FP.DESCRICAO" into
    // "FP.DESCRICAO_ING DESCRICAO".
    QString out = sql;
    for (const TraducaoConsulta &t : TabelaTraducaoConsultas()) {
        // A dataset that no entry names gets no rule, and its sql comes back unchanged.
        if (!t.datasets.contains(dataset))
            continue;
        for (const RegraTraducaoConsulta &r : t.regras) {
            QString to = r.substituiPor;
            // The "%S" is expanded in a copy, so the shared table keeps its placeholder for the
            // next call.
            to.replace(QStringLiteral("%S"), sufixo);
            out = replaceIgnoringCase(out, r.procura, to);
        }
    }
    return out;
}

QString SubstituiMarcadorIdioma(const QString &sql, const QString &sufixo)
{
    // With "_ESP", "where x_idioma" becomes "where _ESP". With an empty suffix the marker is
    // simply removed.
    return replaceIgnoringCase(sql, QStringLiteral("X_IDIOMA"), sufixo);
}
