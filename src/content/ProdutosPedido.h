#pragma once

#include "ListaPedido.h"

#include <QObject>

namespace db {
class Dataset;
class TDM;
} // namespace db

// What the order list needs of the catalogue: a product's number,
// description in the run's language and situation (active and sold in the
// run's market), and a kit's parts with their quantities.
class ProdutosPedido : public QObject
{
    Q_OBJECT
public:
    explicit ProdutosPedido(db::TDM *dm, QObject *parent = nullptr);

    // Fills number, description and situation of (ordem, chave); false when
    // the catalogue holds no such product.
    bool Consulta(ItemPedido &item);
    // The product as a new list row (quantity 1), or false.
    bool Item(int ordem, int chave, ItemPedido &item);
    // The parts of a kit, each with its quantity in the kit.
    QVector<ItemPedido> PecasReparo(int chaveReparo);

private:
    db::TDM *m_dm;
    db::Dataset *m_consulta;
};
