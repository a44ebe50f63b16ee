/*
 * Builds the data module: two Database connections, each using its default transaction, the
 * scratch query qAux and the tParam dataset over PARAMETROS, named for bound controls by dsParam.
 * tParam gets fixed select, modify and refresh SQL plus the required columns from the schema.
 * Every post on tParam commits its transaction in retaining mode, so the change is stored while
 * its cursor stays open. ProximaChave asks a query for the highest key of a table and moves the
 * dataset to it. It does this only when the current row has no key yet.
 */
#include "TDM.h"
#include "DatasetRoutines.h"
#include "Schema.h"

namespace db {

const char *const TDM::kParamSelect = "SELECT *\nFROM PARAMETROS";
// The update has no WHERE clause, so posting tParam writes VERSAO_NUMERO on every row of
// PARAMETROS; no other column is written.
const char *const TDM::kParamModify = "update PARAMETROS\nset\n  VERSAO_NUMERO = :VERSAO_NUMERO";
const char *const TDM::kParamRefresh =
    "Select \n  FUNDO_CATALOGO,\n  SOBRE,\n  UNIVERSIDADE,\n  FTP,\n  FTP_USER,\n  FTP_PASS,\n  "
    "FTP_CAMINHO,\n"
    "  FTP_LINK_PUBLICO,\n  VERSAO_DATA_HORA,\n  FUNDO_CATALOGO_ESP,\n  FUNDO_CATALOGO_ING,\n  TRADUCAO,\n"
    "  LOGO_CATALOGO,\n  LOGO_CATALOGO_ESP,\n  LOGO_CATALOGO_ING,\n  ASSTEC_CATALOGO,\n  "
    "ASSTEC_CATALOGO_ESP,\n"
    "  ASSTEC_CATALOGO_ING,\n  IMG_SOBRE,\n  SOBRE_ESP,\n  SOBRE_ING,\n  IMG_UNIVERSIDADE,\n  "
    "UNIVERSIDADE_ESP,\n"
    "  UNIVERSIDADE_ING,\n  INGLES,\n  HINT_TEXTO_LIVRE,\n  AJUDA,\n  VERSAO_DATA_HORA_TS,\n  "
    "VERSAO_NUMERO,\n"
    "  NAME_CRONO,\n  ARQ_CRONOGRAMA,\n  NAME_FICHA,\n  ARQ_FICHA_CADASTRO,\n  NAME_CRONO_ESP,\n"
    "  ARQ_CRONOGRAMA_ESP,\n  NAME_FICHA_ESP,\n  ARQ_FICHA_CADASTRO_ESP,\n  NAME_CRONO_ING,\n  "
    "ARQ_CRONOGRAMA_ING,\n"
    "  NAME_FICHA_ING,\n  ARQ_FICHA_CADASTRO_ING,\n  VERSAO_DATA_HORA_TS_ANTERIOR,\n  VERSAO_VALIDAR\n"
    "from PARAMETROS ";

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    Banco = new Database(this);
    Banco->setObjectName(QStringLiteral("Banco"));
    BancoImg = new Database(this);
    BancoImg->setObjectName(QStringLiteral("BancoImg"));
    // Transacao and TransacaoImg are not created here but are each connection's own default
    // transaction, so datasets of Banco and tParam's commits share Transacao.
    Transacao = Banco->defaultTransaction();
    Transacao->setObjectName(QStringLiteral("Transacao"));
    TransacaoImg = BancoImg->defaultTransaction();
    TransacaoImg->setObjectName(QStringLiteral("TransacaoImg"));

    qAux = new Dataset(Banco, this);
    qAux->setObjectName(QStringLiteral("qAux"));

    tParam = new Dataset(Banco, this);
    tParam->setObjectName(QStringLiteral("tParam"));
    tParam->setSelectSql(QString::fromLatin1(kParamSelect));
    tParam->setModifySql(QString::fromLatin1(kParamModify));
    tParam->setRefreshSql(QString::fromLatin1(kParamRefresh));
    tParam->setRequiredFields(schema::parametrosColumns());
    // Retaining rather than hard commit keeps tParam open after each post, since a hard commit
    // would emit aboutToEnd and close its datasets.
    connect(tParam, &AbstractDataset::afterPost, this, [this] { ConfirmaTransacao(tParam); });

    dsParam = new DataSource(tParam, this);
    dsParam->setObjectName(QStringLiteral("dsParam"));

    // The parameters record opens with the catalogue connection; if it
    // cannot, the connection fails as a whole.
    Banco->setAfterConnectStep([this] { tParam->open(); });
}

TDM::~TDM() = default;

void TDM::ConfirmaTransacao(AbstractDataset *dataset)
{
    // A null pointer, or a dataset that is not a Dataset, or one with no transaction, makes this a
    // no-op.
    if (auto *ds = qobject_cast<Dataset *>(dataset)) {
        if (Transaction *t = ds->transaction())
            t->commitRetaining();
    }
}

QString TDM::ProximaChave(AbstractDataset *dataset, Dataset *query, const QString &keyField,
                          const QString &table)
{
    // A non-empty key means the row already has one: nothing is queried and the empty string
    // returned tells the caller so.
    if (!dataset->fieldByName(keyField).asString().isEmpty())
        return {};
    if (!query)
        query = qAux;
    // With keyField "ID" and table "PECA" the query is "SELECT COALESCE(MAX(ID), 0) AS CHAVE FROM
    // PECA"; an empty table yields 0. Both names go into the SQL text verbatim, so they must be
    // plain identifiers.
    const QString key = ExecutaConsulta(
        query, QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS CHAVE FROM %2").arg(keyField, table), keyField);
    AtualizaEReposiciona(dataset, keyField, key);
    return key;
}

} // namespace db
