#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The version file the update server publishes (VERSAO.TXT) and the
// decisions a run takes from it. Plain functions over bytes and values, so
// they can be tested and fuzzed without a window or a database.

struct VersaoServidor
{
    QString linha1; // "X" + the newest catalogue's stamp
    QString linha2; // the newest program's file version
    QString linha3; // the newest picture package number

    // Line 1 begins with the verifier, an upper-case "X".
    bool temVerificador() const { return linha1.startsWith(QLatin1Char('X')); }
    // Line 1 with every X of either case removed, trimmed.
    QString carimbo() const;
    bool naoVerificada() const { return carimbo() == QLatin1String("NAO_VERIFICADA"); }
    // Line 3 as a number; ok false when it is not a decimal integer.
    int pacoteImagens(bool *ok) const;
};

// The three lines of a version file (missing lines read as empty). The file
// is ANSI text with CR LF or LF line ends.
VersaoServidor LeVersaoServidor(const QByteArray &conteudo);

// What a run does after reading the version file, in the order it decides.
enum class DecisaoAtualizacao
{
    SemVerificador,        // line 1 without "X": a failed run
    NaoVerificada,         // the server has no verified catalogue yet
    ProgramaDesatualizado, // line 2 differs from this program's version
    Atualizado,            // the catalogue and its pictures are current
    Disponivel,            // a database and picture update is available
};

DecisaoAtualizacao DecideAtualizacao(const VersaoServidor &versao, const QString &versaoPrograma,
                                     const QString &versaoDataHora, int versaoNumero);

// The automatic check runs when at least five whole days lie between today
// and the last check, in either direction (a clock set back counts too).
bool PrazoVerificacaoVencido(const QDate &hoje, const QDate &ultimaVerificacao);
