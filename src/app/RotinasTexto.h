#pragma once

// String utilities shared by every screen.

#include <QSet>
#include <QString>

class QObject;

// Every occurrence of velho replaced by novo, ignoring letter case.
QString SubstituiTexto(const QString &texto, const QString &velho, const QString &novo);
// One-character separator: number of fields (occurrences + 1; 0 for an empty
// text). Two-character bracket pair: occurrences of the opening character.
int ContaOcorrencias(const QString &texto, const QString &separador);
// The index-th field (from 1) of texto split by a one-character separator or
// enclosed by a bracket pair ("[]", "{}", "()", "<>", "§¬"); empty text for
// index 0, past the last field or for any other separator.
QString CampoDelimitado(const QString &texto, const QString &separador, int indice);
// With a suffix: texto without it when it ends with it. Without: texto
// without its last quantidade characters.
QString TextoSemFinal(const QString &texto, int quantidade, const QString &sufixo = {});
// "'" + texto + "'"; an empty text gives a lone "'".
QString Aspas(const QString &texto);
// CR LF.
QString QuebraLinha();
// Every character between 'A' and 'z'; true for empty text.
bool SoLetras(const QString &texto);
// Every character a digit 0..9; true for empty text.
bool SoDigitos(const QString &texto);
// Display form of a maker part number (blank-separated groups).
QString FormataNumeroTelka(const QString &numero);
bool EmailValido(const QString &texto);
// baseName with a number inserted after its first posicao characters (at the
// end for 0 or -1), the first from 1 that owner has no child named so.
QString NomeLivre(QObject *owner, const QString &baseName, int posicao);

// NomeLivre(owner, baseName, 0) for many objects created one after another:
// the names in use under owner are read once, so that naming n objects
// takes time proportional to n instead of searching the whole tree each time.
class NomesLivres
{
public:
    NomesLivres(QObject *owner, const QString &baseName);
    QString proximo();

private:
    QSet<QString> m_usados;
    QString m_base;
    int m_numero = 0;
};
