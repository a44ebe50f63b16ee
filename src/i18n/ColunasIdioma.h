#pragma once

#include <QString>
#include <QVector>

// Which parameters-record column each content control of the main window
// shows, per language. The home tiles, the home help and the contact text
// name their English columns "_ENG"; everything else "_ING".
struct ColunaConteudo
{
    QString controle; // object name of the control
    QString coluna;   // Portuguese column
    bool ingles_ENG = false;
    bool vinculadaNaConexao = false; // bound by the database start-up itself
};

const QVector<ColunaConteudo> &TabelaColunasConteudo();

// The column of the language: base + suffix, with "_ENG" for the columns
// that use it when the suffix is "_ING".
QString ColunaIdioma(const QString &coluna, const QString &sufixo, bool ingles_ENG = false);

// The column a control shows in the language; empty when the control is
// not in the table.
QString ColunaDoControle(const QString &controle, const QString &sufixo);
