#pragma once

// The unattended update for shops that schedule it: "Catalogo --update
// [FOLDER]" runs the window's update without a window, against the server
// or the folder, taking Yes for the database and picture updates and only
// reporting a newer program. Log lines go to stdout; it exits 0 when the
// catalogue is current or was updated, 1 when the run failed. It takes the
// single-copy lock and the update lock like the window, and never replaces
// a catalogue another copy has open. "Catalogo --version" prints the
// program's file version, the one the version file's line 2 is compared
// with.

#include <QString>
#include <QStringList>

class QTextStream;

// True when the arguments ask for the update; pasta takes the folder (empty
// for the server).
bool PedeAtualizacaoLinhaComando(const QStringList &argumentos, QString *pasta = nullptr);
bool PedeVersaoLinhaComando(const QStringList &argumentos);

// Runs the update in the installation at PastaPrograma().
int ExecutaAtualizacaoLinhaComando(const QString &pasta, QTextStream &saida, QTextStream &erro);

// The entry point's dispatch of both modes: true when the arguments asked
// for one of them, with the exit code in codigo.
bool ExecutaModoAtualizacao(int &argc, char **argv, const QStringList &argumentos, int *codigo);
