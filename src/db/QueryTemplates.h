#pragma once

// Turning the design texts of the queries into the texts the program runs:
// the market conditions of the language in place of the market markers, the
// :CHAVE parameter in place of the literal design keys, and the typed text in
// place of the search placeholder.

#include <QList>
#include <QString>

class QObject;

namespace db {

// The market of a language and the texts its markers become.
struct CondicoesMercado
{
    QString mercado;              // "ABR", "ALA" or empty (no market)
    QString mercadoPE;            // replaces /*MERCADO_PE*/
    QString mercadoRE;            // replaces /*MERCADO_RE*/
    QString mercadoVE;            // replaces /*MERCADO_VE*/
    QString FWhereMercadoVeiculo; // vehicle-list clause
};

// From SufixoIdioma: "" → ABR, "_ESP" → ALA, anything else → no conditions.
CondicoesMercado CondicoesDoMercado(const QString &sufixoIdioma);

// The three markers replaced (PE, then RE, then VE; ignoring case).
QString SubstituiMarcadoresMercado(const QString &sql, const CondicoesMercado &condicoes);

// A literal design key turned into the :CHAVE parameter: in the first
// occurrence of textoProjeto (exact case), its first literal becomes ":CHAVE".
struct ChaveFixa
{
    QString dataset;
    QString textoProjeto;
    QString literal;
};
// tPeca, tPecaPrint, tReparoPecas and tFabricanteVeiculos.
const QList<ChaveFixa> &ChavesFixas();
QString SubstituiChaveFixa(const QString &sql, const ChaveFixa &chave);
// The fixed-key rewrite of the dataset of that name (unchanged for others).
QString SubstituiChavesFixas(const QString &datasetName, const QString &sql);

// Market markers and then fixed keys rewritten in the select text of every
// Dataset owned (at any depth) by owner.
void ReescreveConsultas(QObject *owner, const CondicoesMercado &condicoes);

// The search template with every '%1%1%' placeholder (ignoring case)
// replaced by the pattern built from the typed text.
QString PreencheBusca(const QString &modelo, const QString &padrao);

} // namespace db
