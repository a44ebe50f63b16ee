#pragma once

#include <QString>

#include <functional>

namespace db {
class Database;
}

// The steps that replace the catalogue database without ever leaving the
// program without one: the new file is checked first, the old one is kept
// under another name until the new one is connected, and every replacement
// is one rename inside the database's folder, so a process killed at any
// moment leaves either the old or the new catalogue in place, whole.
namespace trocabanco {

// Names kept beside the catalogue while a replacement runs.
QString ArquivoNovo(const QString &banco);     // the new file, moved beside the old one
QString ArquivoAnterior(const QString &banco); // the old file, kept until the new one works

// Opens the candidate database with its own connection, reads the
// PARAMETROS row and compares its VERSAO_DATA_HORA (trimmed) with the stamp
// the version file announced. Returns the reason it is refused, or empty.
QString ConfereBancoNovo(const QString &arquivo, const QString &carimbo);

// Attachments to the connected database from other processes, as the
// engine's own list shows them (other copies of the program, tools).
int OutrasConexoes(db::Database *banco);

// Moves novo into place as banco. Afterwards banco is the new file and
// ArquivoAnterior(banco) the old one (when there was one). passo, when set,
// is called before each step with its number (1 to 4), for tests that stop
// the process in between. Returns the reason of a failure, or empty; after a
// failure banco is still the old file.
QString Troca(const QString &novo, const QString &banco, const std::function<void(int)> &passo = {});

// Puts the old file back after the new one failed to connect.
QString RestauraAnterior(const QString &banco);
// Drops the old file once the new one is connected.
void DescartaAnterior(const QString &banco);

// Tidies up after a replacement that was interrupted: brings the old file
// back when the catalogue is missing, then removes the kept files.
void RecuperaTrocaInterrompida(const QString &banco);

} // namespace trocabanco
