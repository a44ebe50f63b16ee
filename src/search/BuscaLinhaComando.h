#pragma once

// The command-line lookup for scripts and dealers' systems: "Catalogo
// --search TEXT" prints the rows the search grid would show and ends. It
// reads the same settings files and uses the same template, market and
// language as the window; it takes no single-copy lock, shows no window and
// counts nothing. It answers from the window's index cache file when that
// matches the catalogue, and prepares and saves one when the database lets
// it do so quickly; otherwise it runs the search query.
//
// "--search" may be given several times, and "--search -" reads texts from
// standard input, one per line; with more than one text (or standard input)
// each answer ends with an empty line and is flushed at once, so a caller
// can keep the process and send one number after another.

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

// True when the arguments ask for the lookup ("--search TEXT", possibly
// several times); textos takes the texts in order ("-" for standard input).
bool PedeBuscaLinhaComando(const QStringList &argumentos, QStringList *textos = nullptr);

// A database text as printed: control characters (terminal escapes, tabs,
// line breaks) taken out, so a row is one line of plain text.
QString TextoImprimivel(const QString &texto);

// Runs the lookups against the catalogue named by the settings files beside
// the program. Rows go to saida, one per line: kind TAB text TAB CHAVE TAB
// ORDEM. A text "-" reads texts from entrada, one per line. Returns 0 (also
// with no rows), or 1 with a message on erro when the catalogue cannot be
// opened, lang.sis names no language, or a lookup failed.
int ExecutaBuscaLinhaComando(const QStringList &textos, QTextStream &saida, QTextStream &erro,
                             QTextStream *entrada = nullptr);
inline int ExecutaBuscaLinhaComando(const QString &texto, QTextStream &saida, QTextStream &erro)
{
    return ExecutaBuscaLinhaComando(QStringList{texto}, saida, erro);
}
