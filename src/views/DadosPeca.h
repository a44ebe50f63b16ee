#pragma once

#include <QObject>

namespace db {
class Dataset;
class TDM;
} // namespace db

// The part view's datasets with their design queries, rewritten for the
// market of the run (the screen translation pass rewrites their language).
class DadosPeca : public QObject
{
    Q_OBJECT
public:
    DadosPeca(db::TDM *dm, QObject *parent = nullptr);

    db::Dataset *tFotoPeca;
    db::Dataset *tPecaReparos;
    // Detail of tPecaReparos: the parts of the selected kit.
    db::Dataset *tReparosPecas;
    db::Dataset *tPecaMontagem;
    db::Dataset *tMontagemFigura;
    db::Dataset *tVeiculosPecas;
    db::Dataset *tPecaReferencias;
    db::Dataset *tPecaInfos;
};
