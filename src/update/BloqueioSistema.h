#pragma once

#include <QDateTime>
#include <QString>

// The maintenance and update locks: marker files that close the running
// copies of a shared installation, and keep new copies from starting, while
// the catalogue is maintained (MANUTENCAO.TXT beside the shared database)
// or replaced by an update (UPDATE.TXT in the program folder).
class BloqueioSistema
{
public:
    // What the check looks at: the program's start-up values.
    struct Situacao
    {
        QString pasta;            // the program folder, ending with "/"
        QString caminhoBancoRede; // CaminhoBancoRede
        bool modoVirtual = false;
        bool bancoLocal = false;
        bool atualizandoAqui = false; // this copy wrote UPDATE.TXT
        QDateTime agora;
    };

    // An active lock and the closing screen it asks for (Portuguese text,
    // translated when shown).
    struct Bloqueio
    {
        bool ativo = false;
        int segundos = 0;
        QString texto;
    };

    // The values of the running program.
    static Situacao SituacaoAtual();

    // The maintenance marker beside the shared database: every "TELKA.FDB"
    // of its path replaced by "MANUTENCAO.TXT", ignoring case.
    static QString ArquivoManutencao(const QString &caminhoBancoRede);

    // The lock in force. An update marker untouched for six minutes or more
    // (either way) is stale and deleted. A marker whose line is no date and
    // time throws ErroConversao.
    static Bloqueio Avalia(const Situacao &situacao, bool inicio);

    // Reads UPDATE.TXT's stamp: "dd/MM/yyyy hh:mm:ss" (seconds, or the whole
    // time, may be left out); throws ErroConversao.
    static QDateTime LeCarimbo(const QString &linha);
};

// The lock check of the program: true when a lock is active and the closing
// screen has run. inicio: the start-up variant, else the running one.
bool VerificaBloqueio(bool inicio);
