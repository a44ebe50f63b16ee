#pragma once

#include <QString>

namespace platform {

// Decides where the files the program keeps beside itself live. A program
// folder the user may write (a copied folder, a build) keeps every file there.
// An installed program (a folder the user cannot write, or one that carries
// the installation marker) keeps each user's files in that user's data folder
// and the engine's shared lock folder in one place for the whole machine.
// Nothing else in the program knows the difference.
class LocaisEstado
{
public:
    explicit LocaisEstado(const QString &pastaPrograma);

    // The group whose members may share the installed catalogue's databases.
    static constexpr const char *kGrupo = "telka-catalogo";

    // File laid out by the installation that marks the folder as installed
    // even for a user (root) who could write it.
    static constexpr const char *kMarcaInstalacao = "instalado.sis";

    // True when the files live beside the program.
    bool besidePrograma() const { return m_beside; }

    // Folder of this user's files, ending with "/"; created when missing.
    QString pastaUsuario() const;
    // Where the user's file (or folder) of this name lives, e.g.
    // arquivo("tHist.txt"). The folder holding it exists when this returns.
    QString arquivo(const QString &nome) const;

    // Root folder of the in-process engine (its firebird.conf and intl
    // module): the program folder, or the user's folder.
    QString pastaMotor() const { return pastaUsuario(); }
    // Lock folder every copy on this machine that opens the same databases
    // must share.
    QString pastaBloqueioMotor() const;

    // Tests: the user's data folder and the machine-wide lock folder to use
    // instead of the standard ones; empty restores them.
    static void defineLocaisInstalados(const QString &pastaUsuario, const QString &bloqueioMaquina);

    // The machine-wide lock folder of installed copies.
    static QString bloqueioMaquina();

private:
    QString m_programa;
    bool m_beside = true;
};

} // namespace platform
