#pragma once

#include "VistaComparacao.h"

#include <QByteArray>
#include <QVector>

namespace db {
class Dataset;
}

// Every row the comparison's product query returns, in its order, read once
// per run: a lookup is then a scan of the numbers with the database's own
// LIKE, which finds the row the query would find first without reading the
// whole catalogue again for each Enter (the pattern starts with '%', so the
// query can use no index).
class ProdutosComparaveis
{
public:
    // Runs the query (market and language as the start-up left it) with the
    // pattern that takes every row.
    void carrega(db::Dataset *tProduto);
    bool carregada() const { return m_carregada; }
    // The first row whose number matches the LIKE pattern; null when none.
    const ProdutoComparado *primeiro(const QString &padrao) const;

private:
    QVector<ProdutoComparado> m_produtos;
    QVector<QByteArray> m_numeros; // NUM_TELKA as the database holds it
    bool m_carregada = false;
};
