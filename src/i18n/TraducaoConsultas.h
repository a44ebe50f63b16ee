#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The language rewrites of the main window's query texts: for each dataset,
// the fragments that become the language's columns. "S" in a replacement
// stands for the language suffix. Kept as data so that every dataset that
// exists is rewritten by the one start-up pass, and so that the table can
// be checked against the query texts on its own.
struct RegraTraducaoConsulta
{
    QString procura;      // text searched (letter case ignored)
    QString substituiPor; // replacement; every "%S" becomes the suffix
};

struct TraducaoConsulta
{
    QStringList datasets; // datasets the rows apply to, in this order
    QVector<RegraTraducaoConsulta> regras;
};

// The whole table, in the order the pass applies it.
const QVector<TraducaoConsulta> &TabelaTraducaoConsultas();

// Applies the rows for dataset to sql with the language suffix (every
// occurrence, ignoring case). Datasets without rows, and every text in
// Portuguese (empty suffix), come back unchanged.
QString TraduzConsulta(const QString &dataset, const QString &sql, const QString &sufixo);

// Replaces every "X_IDIOMA" (ignoring case) by the suffix.
QString SubstituiMarcadorIdioma(const QString &sql, const QString &sufixo);
