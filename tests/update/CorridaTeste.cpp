/*
 * Corrida sets up one update run: it starts the local package server, builds a program folder
 * whose catalogue points at that server, aims the data module's two connections at the folder's
 * files, and opens them. ambiente() turns the run's fields into the engine's environment, with
 * callbacks that write into those same fields. roda() clears what the last run left, then runs the
 * engine once with a fresh environment. Tests set the public fields between calls to shape the
 * next run.
 */
#include "CorridaTeste.h"

#include "db/DatabaseError.h"
#include "platform/FileVersion.h"

#include <QtTest>

namespace pacotesteste {

Corrida::Corrida(int versaoNumero)
{
    // The server must be listening before inst is built, because base() embeds its port and the
    // catalogue stores that address. If it fails, qFatal stops the test.
    if (!servidor.inicia())
        qFatal("servidor de teste não iniciou");
    inst = std::make_unique<Instalacao>(servidor.base(), versaoNumero);
    dm.Banco->setDatabaseName(inst->banco());
    dm.BancoImg->setDatabaseName(inst->img());
    // Opens nothing when the catalogue file is absent.
    conecta();
    limites.esperaServidorMs = 3000;
}

Corrida::~Corrida()
{
    dm.BancoImg->close();
    dm.Banco->close();
}

void Corrida::publica(const QString &carimbo, int ultimoPacote)
{
    servidor.poe(QStringLiteral("VERSAO.TXT"),
                 VersaoTxt(QStringLiteral("X") + carimbo, platform::programVersion(), ultimoPacote));
}

void Corrida::conecta()
{
    if (!QFile::exists(inst->banco()))
        return;
    dm.Banco->open();
    dm.BancoImg->open();
}

ExecucaoAtualizacao::Ambiente Corrida::ambiente()
{
    ExecucaoAtualizacao::Ambiente a;
    a.dm = &dm;
    a.pasta = inst->pasta();
    a.bancoCatalogo = inst->banco();
    a.pastaOrigem = pastaOrigem;
    a.semCatalogo = semCatalogo;
    a.limites = limites;
    a.passoTroca = passoTroca;
    // Each status line is kept in status and is also passed to aoStatus when a test has set one.
    a.status = [this](const QString &s) {
        status << s;
        if (aoStatus)
            aoStatus(s);
    };
    a.log = [this](const QString &l) { log << l; };
    a.confirmaPrograma = [this] { return confirmaPrograma; };
    a.confirmaAtualizacao = [] { return ExecucaoAtualizacao::Escolha::Atualizar; };
    a.enviaCliques = [this] { ++cliquesEnviados; };
    // Fails reconexoesQueFalham times before really reconnecting. With 2, the first two calls
    // return false with the simulated message, and the third goes through ConectaBancos.
    a.reconecta = [this](QString *erro) {
        if (reconexoesQueFalham > 0) {
            --reconexoesQueFalham;
            *erro = QStringLiteral("falha de reconexão simulada");
            return false;
        }
        return ExecucaoAtualizacao::ConectaBancos(&dm, erro);
    };
    // Error boxes are not shown. They go into log with a prefix, so tests can find them there.
    a.erro = [this](const QString &texto) { log << QStringLiteral("[caixa] ") + texto; };
    return a;
}

ExecucaoAtualizacao::Resultado Corrida::roda()
{
    status.clear();
    log.clear();
    servidor.limpaPedidos();
    // The environment's callbacks capture this, so they are only valid while this Corrida lives.
    // That holds here because execucao is local.
    ExecucaoAtualizacao execucao(ambiente());
    return execucao.Executa();
}

} // namespace pacotesteste
