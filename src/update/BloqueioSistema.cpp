/*
 * Decides whether a maintenance or update marker file blocks this copy, and shows the closing
 * screen when one does. SituacaoAtual gathers the running program's values. Avalia turns any
 * Situacao into a Bloqueio without touching the window, so the command-line update can build its
 * own Situacao and reuse it. VerificaBloqueio combines the two with TelaFinaliza.
 */
#include "BloqueioSistema.h"

#include "TextosAtualizacao.h"

#include "app/ArquivosConfiguracao.h"
#include "app/EstadoInicio.h"
#include "app/Excecoes.h"
#include "app/Globais.h"
#include "app/RotinasArquivos.h"
#include "app/RotinasTexto.h"
#include "app/TfrmFinaliza.h"
#include "app/TfrmPrincipal.h"
#include "i18n/Traduz.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Whole minutes without a refresh after which the update marker is stale.
constexpr qint64 kMinutosValidade = 6;
} // namespace

BloqueioSistema::Situacao BloqueioSistema::SituacaoAtual()
{
    Situacao s;
    s.pasta = PastaPrograma();
    s.caminhoBancoRede = CaminhoBancoRede();
    s.modoVirtual = ParamSisVirtual(s.pasta);
    s.bancoLocal = BancoLocal();
    // Set only when the main window exists and is a TfrmPrincipal. Otherwise atualizandoAqui stays
    // false.
    if (auto *principal = qobject_cast<TfrmPrincipal *>(JanelaPrincipal()))
        s.atualizandoAqui = principal->AtualizandoAqui;
    s.agora = QDateTime::currentDateTime();
    return s;
}

QString BloqueioSistema::ArquivoManutencao(const QString &caminhoBancoRede)
{
    return SubstituiTexto(caminhoBancoRede, QStringLiteral("TELKA.FDB"), QStringLiteral("MANUTENCAO.TXT"));
}

QDateTime BloqueioSistema::LeCarimbo(const QString &linha)
{
    const QString texto = linha.trimmed();
    // The formats are tried longest first. Single-letter fields accept one or two digits, so a
    // line without seconds parses on the second format, and a bare date on the third at midnight.
    for (const char *formato : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy"}) {
        const QDateTime carimbo = QDateTime::fromString(texto, QLatin1String(formato));
        if (carimbo.isValid())
            return carimbo;
    }
    throw ErroConversao(QStringLiteral("'%1' is not a valid date and time").arg(texto));
}

BloqueioSistema::Bloqueio BloqueioSistema::Avalia(const Situacao &s, bool inicio)
{
    // The maintenance marker needs the shared database's path and the update
    // marker local-database mode, so one copy sees at most one of them.
    if (!s.caminhoBancoRede.isEmpty() && QFileInfo::exists(ArquivoManutencao(s.caminhoBancoRede))) {
        // A starting copy gets a 3-second screen, and a running copy 5 seconds before it is
        // closed.
        if (inicio)
            return {true, 3, QStringLiteral("O sistema está atualizando...")};
        return {true, 5, QStringLiteral("O sistema será finalizado para atualização...")};
    }
    // UPDATE.TXT only locks in virtual mode with the local database, and never the copy that wrote
    // it.
    if (!s.modoVirtual || !s.bancoLocal || s.atualizandoAqui)
        return {};
    const QString marcador = s.pasta + QStringLiteral("UPDATE.TXT");
    if (!QFileInfo::exists(marcador))
        return {};
    // The stamp holds whole seconds: so is now taken.
    const QDateTime carimbo = LeCarimbo(LerArquivoTexto(marcador, 0));
    // now is truncated to whole seconds to match the stamp's precision.
    const QDateTime agora = QDateTime::fromSecsSinceEpoch(s.agora.toSecsSinceEpoch());
    // Example: stamp 10:00:00 and now 10:05:59 gives 359 / 60 = 5, so the marker is still active.
    // At 10:06:00 the result is 6, so the marker is stale and removed. qAbs makes a stamp six
    // minutes in the future stale too.
    if (qAbs(carimbo.secsTo(agora)) / 60 >= kMinutosValidade) {
        QFile::remove(marcador);
        return {};
    }
    if (inicio)
        return {true, 5, QStringLiteral("O sistema está atualizando. Tente mais tarde...")};
    return {true, 5, QStringLiteral("O sistema será finalizado para atualização...")};
}

bool VerificaBloqueio(bool inicio)
{
    const BloqueioSistema::Bloqueio b = BloqueioSistema::Avalia(BloqueioSistema::SituacaoAtual(), inicio);
    if (!b.ativo)
        return false;
    // The Portuguese text from Avalia is translated only here, when shown.
    TelaFinaliza(b.segundos, TraduzAtualizacao(b.texto));
    return true;
}
