#pragma once

// One update run against the local server in a fresh program folder, as
// the engine suites drive it: the catalogue connected through a data
// module, the run's status and log lines collected.

#include "PacotesTeste.h"
#include "ServidorPacotes.h"

#include "support/DialogRecorder.h"
#include "support/ShellRecorder.h"

#include "db/TDM.h"
#include "update/ExecucaoAtualizacao.h"

#include <QStringList>

#include <memory>

namespace pacotesteste {

struct Corrida
{
    explicit Corrida(int versaoNumero = 1);
    ~Corrida();

    // Publishes the version file announcing stamp, this program's version
    // and the newest picture package.
    void publica(const QString &carimbo, int ultimoPacote);
    // Connects the catalogue (when its file exists).
    void conecta();
    ExecucaoAtualizacao::Ambiente ambiente();
    ExecucaoAtualizacao::Resultado roda();

    ServidorPacotes servidor;
    std::unique_ptr<Instalacao> inst;
    db::TDM dm;
    testsupport::DialogRecorder caixas;
    testsupport::ShellRecorder shell;
    QStringList status;
    QStringList log;
    QString pastaOrigem;
    bool semCatalogo = false;
    bool confirmaPrograma = false;
    int cliquesEnviados = 0;
    int reconexoesQueFalham = 0;
    LimitesAtualizacao limites;
    std::function<void(int)> passoTroca;
    std::function<void(const QString &)> aoStatus;
};

} // namespace pacotesteste
