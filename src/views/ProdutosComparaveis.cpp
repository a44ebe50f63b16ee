/*
 * Reads every row of the product query once into two parallel vectors, the product records and
 * their numbers in database encoding, and then answers each lookup by scanning those numbers in
 * query order. carrega has to run before primeiro can find anything. An index into m_numeros is
 * always the index of the same row in m_produtos, because the loop appends to both together.
 */
#include "ProdutosComparaveis.h"

#include "db/Dataset.h"
#include "db/TextCodec.h"
#include "search/LikeFirebird.h"

void ProdutosComparaveis::carrega(db::Dataset *tProduto)
{
    m_produtos.clear();
    m_numeros.clear();
    tProduto->close();
    // The pattern "%" matches every number, so the cache holds the whole result the query can
    // return.
    tProduto->setParam(QStringLiteral("TEXTO"), QStringLiteral("%"));
    tProduto->open();
    // recordCount is read only after fetchAll, so the loop covers every row and not just the rows
    // fetched so far.
    tProduto->fetchAll();
    const int chave = tProduto->fieldIndex(QStringLiteral("CHAVE"));
    const int numero = tProduto->fieldIndex(QStringLiteral("NUM_TELKA"));
    const int descricao = tProduto->fieldIndex(QStringLiteral("DESCRI"));
    const int tipo = tProduto->fieldIndex(QStringLiteral("TIPO"));
    const int total = tProduto->recordCount();
    m_produtos.reserve(total);
    m_numeros.reserve(total);
    for (int i = 0; i < total; ++i) {
        ProdutoComparado p;
        p.chave = tProduto->valueAt(i, chave).toInt();
        p.numTelka = tProduto->valueAt(i, numero).toString();
        p.descricao = tProduto->valueAt(i, descricao).toString();
        p.reparo = tProduto->valueAt(i, tipo).toString().trimmed() == QLatin1String("REPARO");
        // The numbers are kept as the database holds them, so the LIKE matcher compares the same
        // bytes the database would.
        m_numeros.append(db::encodeText(p.numTelka));
        m_produtos.append(p);
    }
    tProduto->close();
    m_carregada = true;
}

const ProdutoComparado *ProdutosComparaveis::primeiro(const QString &padrao) const
{
    const LikeFirebird like(db::encodeText(padrao));
    for (qsizetype i = 0; i < m_numeros.size(); ++i) {
        // The pointer points into m_produtos and is only good until the next carrega clears that
        // vector.
        if (like.matches(m_numeros[i]))
            return &m_produtos[i];
    }
    return nullptr;
}
