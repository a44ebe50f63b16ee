#pragma once

// The command-line lookup for scripts and dealers' systems: "Catalogo
// --search TEXT" prints the rows the search grid would show and ends. It
// reads the same settings files and uses the same template, market and
// language as the window; it takes no single-copy lock, shows no window and
// counts nothing.

#include <QString>
#include <QStringList>

class QTextStream;

// One row of the search grid as shown.
struct LinhaBuscaMostrada
{
    QString tipo;  // the kind, translated
    QString texto; // the display text
    int chave = 0;
    int ordem = 0;
};

// The search template as the window runs it for a language: market markers,
// 'X_IDIOMA' and the language's description columns in place.
QString ModeloBuscaIdioma(const QString &sufixoIdioma);

// The translation of a phrase in a dictionary text ("[pt][es][en]" lines)
// for a language, without a window: the first line whose first field
// matches (trimmed, case-sensitive) wins; the phrase itself otherwise.
QString TraduzComDicionario(const QString &dicionario, const QString &sufixoIdioma, const QString &frase);

// True when the arguments ask for the lookup ("--search TEXT"); texto takes
// the text.
bool PedeBuscaLinhaComando(const QStringList &argumentos, QString *texto = nullptr);

// Runs the lookup against the catalogue named by the settings files beside
// the program. Rows go to saida, one per line: kind TAB text TAB CHAVE TAB
// ORDEM. Returns 0 (also with no rows), or 1 with a message on erro when the
// catalogue cannot be opened.
int ExecutaBuscaLinhaComando(const QString &texto, QTextStream &saida, QTextStream &erro);
