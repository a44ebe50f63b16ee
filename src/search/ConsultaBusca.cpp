/*
 * Builds the quick search's SQL and the helpers that read its rows. TextoConsultaBusca joins seven
 * SELECT branches with UNION ALL: parts, parts by mechanical term, repair kits, components,
 * manufacturer cross-references, vehicles and makers. Each branch returns the same eight columns,
 * with an ORDEM constant from 1 to 6. PadraoBusca turns the typed text into a LIKE pattern.
 * TextoExibicaoBusca and CorTipoBusca use a row's ORDEM to choose how it is shown in the grid.
 */
#include "ConsultaBusca.h"

#include "app/RotinasTexto.h"

namespace {

// S(x): x upper-cased and stripped of accents by the database procedure.
QString semAcentos(const QString &x)
{
    // Wraps any SQL expression in a scalar subselect over the procedure, and both sides of each
    // LIKE go through it, so case and accents are ignored on both sides alike.
    return QStringLiteral("(SELECT PS_TEXTO FROM REMOVE_ACENTOS_MODRI(UPPER(") + x + QStringLiteral(")))");
}

// The quoted pattern text used in every LIKE. No .arg is ever applied to P here, so its markers
// stay in the SQL text as written.
const QString P = QStringLiteral("'%1%1%'");

// The number-or-name condition parts, kits and components share: the
// number upper-cased, the description and the alternative names also
// stripped of accents.
QString porNumeroOuNome(const QString &alias)
{
    // .arg(alias) binds only to the first literal, before the + runs, so P is left as it is. With
    // alias "PE", the number test reads UPPER(PE.NUM_TELKA) LIKE UPPER(...), and DESCRICAO and
    // SIMILARIDADE are ORed with it. The text ends with ")\n", so each caller appends its own "AND
    // ..." filters.
    return QStringLiteral("(UPPER(%1.NUM_TELKA) LIKE UPPER(").arg(alias) + P + QStringLiteral(")\n   OR ") +
           semAcentos(alias + QStringLiteral(".DESCRICAO")) + QStringLiteral(" LIKE ") + semAcentos(P) +
           QStringLiteral("\n   OR ") + semAcentos(alias + QStringLiteral(".SIMILARIDADE")) +
           QStringLiteral(" LIKE ") + semAcentos(P) + QStringLiteral(")\n");
}

} // namespace

// The columns must keep the same order and count in every branch, because UNION ALL pairs them by
// position. UNION ALL also keeps duplicates: a part that matches both by name and by mechanical
// term appears twice.
QString TextoConsultaBusca()
{
    const QString comentario = QStringLiteral("/*SE MECHER NAS STRINGS AQUI, DEVE MEXER TAMBÉM ONDE GERA "
                                              "TEXTO DE TRADUÇÃO E ONDE TRADUZ OS SQLs*/\n");
    QString sql = comentario + comentario + comentario;

    // Parts and components read the same PECA table and differ only in PECA = 'SIM' or 'NAO'.
    // Parts get ORDEM 1 and components get ORDEM 3.
    sql += QStringLiteral(
               "/*PECAS*/\n"
               "SELECT TRIM(TRIM(PE.NUM_TELKA) || ' - ' || TRIM(PE.DESCRICAO)) || (SELECT RETORNO FROM "
               "RETORNA_TEXTO_BUSCA(PE.CHAVE, 'PECA', 'X_IDIOMA')) TEXTO,\n"
               "'Peça' TIPO, PE.NUM_TELKA INFO1, PE.DESCRICAO INFO2, PE.CHAVE CHAVE, 1 ORDEM,\n"
               "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
               "FROM PECA PE\n"
               "WHERE ") +
           porNumeroOuNome(QStringLiteral("PE")) +
           QStringLiteral("AND PE.ATIVO = 'SIM' AND PE.PECA = 'SIM' /*MERCADO_PE*/\n"
                          "UNION ALL\n");

    // This branch gives the same ORDEM 1 as the part branch. It puts the mechanical term in
    // parentheses in place of the RETORNA_TEXTO_BUSCA suffix.
    sql += QStringLiteral("/*PECAS PELO TERMO MECANICO*/\n"
                          "SELECT TRIM(TRIM(PE.NUM_TELKA) || ' - ' || TRIM(PE.DESCRICAO) || ' (' || "
                          "TRIM(PE.TERMO_MECANICO) || ')') TEXTO,\n"
                          "'Peça' TIPO, PE.NUM_TELKA INFO1, PE.DESCRICAO INFO2, PE.CHAVE, 1 ORDEM,\n"
                          "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
                          "FROM PECA PE\n"
                          "WHERE ") +
           semAcentos(QStringLiteral("PE.TERMO_MECANICO")) + QStringLiteral(" LIKE ") + semAcentos(P) +
           QStringLiteral("\n"
                          "AND PE.ATIVO = 'SIM' AND PE.PECA = 'SIM' /*MERCADO_PE*/\n"
                          "UNION ALL\n");

    sql += QStringLiteral(
               "/*REPAROS*/\n"
               "SELECT TRIM(TRIM(RE.NUM_TELKA) || ' - ' || TRIM(RE.DESCRICAO)) || (SELECT RETORNO FROM "
               "RETORNA_TEXTO_BUSCA(RE.CHAVE, 'REPARO', 'X_IDIOMA')) TEXTO,\n"
               "'Reparo' TIPO, RE.NUM_TELKA INFO1, RE.DESCRICAO INFO2, RE.CHAVE, 2 ORDEM,\n"
               "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
               "FROM REPARO RE\n"
               "WHERE ") +
           porNumeroOuNome(QStringLiteral("RE")) +
           QStringLiteral("AND RE.ATIVO = 'SIM' /*MERCADO_RE*/\n"
                          "UNION ALL\n");

    sql += QStringLiteral("/*COMPONENTES*/\n"
                          "SELECT TRIM(TRIM(PE.NUM_TELKA) || ' - ' || TRIM(PE.DESCRICAO)) TEXTO,\n"
                          "'Componente' TIPO, PE.NUM_TELKA INFO1, PE.DESCRICAO INFO2, PE.CHAVE, 3 ORDEM,\n"
                          "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
                          "FROM PECA PE\n"
                          "WHERE ") +
           porNumeroOuNome(QStringLiteral("PE")) +
           QStringLiteral("AND PE.ATIVO = 'SIM' AND PE.PECA = 'NAO' /*MERCADO_PE*/\n"
                          "UNION ALL\n");

    // INFO_COLUNA_GRID_BUSCA is 'PE' when CHAVE_PECA is non-zero, and 'RE' when it is null or
    // zero. CorTipoBusca colours the row from this value. The LEFT JOINs followed by the ATIVO
    // test keep only references whose part or kit is active. The second test also matches the
    // number with its spaces removed.
    sql += QStringLiteral(
               "/*REFERENCIA*/\n"
               "SELECT TRIM(TRIM(RC.NUMERO_FABRICANTE) || ' (' || TRIM(FA.DESCRICAO) || ')') || (SELECT "
               "RETORNO FROM RETORNA_TEXTO_BUSCA(RC.CHAVE, 'REFERENCIA', 'X_IDIOMA')) TEXTO,\n"
               "'Ref.Fabric.' TIPO, RC.NUMERO_FABRICANTE INFO1, '' INFO2, RC.CHAVE, 4 ORDEM,\n"
               "DECODE(COALESCE(RC.CHAVE_PECA, 0), 0, 'RE', 'PE') INFO_COLUNA_GRID_BUSCA, "
               "0 IND_FAV_HIST\n"
               "FROM REFERENCIA_CRUZADA RC\n"
               "LEFT JOIN FABRICANTE FA ON FA.CHAVE = RC.CHAVE_FABRICANTE\n"
               "LEFT JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA\n"
               "LEFT JOIN REPARO RE ON RE.CHAVE = RC.CHAVE_REPARO\n"
               "WHERE (UPPER(RC.NUMERO_FABRICANTE) LIKE UPPER(") +
           P + QStringLiteral(")\n   OR ") +
           semAcentos(QStringLiteral("REPLACE(RC.NUMERO_FABRICANTE, ' ', '')")) + QStringLiteral(" LIKE ") +
           semAcentos(P) +
           QStringLiteral(")\n"
                          "AND ((PE.ATIVO = 'SIM' /*MERCADO_PE*/ )\n"
                          "OR (RE.ATIVO = 'SIM' /*MERCADO_RE*/ ))\n"
                          "UNION ALL\n");

    // Unlike the other product branches, vehicles have no ATIVO filter. Their only other condition
    // is the MERCADO_VE marker.
    sql += QStringLiteral("/*VEICULOS*/\n"
                          "SELECT TRIM(VE.DESCRICAO) || (SELECT RETORNO FROM RETORNA_TEXTO_BUSCA(VE.CHAVE, "
                          "'VEICULO', 'X_IDIOMA')) TEXTO,\n"
                          "'Veículo' TIPO, VE.DESCRICAO INFO1, '' INFO2, VE.CHAVE, 5 ORDEM,\n"
                          "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
                          "FROM VEICULO VE\n"
                          "WHERE (") +
           semAcentos(QStringLiteral("VE.DESCRICAO")) + QStringLiteral(" LIKE ") + semAcentos(P) +
           QStringLiteral("\n   OR ") + semAcentos(QStringLiteral("REPLACE(VE.DESCRICAO, ' ', '')")) +
           QStringLiteral(" LIKE ") + semAcentos(P) +
           QStringLiteral(")\n"
                          "/*MERCADO_VE*/\n"
                          "UNION ALL\n");

    // The first alternative compares with the pattern only upper-cased, not
    // stripped of its accents.
    sql += QStringLiteral("/*FABRICANTES*/\n"
                          "SELECT TRIM(FA.DESCRICAO) TEXTO,\n"
                          "'Montadora' TIPO, FA.DESCRICAO INFO1, '' INFO2, FA.CHAVE, 6 ORDEM,\n"
                          "'' INFO_COLUNA_GRID_BUSCA, 0 IND_FAV_HIST\n"
                          "FROM FABRICANTE FA\n"
                          "WHERE (") +
           semAcentos(QStringLiteral("FA.DESCRICAO")) + QStringLiteral(" LIKE UPPER(") + P +
           QStringLiteral(")\n   OR ") + semAcentos(QStringLiteral("REPLACE(FA.DESCRICAO, ' ', '')")) +
           QStringLiteral(" LIKE ") + semAcentos(P) + QStringLiteral(")\n ORDER BY 6");
    // ORDER BY 6 sorts by column position, which is ORDEM. Rows with the same ORDEM come out in no
    // order set by the query.
    return sql;
}

QString TextoPadraoBuscaProjeto()
{
    // The fixed placeholder wording. It names the three kinds of key the box accepts.
    return QStringLiteral("Referência TELKA, Referência OE, Nome do Produto");
}

QString PadraoBusca(const QString &texto)
{
    // The text is cut to kTamanhoMaximoBusca before the spaces become %. For example, "filtro
    // oleo" gives "%filtro%oleo%", which matches both words in that order with anything between
    // them.
    QString padrao = QLatin1Char('%') +
                     texto.left(kTamanhoMaximoBusca).replace(QLatin1Char(' '), QLatin1Char('%')) +
                     QLatin1Char('%');
    // The pattern is spliced inside a quoted SQL literal, where a quote would end the literal. The
    // quotes are removed after the cut, so the result can be shorter than the limit plus two.
    padrao.remove(QLatin1Char('\''));
    return padrao;
}

QString TextoExibicaoBusca(const QString &texto, const QString &info1, int ordem)
{
    // Only part and repair-kit rows have their number reformatted. Every other kind returns its
    // text unchanged.
    if (ordem != OrdemPeca && ordem != OrdemReparo)
        return texto;
    // The number column may come padded; the text holds it trimmed.
    const QString numero = info1.trimmed();
    // An empty number would leave nothing to find in the text, so the text comes back as it is.
    if (numero.isEmpty())
        return texto;
    // The trimmed number inside the display text is swapped for its FormataNumeroTelka form.
    return SubstituiTexto(texto, numero, FormataNumeroTelka(numero));
}

// Gives each ORDEM its grid background colour. An unknown ORDEM returns a default-constructed,
// invalid QColor.
QColor CorTipoBusca(int ordem, const QString &infoColuna)
{
    switch (ordem) {
    case OrdemPeca:
        return QColor(205, 231, 255);
    case OrdemReparo:
        return QColor(192, 247, 188);
    case OrdemComponente:
        return QColor(255, 255, 160);
    case OrdemReferencia:
        // A cross-reference takes the part colour for 'PE' and the kit colour for anything else,
        // 'RE' included.
        return infoColuna.trimmed() == QLatin1String("PE") ? CorTipoBusca(OrdemPeca)
                                                           : CorTipoBusca(OrdemReparo);
    case OrdemVeiculo:
        return QColor(213, 201, 195);
    case OrdemFabricante:
        return QColor(242, 242, 240);
    default:
        return {};
    }
}
