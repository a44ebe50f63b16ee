/*
 * Holds each named dataset's design query text in one table that is built on the first lookup and
 * kept for the rest of the program. Both public functions walk that same table. ConsultaProjeto
 * returns the text of the first entry whose name matches exactly, and DatasetsComConsulta lists
 * every name in table order. The table is read-only once built, so calls may come in any order and
 * may repeat. Nothing here rewrites a text, so markers, named parameters and placeholders reach
 * the caller exactly as written.
 */
#include "ConsultasPrincipal.h"

#include <QHash>

namespace db {

namespace {

// One table row, pairing a dataset name with its design text. Both members are set when the table
// is built and never change afterwards.
struct Entrada
{
    // Lookup key, compared with QString's case-sensitive equality, so "tPeca" matches but "tpeca"
    // or "TPECA" does not. Each name in the shown table appears once, so the first-match rule in
    // ConsultaProjeto never has to choose between entries.
    QString dataset;
    // Query text returned verbatim, line breaks included. Named parameters differ by entry: most
    // bind :CHAVE, tReparosPecas binds :CHAVE_PECA and :CHAVE_REPARO, and tFotos and tProduto use
    // :GRUPO and :TEXTO twice each. In tFotos the test :GRUPO = 'X' comes first, so binding 'X'
    // returns every FAMILIA_PECA row, while any other value keeps only that group. tInfo and
    // tInfoLidos carry a <COND> token inside their WHERE, which this file leaves as written.
    QString texto;
};

// Design texts, runnable as they stand: literal keys and market markers
// are rewritten once at start, then the language columns. The loose items
// of tPecaMontagem join their kit items directly: its condition on
// MONTAGEM_FIGURA leaves no row an outer join would add, and the outer join
// read every kit item of the catalogue for each part shown. The component
// view's tCompPecas and tCompReparos join the same way for the same reason
// (their conditions are on the other side of the join).
const QVector<Entrada> &entradas()
{
    // Function-local static: C++ builds it once, on the first call to entradas(), with thread-safe
    // initialization, and destroys it at exit. QStringLiteral stores each text in read-only data
    // at compile time. Entry order here is the order DatasetsComConsulta reports. Numeric ORDER BY
    // positions follow the select list, so moving a column changes the sort. Both UNION ALL
    // branches of tPecaMontagem give 15 columns in step, and ORDER BY 7 sorts by MO.ORDEM or
    // CAST(MF.TEXTO AS INTEGER). Its \n after the -- line ends that comment; without it, the
    // second SELECT would be commented out.
    static const QVector<Entrada> lista{
        {QStringLiteral("tPeca"),
         QStringLiteral(
             "SELECT PE.CHAVE, PE.NUM_TELKA, PE.DESCRICAO, PE.CHAVE_SUBSTITUTO, PE.DESCONTINUADO, PE.ATIVO, "
             "PE.OBSERVACOES, SU.NUM_TELKA NUM_TELKA_SUBSTITUTO, PE.INFOTEC, PE.COMPLEMENTO_SUBGRUPO, "
             "PE.COMP_VENDE_AVULSO, PE.VENDAS_ABR, PE.VENDAS_ALA FROM PECA PE LEFT JOIN PECA SU ON SU.CHAVE "
             "= PE.CHAVE_SUBSTITUTO WHERE PE.CHAVE = 1 /*MERCADO_PE*/")},
        {QStringLiteral("tFotoPeca"),
         QStringLiteral("SELECT CHAVE_PECA, FIGURA_DETALHADA, FOTO_PECA_PESQUISA FROM IMG_PECA WHERE "
                        "CHAVE_PECA = :CHAVE")},
        {QStringLiteral("tPecaReparos"),
         QStringLiteral(
             "SELECT PR.CHAVE, PR.CHAVE_PECA, PR.CHAVE_REPARO, RE.NUM_TELKA, RE.DESCRICAO, "
             "RE.CHAVE_SUBSTITUTO, RE.DESCONTINUADO, RE.ATIVO, RE.OBSERVACOES FROM PECAS_REPAROS PR LEFT "
             "JOIN REPARO RE ON RE.CHAVE = PR.CHAVE_REPARO WHERE CHAVE_PECA = :CHAVE AND RE.ATIVO = 'SIM' "
             "/*MERCADO_RE*/ AND EXISTS(SELECT 1 FROM REPAROS_PECAS REPE WHERE REPE.CHAVE_REPARO = "
             "PR.CHAVE_REPARO) ORDER BY RE.DESCRICAO /*SE MUDAR ESTE ORDER, MUDAR NA TRADUÇÃO*/")},
        {QStringLiteral("tReparosPecas"),
         QStringLiteral("SELECT RP.CHAVE, RP.CHAVE_REPARO, RP.CHAVE_PECA, PE.NUM_TELKA, PE.DESCRICAO, "
                        "RP.PECA_AVULSA FROM REPAROS_PECAS RP LEFT JOIN PECA PE ON PE.CHAVE = RP.CHAVE_PECA "
                        "LEFT JOIN MONTAGEM MO ON MO.CHAVE_PECA_FILHA = RP.CHAVE_PECA AND MO.CHAVE_PECA = "
                        ":CHAVE_PECA WHERE RP.CHAVE_REPARO = :CHAVE_REPARO")},
        {QStringLiteral("tVeiculosPecas"),
         QStringLiteral(
             "SELECT VE.CHAVE, VE.DESCRICAO, FA.DESCRICAO DESCRICAO_FABRICANTE, RC.NUMERO_FABRICANTE FROM "
             "VEICULOS_PECAS VP LEFT JOIN VEICULO VE ON VE.CHAVE = VP.CHAVE_VEICULO LEFT JOIN PECA PE ON "
             "PE.CHAVE = VP.CHAVE_PECA LEFT JOIN FABRICANTE FA ON FA.CHAVE = VE.CHAVE_FABRICANTE LEFT JOIN "
             "REFERENCIA_CRUZADA RC ON RC.CHAVE_FABRICANTE = VE.CHAVE_FABRICANTE AND RC.CHAVE_PECA = "
             "PE.CHAVE WHERE VP.CHAVE_PECA = :CHAVE /*MERCADO_VE*/ ORDER BY VE.DESCRICAO /*SE MUDAR ESSE "
             "ORDER BY, MUDAR A TRADUÇÃO DO tVeiculosPeca*/")},
        {QStringLiteral("tPecaReferencias"),
         QStringLiteral("SELECT RC.CHAVE, FA.DESCRICAO, RC.NUMERO_FABRICANTE, FA.CHAVE CHAVE_FABRICANTE FROM "
                        "REFERENCIA_CRUZADA RC LEFT JOIN FABRICANTE FA ON FA.CHAVE = RC.CHAVE_FABRICANTE "
                        "WHERE RC.CHAVE_PECA = :CHAVE ORDER BY RC.NUMERO_FABRICANTE")},
        {QStringLiteral("tPecaInfos"),
         QStringLiteral("/*CUIDADO COM A TRADUCAO*/ SELECT INF.CHAVE, INF.NUMERO, INF.DESCRICAO, INF.DATA "
                        "FROM INFO_PECAS_REPAROS IPR LEFT JOIN INFORMATIVO INF ON INF.CHAVE = "
                        "IPR.CHAVE_INFORMATIVO WHERE IPR.CHAVE_PECA = :CHAVE AND INF.DESCRICAO IS NOT NULL "
                        "ORDER BY CHAVE /*CUIDADO COM A TRADUCAO*/")},
        {QStringLiteral("tReparo"),
         QStringLiteral(
             "SELECT RE.CHAVE, RE.NUM_TELKA, RE.DESCRICAO, RE.OBSERVACOES, RE.CHAVE_SUBSTITUTO, SU.NUM_TELKA "
             "NUM_TELKA_SUBSTITUTO, RE.DESCONTINUADO, RE.VENDAS_ABR, RE.VENDAS_ALA FROM REPARO RE LEFT JOIN "
             "REPARO SU ON SU.CHAVE = RE.CHAVE_SUBSTITUTO WHERE RE.CHAVE = :CHAVE")},
        {QStringLiteral("tFotoReparo"),
         QStringLiteral("SELECT CHAVE_REPARO, FOTO FROM IMG_REPARO WHERE CHAVE_REPARO = :CHAVE")},
        {QStringLiteral("tReparoPecas"),
         QStringLiteral(
             "SELECT PR.CHAVE, PR.CHAVE_PECA, PR.CHAVE_REPARO, RE.NUM_TELKA NUM_TELKA_REPARO, RE.DESCRICAO "
             "DESCRICAO_REPARO, PE.NUM_TELKA NUM_TELKA_PECA, PE.DESCRICAO DESCRICAO_PECA FROM PECAS_REPAROS "
             "PR LEFT JOIN REPARO RE ON RE.CHAVE = PR.CHAVE_REPARO LEFT JOIN PECA PE ON PE.CHAVE = "
             "PR.CHAVE_PECA WHERE PR.CHAVE_REPARO = 4399 ORDER BY PE.NUM_TELKA")},
        {QStringLiteral("tReparoReferencias"),
         QStringLiteral("SELECT RC.CHAVE, FA.DESCRICAO, RC.NUMERO_FABRICANTE, FA.CHAVE CHAVE_FABRICANTE FROM "
                        "REFERENCIA_CRUZADA RC LEFT JOIN FABRICANTE FA ON FA.CHAVE = RC.CHAVE_FABRICANTE "
                        "WHERE RC.CHAVE_REPARO = :CHAVE ORDER BY RC.NUMERO_FABRICANTE")},
        {QStringLiteral("tReparoInfos"),
         QStringLiteral("/*CUIDADO COM A TRADUCAO*/ SELECT INF.CHAVE, INF.NUMERO, INF.DESCRICAO, INF.DATA "
                        "FROM INFO_PECAS_REPAROS IPR LEFT JOIN INFORMATIVO INF ON INF.CHAVE = "
                        "IPR.CHAVE_INFORMATIVO WHERE IPR.CHAVE_REPARO = :CHAVE AND INF.DESCRICAO IS NOT NULL "
                        "ORDER BY CHAVE /*CUIDADO COM A TRADUCAO*/")},
        {QStringLiteral("tCompPecas"),
         QStringLiteral("SELECT DISTINCT PE.CHAVE CHAVE_PECA, PE.NUM_TELKA, PE.DESCRICAO DESCRICAO, MO.QTDE "
                        "FROM MONTAGEM MO JOIN PECA PE ON PE.CHAVE = MO.CHAVE_PECA AND PE.ATIVO = "
                        "'SIM' /*MERCADO_PE*/ WHERE MO.CHAVE_PECA_FILHA = :CHAVE ORDER BY PE.NUM_TELKA")},
        {QStringLiteral("tCompReparos"),
         QStringLiteral("SELECT DISTINCT RE.CHAVE CHAVE_REPARO, RE.NUM_TELKA, RE.DESCRICAO DESCRICAO, "
                        "RP.QTDE FROM REPAROS_PECAS RP JOIN REPARO RE ON RE.CHAVE = RP.CHAVE_REPARO "
                        "/*MERCADO_RE*/ WHERE RP.CHAVE_PECA = :CHAVE")},
        {QStringLiteral("tVeiculo"),
         QStringLiteral("SELECT VE.CHAVE, VE.DESCRICAO, VE.ANO, VE.TIPO, VE.MOTOR, VE.TRANSMISSAO, "
                        "VE.TRACAO, VE.OBSERVACAO, FA.DESCRICAO DESCRICAO_FABRICANTE, GV.DESCRICAO GRUPO "
                        "FROM VEICULO VE LEFT JOIN FABRICANTE FA ON FA.CHAVE = VE.CHAVE_FABRICANTE LEFT JOIN "
                        "GRUPO_VEICULO GV ON GV.CHAVE = VE.CHAVE_GRUPO_VEICULO WHERE VE.CHAVE = :CHAVE")},
        {QStringLiteral("tVeiculoPecas"),
         QStringLiteral(
             "SELECT VE.CHAVE, VE.DESCRICAO, PE.CHAVE CHAVE_PECA, PE.NUM_TELKA, PE.DESCRICAO DESCRICAO_PECA, "
             "RC.NUMERO_FABRICANTE FROM VEICULOS_PECAS VP LEFT JOIN VEICULO VE ON VE.CHAVE = "
             "VP.CHAVE_VEICULO LEFT JOIN PECA PE ON PE.CHAVE = VP.CHAVE_PECA LEFT JOIN REFERENCIA_CRUZADA RC "
             "ON RC.CHAVE_FABRICANTE = VE.CHAVE_FABRICANTE AND RC.CHAVE_PECA = PE.CHAVE WHERE "
             "VP.CHAVE_VEICULO = :CHAVE AND PE.ATIVO = 'SIM' /*MERCADO_PE*/ ORDER BY PE.NUM_TELKA")},
        {QStringLiteral("tFabricante"),
         QStringLiteral("SELECT CHAVE, DESCRICAO FROM FABRICANTE WHERE CHAVE = :CHAVE")},
        {QStringLiteral("tFabricanteVeiculos"),
         QStringLiteral("/*CUIDADO COM O ORDER BY*/ SELECT VE.CHAVE, VE.DESCRICAO FROM VEICULO VE WHERE "
                        "CHAVE_FABRICANTE = 1 /*MERCADO_VE*/ ORDER BY 2")},
        {QStringLiteral("tReferenciaCruzada"),
         QStringLiteral("SELECT RC.NUMERO_FABRICANTE, FA.DESCRICAO DESCRICAO_FABRICANTE, PE.CHAVE "
                        "CHAVE_PECA, RE.CHAVE CHAVE_REPARO FROM REFERENCIA_CRUZADA RC LEFT JOIN FABRICANTE "
                        "FA ON FA.CHAVE = RC.CHAVE_FABRICANTE LEFT JOIN PECA PE ON PE.CHAVE = RC.CHAVE_PECA "
                        "AND PE.ATIVO = 'SIM' /*MERCADO_PE*/ LEFT JOIN REPARO RE ON RE.CHAVE = "
                        "RC.CHAVE_REPARO AND RE.ATIVO = 'SIM' /*MERCADO_RE*/ WHERE RC.CHAVE = :CHAVE")},
        {QStringLiteral("tFotos"),
         QStringLiteral(
             "/*ORDER BY PRECISA SER NUMERICO PARA NAO DAR CONFLITO NA TRADUCAO*/ SELECT FP.CHAVE, FP.FOTO, "
             "FP.DESCRICAO FROM FAMILIA_PECA FP WHERE :GRUPO = 'X' OR FP.GRUPO_PECA = :GRUPO ORDER BY 3 "
             "/*ORDER BY PRECISA SER NUMERICO PARA NAO DAR CONFLITO NA TRADUCAO*/")},
        {QStringLiteral("tFamiliaSubGrupoPecas"),
         QStringLiteral(
             "SELECT PE.CHAVE CHAVE_PECA, PE.NUM_TELKA, PE.DESCRICAO, PE.COMPLEMENTO_SUBGRUPO FROM "
             "FAMILIA_PECA_SUBGRUPOS FPS LEFT JOIN SUBGRUPO_PECA SP ON SP.CHAVE = FPS.CHAVE_SUBGRUPO_PECA "
             "LEFT JOIN PECA PE ON PE.CHAVE_SUBGRUPO_PECA = SP.CHAVE WHERE FPS.CHAVE_FAMILIA_PECA = :CHAVE "
             "AND PE.ATIVO = 'SIM' /*MERCADO_PE*/ ORDER BY PE.NUM_TELKA")},
        {QStringLiteral("tPecaMontagem"),
         QStringLiteral(
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
             "SELECT MO.CHAVE, MO.CHAVE_PECA, PE.DESCRICAO, CHAVE_PECA_FILHA, PEFI.DESCRICAO AS "
             "DESCRICAO_FILHA, QTDE, MO.ORDEM, PEFI.NUM_TELKA, PEFI.PECA, 'NAO' AVULSA, 0 "
             "CHAVE_REPAROS_PECAS, 0 CHAVE_PECAS_REPAROS, DECODE(PEFI.PECA, 'SIM', 1, 0) SUBCONJUNTO, "
             "PEFI.VENDAS_ABR, PEFI.VENDAS_ALA FROM MONTAGEM MO LEFT JOIN PECA PE ON PE.CHAVE = "
             "MO.CHAVE_PECA LEFT JOIN PECA PEFI ON PEFI.CHAVE = MO.CHAVE_PECA_FILHA WHERE CHAVE_PECA = "
             ":CHAVE\n"
             "UNION ALL\n"
             "-- PEÇAS AVULSAS INSERIDAS MANUALMENTE NA MONTAGEM, TIPO GRAXA\n"
             "SELECT 0, MF.CHAVE_PECA, '', RP.CHAVE_PECA, PE.DESCRICAO, 1, CAST(MF.TEXTO AS INTEGER), "
             "PE.NUM_TELKA, PE.PECA, 'SIM', MF.CHAVE_REPAROS_PECAS, MF.CHAVE_PECAS_REPAROS, DECODE(PE.PECA, "
             "'SIM', 1, 0), PE.VENDAS_ABR, PE.VENDAS_ALA FROM MONTAGEM_FIGURA MF JOIN REPAROS_PECAS RP "
             "ON MF.CHAVE_REPAROS_PECAS = RP.CHAVE LEFT JOIN PECA PE ON PE.CHAVE = RP.CHAVE_PECA WHERE "
             "MF.CHAVE_PECA = :CHAVE ORDER BY 7")},
        {QStringLiteral("tMontagemFigura"),
         QStringLiteral(
             "SELECT MF.CHAVE, MF.CHAVE_PECA, MF.CHAVE_MONTAGEM, MF.X, MF.Y, MO.ORDEM, "
             "MF.CHAVE_PECAS_REPAROS, MF.CHAVE_REPAROS_PECAS, MF.TEXTO, COALESCE(COALESCE(PE.PECA, "
             "PE_AVU.PECA), 'NAO') PECA, COALESCE(COALESCE(PE.VENDAS_ABR, PE_AVU.VENDAS_ABR), 'NAO') "
             "VENDAS_ABR, COALESCE(COALESCE(PE.VENDAS_ALA, PE_AVU.VENDAS_ALA), 'NAO') VENDAS_ALA, "
             "COALESCE(PE.OBSERVACOES, PE_AVU.OBSERVACOES) OBSERVACOES FROM MONTAGEM_FIGURA MF LEFT JOIN "
             "MONTAGEM MO ON MF.CHAVE_MONTAGEM = MO.CHAVE LEFT JOIN PECA PE ON PE.CHAVE = "
             "MO.CHAVE_PECA_FILHA LEFT JOIN REPAROS_PECAS RP ON RP.CHAVE = MF.CHAVE_REPAROS_PECAS LEFT JOIN "
             "PECA PE_AVU ON PE_AVU.CHAVE = RP.CHAVE_PECA WHERE MF.CHAVE_PECA = :CHAVE ORDER BY "
             "MF.CHAVE_MONTAGEM, MF.CHAVE")},
        {QStringLiteral("tReparoComponentes"),
         QStringLiteral("/*ALGUNS CAMPOS PRECISAM SER COMPATIVEIS */\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*SELECT USADO NAS TABELAS DE COMPARACAO*/\n"
                        "/*ALGUNS CAMPOS PRECISAM SER COMPATIVEIS */\n"
                        "SELECT RP.CHAVE, PE.CHAVE CHAVE_PECA_FILHA, PE.NUM_TELKA, PE.DESCRICAO "
                        "DESCRICAO_FILHA, RP.PECA_AVULSA, PE.PECA, RP.QTDE, ' ' ORDEM FROM REPAROS_PECAS RP "
                        "LEFT JOIN PECA PE ON PE.CHAVE = RP.CHAVE_PECA WHERE RP.CHAVE_REPARO = :CHAVE")},
        {QStringLiteral("tPecaPrint"),
         QStringLiteral("SELECT PE.CHAVE, PE.NUM_TELKA, PE.DESCRICAO, PE.CHAVE_SUBSTITUTO, PE.DESCONTINUADO, "
                        "PE.ATIVO, PE.OBSERVACOES, SU.NUM_TELKA NUM_TELKA_SUBSTITUTO, PE.INFOTEC, "
                        "PE.COMPLEMENTO_SUBGRUPO, PE.COMP_VENDE_AVULSO, PE.VENDAS_ABR, PE.VENDAS_ALA FROM "
                        "PECA PE LEFT JOIN PECA SU ON SU.CHAVE = PE.CHAVE_SUBSTITUTO WHERE PE.CHAVE = 1")},
        {QStringLiteral("tBuscaVeiculo"),
         QStringLiteral(
             "SELECT VE.CHAVE, VE.DESCRICAO, VE.ANO, VE.TIPO, VE.MOTOR, VE.TRANSMISSAO, VE.TRACAO, "
             "VE.OBSERVACAO, FA.DESCRICAO DESCRICAO_FABRICANTE, GV.DESCRICAO GRUPO FROM VEICULO VE LEFT JOIN "
             "FABRICANTE FA ON FA.CHAVE = VE.CHAVE_FABRICANTE LEFT JOIN GRUPO_VEICULO GV ON GV.CHAVE = "
             "VE.CHAVE_GRUPO_VEICULO WHERE (1=1) ORDER BY VE.DESCRICAO")},
        {QStringLiteral("tBuscaVeiculoPecas"),
         QStringLiteral(
             "SELECT VE.CHAVE, VE.DESCRICAO, PE.CHAVE CHAVE_PECA, PE.NUM_TELKA, PE.DESCRICAO DESCRICAO_PECA, "
             "RC.NUMERO_FABRICANTE FROM VEICULOS_PECAS VP LEFT JOIN VEICULO VE ON VE.CHAVE = "
             "VP.CHAVE_VEICULO LEFT JOIN PECA PE ON PE.CHAVE = VP.CHAVE_PECA LEFT JOIN REFERENCIA_CRUZADA RC "
             "ON RC.CHAVE_FABRICANTE = VE.CHAVE_FABRICANTE AND RC.CHAVE_PECA = PE.CHAVE WHERE "
             "VP.CHAVE_VEICULO = :CHAVE AND PE.ATIVO = 'SIM' /*MERCADO_PE*/ ORDER BY PE.NUM_TELKA")},
        {QStringLiteral("tProduto"),
         QStringLiteral("SELECT PE.CHAVE, PE.NUM_TELKA, PE.DESCRICAO DESCRI, 'PECA' TIPO FROM PECA PE WHERE "
                        "PE.PECA = 'SIM' AND PE.ATIVO = 'SIM' AND PE.NUM_TELKA LIKE :TEXTO /*MERCADO_PE*/ "
                        "UNION ALL SELECT RE.CHAVE, RE.NUM_TELKA, RE.DESCRICAO DESCRI, 'REPARO' FROM REPARO "
                        "RE WHERE RE.ATIVO = 'SIM' AND RE.NUM_TELKA LIKE :TEXTO /*MERCADO_RE*/")},
        {QStringLiteral("tInfo"), QStringLiteral("/*CUIDADO COM A TRADUCAO E COM A LINHA FIXA NO WHERE*/\n"
                                                 "SELECT CHAVE, NUMERO, DESCRICAO, DATA\n"
                                                 "  FROM INFORMATIVO \n"
                                                 " WHERE CHAVE > :CHAVE\n"
                                                 "   AND CHAVE NOT IN <COND>\n"
                                                 "   AND DESCRICAO IS NOT NULL\n"
                                                 "   /*LINHA FIXA (6) DA CONDIÇÃO DA PESQUISA*/\n"
                                                 " ORDER BY CHAVE\n"
                                                 "/*CUIDADO COM A TRADUCAO E COM A LINHA FIXA NO WHERE*/")},
        {QStringLiteral("tInfoLidos"),
         QStringLiteral("/*CUIDADO COM A TRADUCAO E COM A LINHA FIXA NO WHERE*/\n"
                        "SELECT CHAVE, NUMERO, DESCRICAO, DATA\n"
                        "  FROM INFORMATIVO \n"
                        " WHERE (CHAVE <= :CHAVE\n"
                        "    OR CHAVE IN <COND>)\n"
                        "   AND DESCRICAO IS NOT NULL\n"
                        "   /*LINHA FIXA (6) DA CONDIÇÃO DA PESQUISA*/\n"
                        " ORDER BY CHAVE\n"
                        "/*CUIDADO COM A TRADUCAO E COM A LINHA FIXA NO WHERE*/")},
        {QStringLiteral("tInfosPesquisa"), QStringLiteral("SELECT IPR.CHAVE_INFORMATIVO\n"
                                                          "  FROM INFO_PECAS_REPAROS IPR\n"
                                                          "  LEFT JOIN PECA PE\n"
                                                          "       ON PE.CHAVE = IPR.CHAVE_PECA\n"
                                                          "  LEFT JOIN REPARO RE\n"
                                                          "       ON RE.CHAVE = IPR.CHAVE_REPARO\n"
                                                          " WHERE PE.NUM_TELKA LIKE '%2%2%'\n"
                                                          "    OR RE.NUM_TELKA LIKE '%2%2%'")},
        {QStringLiteral("tClicks"), QStringLiteral("SELECT * FROM CLICKS ORDER BY CHAVE")},
        {QStringLiteral("tLabels"), QStringLiteral("SELECT * FROM LABELS_CATALOGO")},
    };
    // Returned by const reference, so callers read the one shared table without copying it. The
    // reference stays valid for the life of the program, and const keeps every entry unchanged.
    return lista;
}

} // namespace

// Linear scan over the 33 entries with exact, case-sensitive name matching; the first match wins.
// The QString comes back by value, and Qt's implicit sharing hands over the stored text without
// copying characters. Example: ConsultaProjeto("tFabricante") returns the FABRICANTE select with
// :CHAVE still unbound, while ConsultaProjeto("tFabricantes") finds nothing and returns an empty
// string.
QString ConsultaProjeto(const QString &dataset)
{
    // Walks entries() in table order. The first call anywhere in the program builds the table, and
    // later calls reuse it.
    for (const Entrada &e : entradas()) {
        // Exact equality with no trimming or case folding. A name with a trailing space or
        // different capitalisation falls through to the empty result.
        if (e.dataset == dataset)
            return e.texto;
    }
    // No entry matched, so the result is a default QString, which is both null and empty. Every
    // stored text is non-empty, so an empty result here only ever means an unknown dataset name.
    return {};
}

// Collects the name of every entry, one per entry and in table order. With the shown table that
// gives 33 distinct names, from tPeca through tLabels. Each call builds a fresh list, so one
// caller's changes to its copy never reach another caller or the table.
QStringList DatasetsComConsulta()
{
    // Starts empty and grows by one name per table entry.
    QStringList nomes;
    // Appends in table order. If two entries ever shared a name, it would appear twice here, yet
    // ConsultaProjeto would only ever return the first of them.
    for (const Entrada &e : entradas())
        nomes << e.dataset;
    // Returned by value; the caller owns the list and may sort or edit it freely.
    return nomes;
}

} // namespace db
