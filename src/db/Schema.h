/*
 * Gathers, as string constants, the names of the tables, selectable procedures, flag values,
 * constraints and parameter columns of the catalogue and picture databases, so that SQL built
 * elsewhere spells them the same way. It also declares the two functions that return the scripts
 * creating those databases. The single names are inline constexpr pointers, so each has one
 * definition however many files include the header. The two lists are function-local statics
 * inside inline functions: each is built on first call and shared by every caller in every
 * translation unit.
 */
#pragma once

// Names of the catalogue schema the program relies on, in one place.

#include <QString>
#include <QStringList>

namespace db::schema {

// Tables of the catalogue database.
inline constexpr const char *PECA = "PECA";
// Names are written in upper case, the form in which the engine stores unquoted identifiers, so
// they can be put into SQL text or compared with system-table contents as they are.
inline constexpr const char *REPARO = "REPARO";
inline constexpr const char *MONTAGEM = "MONTAGEM";
inline constexpr const char *MONTAGEM_FIGURA = "MONTAGEM_FIGURA";
// PECAS_REPAROS and REPAROS_PECAS are separate tables despite the mirrored names. constraintNames
// lists FK_PECAS_REPAROS_PECA for the first and FK_REPAROS_PECAS_PECA, FK_REPAROS_PECAS_REPARO and
// UK_REPAROS_PECAS_PECAREPARO for the second.
inline constexpr const char *PECAS_REPAROS = "PECAS_REPAROS";
inline constexpr const char *REPAROS_PECAS = "REPAROS_PECAS";
// constraintNames holds three FK_REFERENCIA_CRUZADA_ names and three UK_REFERENCIA_CRUZADA_ names
// for this table.
inline constexpr const char *REFERENCIA_CRUZADA = "REFERENCIA_CRUZADA";
inline constexpr const char *SUBGRUPO_PECA = "SUBGRUPO_PECA";
inline constexpr const char *FAMILIA_PECA = "FAMILIA_PECA";
// constraintNames holds its primary key PK_FAMILIA_PECA_SUBGRUPOS and the foreign key
// FK_FAMILIA_PECA_SUBGRUPOS_FAMPE.
inline constexpr const char *FAMILIA_PECA_SUBGRUPOS = "FAMILIA_PECA_SUBGRUPOS";
// UK_FABRICANTE_DESCRICAO appears among the explained constraints, and so do FK_VEICULO_FABRICANTE
// and FK_GRUPO_VEICULO_FABRICANTE, which name this table from the vehicle side.
inline constexpr const char *FABRICANTE = "FABRICANTE";
inline constexpr const char *GRUPO_VEICULO = "GRUPO_VEICULO";
// constraintNames includes FK_VEICULO_FABRICANTE and FK_VEICULO_GRUPO_VEICULO for this table, and
// PK_VEICULOS_PECAS plus two FK_VEICULOS_PECAS_ names for the next.
inline constexpr const char *VEICULO = "VEICULO";
inline constexpr const char *VEICULOS_PECAS = "VEICULOS_PECAS";
// UK_INFORMATIVO_NUMERO is listed for this table, and INFO_PECAS_REPAROS has three
// FK_INFO_PECAS_REPAROS_ names in constraintNames.
inline constexpr const char *INFORMATIVO = "INFORMATIVO";
inline constexpr const char *INFO_PECAS_REPAROS = "INFO_PECAS_REPAROS";
// Its columns are listed in parametrosColumns below.
inline constexpr const char *PARAMETROS = "PARAMETROS";
inline constexpr const char *LABELS_CATALOGO = "LABELS_CATALOGO";
inline constexpr const char *CLICKS = "CLICKS";

// Tables of the picture database.
inline constexpr const char *IMG_PECA = "IMG_PECA";
inline constexpr const char *IMG_REPARO = "IMG_REPARO";

// Selectable procedures of the catalogue database.
inline constexpr const char *REMOVE_ACENTOS_MODRI = "REMOVE_ACENTOS_MODRI";
// Selectable procedures are read with SELECT ... FROM name(...), so these names stand where a
// table name would in a query.
inline constexpr const char *RETORNA_TEXTO_BUSCA = "RETORNA_TEXTO_BUSCA";

// Flag values.
inline constexpr const char *SIM = "SIM";
// Flag columns hold these texts, not booleans. The market conditions, for example, compare
// MERCADO_<market> with 'SIM'.
inline constexpr const char *NAO = "NAO";

// Constraint names whose violations the error handler explains.
inline const QStringList &constraintNames()
{
    // Built once on first call and returned by reference thereafter. Each entry is the constraint
    // name exactly as the DDL creates it, so a constraint renamed in the schema needs the same new
    // text here to stay among the explained ones.
    static const QStringList names{"UK_PECA_NUM_TELKA",
                                   "FK_MONTAGEM_PECA",
                                   "FK_PECAS_REPAROS_PECA",
                                   "FK_PECA_SUBSTITUTO",
                                   "FK_PECA_SUBGRUPO_PECA",
                                   "FK_REPAROS_PECAS_PECA",
                                   "FK_OBSERVACOES_PECA",
                                   "FK_VEICULO_FABRICANTE",
                                   "FK_GRUPO_VEICULO_FABRICANTE",
                                   "FK_VEICULO_GRUPO_VEICULO",
                                   "FK_OBSERVACOES_REPARO",
                                   "FK_REPARO_SUBSTITUTO",
                                   "FK_REPAROS_PECAS_REPARO",
                                   "PK_VEICULOS_PECAS",
                                   "UK_REPAROS_PECAS_PECAREPARO",
                                   "FK_VEICULOS_PECAS_VEICULOS",
                                   "FK_VEICULOS_PECAS_PECAS",
                                   "FK_REFERENCIA_CRUZADA_FABRICANT",
                                   "FK_REFERENCIA_CRUZADA_PECA",
                                   "FK_REFERENCIA_CRUZADA_REPARO",
                                   "UK_REFERENCIA_CRUZADA_FABFAB",
                                   "UK_REFERENCIA_CRUZADA_FABPEC",
                                   "UK_REFERENCIA_CRUZADA_FABREP",
                                   "FK_INFO_PECAS_REPAROS_INFO",
                                   "FK_INFO_PECAS_REPAROS_PECA",
                                   "FK_INFO_PECAS_REPAROS_REPARO",
                                   "PK_FAMILIA_PECA_SUBGRUPOS",
                                   "FK_FAMILIA_PECA_SUBGRUPOS_FAMPE",
                                   "UK_FABRICANTE_DESCRICAO",
                                   "UK_GRUPO_VEICULO_DESCRICAO",
                                   "UK_SUBGRUPO_PECA_DESCRICAO",
                                   "UK_INFORMATIVO_NUMERO",
                                   "UK_FAMILIA_PECA_IMPRECAO",
                                   "FK_MONTAGEM_FIGURA_REPAROS_PECA"};
    return names;
}

// Every column of the parameters record; the record needs all of them.
inline const QStringList &parametrosColumns()
{
    // Built once, like constraintNames. Suffixes are mixed as the schema has them: most groups end
    // in _ING, but AJUDA_INICIAL, CONTATO and the INFOMER groups use _ENG, and some names such as
    // PDF_BTN_LINK, SOBRE_LINK, LINK_UNIVERSIDADE and CUSTOMER_CENTRE_LINK have only a base and an
    // _ESP form. A column name assembled from a language suffix must therefore match one of these
    // exact texts. INFOMER_CHAVE_n and INFOMER_VERSAO_n exist once per number n, not once per
    // suffix.
    static const QStringList columns{"FUNDO_CATALOGO",
                                     "FUNDO_CATALOGO_ESP",
                                     "FUNDO_CATALOGO_ING",
                                     "LOGO_CATALOGO",
                                     "LOGO_CATALOGO_ESP",
                                     "LOGO_CATALOGO_ING",
                                     "ASSTEC_CATALOGO",
                                     "ASSTEC_CATALOGO_ESP",
                                     "ASSTEC_CATALOGO_ING",
                                     "LOGO_QV",
                                     "IMG_BTN_LINK",
                                     "IMG_BTN_LINK_ESP",
                                     "IMG_BTN_LINK_ING",
                                     "LINK",
                                     "LINK_ESP",
                                     "LINK_ING",
                                     "PDF_BTN_LINK",
                                     "PDF_BTN_LINK_ESP",
                                     "SOBRE",
                                     "SOBRE_ESP",
                                     "SOBRE_ING",
                                     "IMG_SOBRE",
                                     "SOBRE_LINK",
                                     "SOBRE_LINK_ESP",
                                     "UNIVERSIDADE",
                                     "UNIVERSIDADE_ESP",
                                     "UNIVERSIDADE_ING",
                                     "IMG_UNIVERSIDADE",
                                     "LINK_UNIVERSIDADE",
                                     "LINK_UNIVERSIDADE_ESP",
                                     "CUSTOMER_CENTRE",
                                     "CUSTOMER_CENTRE_ESP",
                                     "CUSTOMER_CENTRE_ING",
                                     "IMG_CUSTOMER_CENTRE",
                                     "CUSTOMER_CENTRE_LINK",
                                     "CUSTOMER_CENTRE_LINK_ESP",
                                     "AJUDA",
                                     "AJUDA_ESP",
                                     "AJUDA_ING",
                                     "AJUDA_INICIAL",
                                     "AJUDA_INICIAL_ESP",
                                     "AJUDA_INICIAL_ENG",
                                     "CONTATO",
                                     "CONTATO_ESP",
                                     "CONTATO_ENG",
                                     "INFOMER_FOTO_1",
                                     "INFOMER_TITU_1",
                                     "INFOMER_DESC_1",
                                     "INFOMER_LINK_1",
                                     "INFOMER_PDF_1",
                                     "INFOMER_FOTO_1_ESP",
                                     "INFOMER_TITU_1_ESP",
                                     "INFOMER_DESC_1_ESP",
                                     "INFOMER_LINK_1_ESP",
                                     "INFOMER_PDF_1_ESP",
                                     "INFOMER_FOTO_1_ENG",
                                     "INFOMER_TITU_1_ENG",
                                     "INFOMER_DESC_1_ENG",
                                     "INFOMER_LINK_1_ENG",
                                     "INFOMER_PDF_1_ENG",
                                     "INFOMER_FOTO_2",
                                     "INFOMER_TITU_2",
                                     "INFOMER_DESC_2",
                                     "INFOMER_LINK_2",
                                     "INFOMER_PDF_2",
                                     "INFOMER_FOTO_2_ESP",
                                     "INFOMER_TITU_2_ESP",
                                     "INFOMER_DESC_2_ESP",
                                     "INFOMER_LINK_2_ESP",
                                     "INFOMER_PDF_2_ESP",
                                     "INFOMER_FOTO_2_ENG",
                                     "INFOMER_TITU_2_ENG",
                                     "INFOMER_DESC_2_ENG",
                                     "INFOMER_LINK_2_ENG",
                                     "INFOMER_PDF_2_ENG",
                                     "INFOMER_FOTO_3",
                                     "INFOMER_TITU_3",
                                     "INFOMER_DESC_3",
                                     "INFOMER_LINK_3",
                                     "INFOMER_PDF_3",
                                     "INFOMER_FOTO_3_ESP",
                                     "INFOMER_TITU_3_ESP",
                                     "INFOMER_DESC_3_ESP",
                                     "INFOMER_LINK_3_ESP",
                                     "INFOMER_PDF_3_ESP",
                                     "INFOMER_FOTO_3_ENG",
                                     "INFOMER_TITU_3_ENG",
                                     "INFOMER_DESC_3_ENG",
                                     "INFOMER_LINK_3_ENG",
                                     "INFOMER_PDF_3_ENG",
                                     "INFOMER_FOTO_4",
                                     "INFOMER_TITU_4",
                                     "INFOMER_DESC_4",
                                     "INFOMER_LINK_4",
                                     "INFOMER_PDF_4",
                                     "INFOMER_FOTO_4_ESP",
                                     "INFOMER_TITU_4_ESP",
                                     "INFOMER_DESC_4_ESP",
                                     "INFOMER_LINK_4_ESP",
                                     "INFOMER_PDF_4_ESP",
                                     "INFOMER_FOTO_4_ENG",
                                     "INFOMER_TITU_4_ENG",
                                     "INFOMER_DESC_4_ENG",
                                     "INFOMER_LINK_4_ENG",
                                     "INFOMER_PDF_4_ENG",
                                     "INFOMER_CHAVE_1",
                                     "INFOMER_CHAVE_2",
                                     "INFOMER_CHAVE_3",
                                     "INFOMER_CHAVE_4",
                                     "INFOMER_VERSAO_1",
                                     "INFOMER_VERSAO_2",
                                     "INFOMER_VERSAO_3",
                                     "INFOMER_VERSAO_4",
                                     "ARQ_CRONOGRAMA",
                                     "ARQ_CRONOGRAMA_ESP",
                                     "ARQ_CRONOGRAMA_ING",
                                     "IMG_PRODUTO_DESENV",
                                     "IMG_PRODUTO_DESENV_ESP",
                                     "IMG_PRODUTO_DESENV_ING",
                                     "TRADUCAO",
                                     "INGLES",
                                     "PRINT_CAT_SIMP",
                                     "VERSAO_NUMERO",
                                     "VERSAO_DATA_HORA",
                                     "FTP_LINK_PUBLICO",
                                     "CHAVE_VERSAO_BANCO_CLIENTE",
                                     "FTP",
                                     "FTP_USER",
                                     "FTP_PASS",
                                     "FTP_CAMINHO",
                                     "HINT_TEXTO_LIVRE",
                                     "VERSAO_DATA_HORA_TS",
                                     "VERSAO_DATA_HORA_TS_ANTERIOR",
                                     "VERSAO_VALIDAR",
                                     "NAME_CRONO",
                                     "NAME_CRONO_ESP",
                                     "NAME_CRONO_ING",
                                     "NAME_FICHA",
                                     "NAME_FICHA_ESP",
                                     "NAME_FICHA_ING",
                                     "ARQ_FICHA_CADASTRO",
                                     "ARQ_FICHA_CADASTRO_ESP",
                                     "ARQ_FICHA_CADASTRO_ING"};
    return columns;
}

// The DDL scripts that create the two databases.
QString catalogueDdl();
// Both return an empty string when the resource cannot be opened, so no error reaches the caller
// from here.
QString pictureDdl();

} // namespace db::schema
