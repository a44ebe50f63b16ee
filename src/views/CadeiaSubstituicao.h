#pragma once

#include <QString>
#include <QVector>

namespace db {
class Database;
}

// One part of a supersession chain, as the chain shows it.
struct EloSubstituicao
{
    int chave = 0;
    QString numTelka;  // as stored
    QString descricao; // in the language of the run
    bool peca = true;  // an assembly (PECA 'SIM'); otherwise a component
    bool ativo = true;
    bool noMercado = true; // published for the market of the run
};

// The supersession chain of a part, read by following CHAVE_SUBSTITUTO both
// ways. The data may loop (A replaced by B, B by A): every part is listed
// once and the walk stops where it comes back.
struct CadeiaSubstituicao
{
    // The parts this part replaced: those whose substitute it is, then the
    // parts those replaced, and so on (nearest first, by number within a
    // step). The part itself is never listed.
    QVector<EloSubstituicao> anteriores;
    // How many of them this part replaced directly (the first ones).
    int diretos = 0;
    // The part's substitute, its substitute's substitute, and so on.
    QVector<EloSubstituicao> substitutos;
    // The last substitute is replaced by a part already walked (this part or
    // an earlier substitute): that part's key; 0 when the chain ends.
    int cicloPara = 0;

    bool vazia() const { return anteriores.isEmpty() && substitutos.isEmpty(); }

    // sufixo: the language suffix (description column and market).
    static CadeiaSubstituicao Le(db::Database *banco, int chave, const QString &sufixo);
};
