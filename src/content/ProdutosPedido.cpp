/*
 * Looks up catalogue rows for the order list through one reused dataset, m_consulta. Consulta
 * queries REPARO or PECA by key and fills in number, description in the run's language, kind and
 * situation. Item starts from a blank item and runs Consulta. PecasReparo reads a kit's part keys
 * and quantities, then runs Consulta for each part. Every query closes and reprograms the same
 * m_consulta, so no caller can rely on it staying open across these calls.
 */
#include "ProdutosPedido.h"

#include "app/RotinasTexto.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

namespace {

// The description in the run's language, the Portuguese one where the
// language's is blank.
QString descricao(db::AbstractDataset *d)
{
    // With an empty suffix the Portuguese column is the only one read; otherwise the suffixed
    // column is tried first and a blank value falls back to DESCRICAO.
    const QString sufixo = SufixoIdioma();
    QString texto;
    if (!sufixo.isEmpty())
        texto = d->fieldByName(QStringLiteral("DESCRICAO") + sufixo).asString().trimmed();
    return texto.isEmpty() ? d->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed() : texto;
}

// Published for the run's market: Portuguese sells in ABR, Spanish in ALA,
// English in both.
bool noMercado(db::AbstractDataset *d)
{
    const QString sufixo = SufixoIdioma();
    const bool abr = d->fieldByName(QStringLiteral("MERCADO_ABR")).asString() == QLatin1String("SIM");
    const bool ala = d->fieldByName(QStringLiteral("MERCADO_ALA")).asString() == QLatin1String("SIM");
    // Empty suffix needs MERCADO_ABR, "_ESP" needs MERCADO_ALA, and any other suffix takes either
    // flag; a flag counts only when it is exactly "SIM".
    if (sufixo.isEmpty())
        return abr;
    if (sufixo == QLatin1String("_ESP"))
        return ala;
    return abr || ala;
}

} // namespace

ProdutosPedido::ProdutosPedido(db::TDM *dm, QObject *parent)
    : QObject(parent), m_dm(dm), m_consulta(new db::Dataset(dm->Banco, this))
{
    setObjectName(QStringLiteral("ProdutosPedido"));
}

bool ProdutosPedido::Consulta(ItemPedido &item)
{
    const QString tabela =
        item.ordem == ItemPedido::Reparo ? QStringLiteral("REPARO") : QStringLiteral("PECA");
    m_consulta->close();
    // A row of PECA is a part or a component by its flag, whichever list
    // it was added from, so that it is listed once.
    const QString marca = item.ordem == ItemPedido::Reparo ? QStringLiteral("'SIM'") : QStringLiteral("PECA");
    m_consulta->setSelectSql(
        QStringLiteral("SELECT NUM_TELKA, DESCRICAO, DESCRICAO_ESP, DESCRICAO_ING, ATIVO, "
                       "MERCADO_ABR, MERCADO_ALA, ") +
        marca + QStringLiteral(" AS MARCA FROM ") + tabela + QStringLiteral(" WHERE CHAVE = :CHAVE"));
    m_consulta->setParam(QStringLiteral("CHAVE"), item.chave);
    m_consulta->open();
    const bool achou = !m_consulta->isEmpty();
    if (achou) {
        item.numero =
            FormataNumeroTelka(m_consulta->fieldByName(QStringLiteral("NUM_TELKA")).asString().trimmed());
        item.descricao = descricao(m_consulta);
        if (item.ordem != ItemPedido::Reparo)
            item.ordem = m_consulta->fieldByName(QStringLiteral("MARCA")).asString() == QLatin1String("SIM")
                             ? ItemPedido::Peca
                             : ItemPedido::Componente;
        // Inactive wins over out of market: a row with ATIVO not "SIM" is Inativo even when it is
        // sold in the run's market.
        if (m_consulta->fieldByName(QStringLiteral("ATIVO")).asString() != QLatin1String("SIM"))
            item.situacao = ItemPedido::Inativo;
        else if (!noMercado(m_consulta))
            item.situacao = ItemPedido::ForaMercado;
        else
            item.situacao = ItemPedido::Ativo;
    }
    m_consulta->close();
    return achou;
}

bool ProdutosPedido::Item(int ordem, int chave, ItemPedido &item)
{
    // Resetting the item first means no number, description or situation from an earlier use of
    // the same object survives a failed lookup.
    item = ItemPedido();
    item.ordem = ordem;
    item.chave = chave;
    return Consulta(item);
}

QVector<ItemPedido> ProdutosPedido::PecasReparo(int chaveReparo)
{
    m_consulta->close();
    m_consulta->setSelectSql(QStringLiteral(
        "SELECT P.CHAVE, P.PECA, RP.QTDE FROM REPAROS_PECAS RP "
        "JOIN PECA P ON P.CHAVE = RP.CHAVE_PECA WHERE RP.CHAVE_REPARO = :CHAVE ORDER BY RP.CHAVE"));
    m_consulta->setParam(QStringLiteral("CHAVE"), chaveReparo);
    m_consulta->open();
    // Rows are copied out before any Consulta runs, because Consulta closes m_consulta and
    // replaces its SQL, which would end this loop's cursor.
    QVector<QPair<ItemPedido, int>> lidas;
    for (m_consulta->first(); !m_consulta->eof(); m_consulta->next()) {
        ItemPedido p;
        p.ordem = m_consulta->fieldByName(QStringLiteral("PECA")).asString() == QLatin1String("SIM")
                      ? ItemPedido::Peca
                      : ItemPedido::Componente;
        p.chave = m_consulta->fieldByName(QStringLiteral("CHAVE")).asInteger();
        lidas << qMakePair(p, m_consulta->fieldByName(QStringLiteral("QTDE")).asInteger());
    }
    m_consulta->close();
    QVector<ItemPedido> pecas;
    // p is a copy, so it can be filled in. Parts that Consulta no longer finds are dropped, and a
    // stored quantity of zero or less becomes 1.
    for (auto [p, qtde] : lidas) {
        if (Consulta(p)) {
            p.quantidade = qtde > 0 ? qtde : 1;
            pecas << p;
        }
    }
    return pecas;
}
