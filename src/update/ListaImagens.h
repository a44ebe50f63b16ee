#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The picture list of a picture package (IMAGENS.TXT): one picture change
// per line. Plain functions over bytes, so they can be tested and fuzzed
// without a database.

struct LinhaImagem
{
    enum class Alvo
    {
        Nenhum,
        Foto,  // the search photograph (parts) or the kit's photograph
        Vista, // the part's detailed figure
    };

    int numero = 0; // line number in the file, from 1
    QString texto;  // the line as written
    QChar tipo;     // 'P' part, 'R' repair kit; any other kind is skipped
    int chave = 0;
    Alvo alvo = Alvo::Nenhum;
    bool apaga = false; // "*DEL": the picture is emptied
    // The picture file a line loads (the line itself); empty when it loads
    // none (a deletion, a line that names no picture, a skipped kind).
    QString arquivo() const;
};

struct ListaImagens
{
    QList<LinhaImagem> linhas;
    QString erro; // names the first bad line; empty when the list is sound
};

// Reads the list. A line of kind P or R whose second field is not an integer
// key, or whose picture file is not a plain file name, makes the list bad.
// Blank lines are ignored.
ListaImagens LeListaImagens(const QByteArray &conteudo);

// Checks the picture files the list loads against the folder they were
// unpacked into: each must be a plain file there and a readable image.
// Returns the message naming the first bad line, or empty text.
QString ConfereImagensDaLista(const ListaImagens &lista, const QString &pasta);
