#pragma once

// Opening the catalogue's content: web and mail addresses taken from the
// database or from its rich texts, and PDF documents stored in it.

#include <QByteArray>
#include <QString>

namespace db {
class AbstractDataset;
}

namespace conteudo {

// The address as it may be opened: http, https and mailto addresses as they
// are, a "www." address without a scheme as https; empty for anything else
// (file names, programs, other schemes).
QString EnderecoPermitido(const QString &endereco);

// Opens the address with the desktop's shell when it is permitted; false
// (nothing opened) otherwise.
bool AbreEndereco(const QString &endereco);

// The program's own temporary folder, readable by this user only, made once
// per run.
QString PastaTemporaria();

// Writes the document into a new file of the program's temporary folder
// and opens it with the desktop's program for PDFs. An empty document is
// not handed to the viewer: the user is told that there is no document in
// this language. True when the viewer was asked to open it.
bool AbreDocumentoPdf(const QByteArray &pdf);

// A link column's value, trimmed, opened when it is not empty; otherwise
// the PDF column opened as a document. The columns are read from the
// record's current row (a missing column counts as empty).
void AbreLinkOuDocumento(db::AbstractDataset *registro, const QString &colunaLink, const QString &colunaPdf);

// The link column's value opened; an empty or refused address is reported.
void AbreLinkColuna(db::AbstractDataset *registro, const QString &colunaLink);

// A value of the record's current row as text; empty when the column is
// missing or null.
QString TextoColuna(db::AbstractDataset *registro, const QString &coluna);
QByteArray BytesColuna(db::AbstractDataset *registro, const QString &coluna);

} // namespace conteudo
