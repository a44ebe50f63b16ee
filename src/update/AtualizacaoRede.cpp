/*
 * Implements the network self-update. A timer-driven check compares this program file's
 * modification time with that of the program in the shared folder. When the two differ, it copies
 * the network file beside this one, writes a shell script that swaps the files once this process
 * has ended, starts the script and ends the application. TimerAtuRedeTimer guards each check and
 * calls comparaECopia. Any failure or exception calls para, which stops the timer and sets
 * m_parada, so later ticks do nothing. The static helpers keep no state.
 */
#include "AtualizacaoRede.h"

#include "TextosAtualizacao.h"

#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "app/RotinasAmbiente.h"
#include "app/RotinasArquivos.h"
#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "platform/FileVersion.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

// Milliseconds between checks after the first one: 120000 ms is two minutes.
constexpr int kIntervaloVerificacao = 120000;

// Run through /bin/sh with four arguments: folder, program name, new copy's name and the old
// process id. It polls the old process every 0.1 s, giving up after 600 rounds (about a minute). A
// process whose /proc state shows it ended but was not collected counts as gone. It then renames
// the copy over the program, starts the new program detached from the terminal, and deletes
// itself.
const char kScript[] =
    R"(#!/bin/sh
# Written by the catalogue to replace its program file by the copy taken
# from the network folder. Arguments: the program folder, the program's file
# name, the new copy's file name, the process id of the copy that ends.
trap '' HUP PIPE
[ -t 1 ] && clear
echo Atualizando sistema...
cd -- "$1" || exit 1
programa=$2
novo=$3
# Waits (at most a minute) for the old copy to end; a process that ended but
# was not collected yet counts as ended.
vivo() {
    kill -0 "$1" 2>/dev/null || return 1
    estado=$(sed -n 's/.*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
    [ "$estado" != Z ]
}
espera=0
while vivo "$4"; do
    espera=$((espera + 1))
    [ "$espera" -gt 600 ] && exit 1
    sleep 0.1
done
# One rename: the folder always holds a whole program. When it fails the
# old program stays and its next start tries again.
mv -f -- "$novo" "$programa" || exit 1
echo Atualizacao concluida.
echo Abrindo Catalogo...
"./$programa" </dev/null >/dev/null 2>&1 &
rm -f -- Atualiza.sh
)";

} // namespace

AtualizacaoRede::AtualizacaoRede(QTimer *timerAtuRede, QObject *parent)
    : QObject(parent), m_timer(timerAtuRede)
{
    setObjectName(QStringLiteral("AtualizacaoRede"));
}

// Only the file name is changed, so folders named Catalogo stay as they are. Example:
// "/opt/app/Catalogo" becomes "/opt/app/CatalogoX".
QString AtualizacaoRede::ArquivoNovo(const QString &programa)
{
    const QFileInfo info(programa);
    const QString nome = info.fileName();
    QString novo = SubstituiTexto(nome, QStringLiteral("Catalogo"), QStringLiteral("CatalogoX"));
    // No replacement happened, so an "X" is appended. Example: "/opt/app/cat" becomes
    // "/opt/app/catX". The new name never equals the program's.
    if (novo == nome)
        novo += QLatin1Char('X');
    return info.path() + QLatin1Char('/') + novo;
}

QString AtualizacaoRede::TextoScript()
{
    return QString::fromUtf8(kScript);
}

bool AtualizacaoRede::MesmaData(const QDateTime &a, const QDateTime &b)
{
    // Compares whole seconds since the epoch, so 10:00:00.3 and 10:00:00.9 are equal. An invalid
    // time is never equal to anything.
    return a.isValid() && b.isValid() && a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

bool AtualizacaoRede::CopiaPrograma(const QString &origem, const QString &destino, QString *erro)
{
    // Every failure removes destino, so no partial or rejected copy is left, and stores the reason
    // in erro.
    const auto falha = [&](const QString &motivo) {
        QFile::remove(destino);
        *erro = motivo;
        return false;
    };
    // A leftover copy from an earlier attempt goes first.
    QFile::remove(destino);
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return falha(entrada.errorString());
    // Size and time are taken before reading, to detect the network file being replaced during the
    // copy.
    const QFileInfo antes(origem);
    const qint64 tamanho = antes.size();
    const QDateTime data = antes.lastModified();

    // Written under a temporary name that becomes destino only when whole.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        return falha(saida.errorString());
    qint64 copiados = 0;
    // The file is read in blocks of 1 MiB. A read error ends the loop early, and the size
    // comparison below then rejects the copy.
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(1 << 20);
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        if (saida.write(bloco) != bloco.size())
            return falha(saida.errorString());
        copiados += bloco.size();
    }
    // The network program must not have been replaced while it was read.
    const QFileInfo depois(origem);
    // Example: a source that grows from 5 MB to 6 MB while being read fails the depois.size()
    // test, so the copy is discarded.
    if (copiados != tamanho || depois.size() != tamanho || depois.lastModified() != data) {
        // Drops the temporary file, so destino is never created from this copy.
        saida.cancelWriting();
        return falha(QStringLiteral("cópia incompleta de %1").arg(origem));
    }
    if (!saida.commit())
        return falha(saida.errorString());

    QFile copia(destino);
    // Owner read, write and execute are added so the swapped-in program can run and be replaced
    // again, even if the source lacked them.
    copia.setPermissions(entrada.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                         QFileDevice::ExeOwner);
    // The copy keeps the network program's time, or every start would find
    // them different again.
    if (!copia.open(QIODevice::Append) || !copia.setFileTime(data, QFileDevice::FileModificationTime))
        return falha(copia.errorString());
    copia.close();
    const QFileInfo pronto(destino);
    // Last checks on the finished copy: full size, executable, and a file version that
    // platform::fileVersion can read. A file without a version is refused.
    if (pronto.size() != tamanho || !pronto.isExecutable() || platform::fileVersion(destino).isEmpty())
        return falha(QStringLiteral("%1 não é um programa do catálogo").arg(origem));
    return true;
}

void AtualizacaoRede::para()
{
    // m_parada is never cleared in this class. Checks resume only in a new process.
    m_parada = true;
    m_timer->stop();
}

void AtualizacaoRede::TimerAtuRedeTimer()
{
    // Stopped for good until the next start, also when the window's show
    // starts the timer again after the check at creation.
    if (m_parada) {
        // The timer can be started again from outside, so each tick after a stop stops it again.
        m_timer->stop();
        return;
    }
    const QString rede = CaminhoProgramaRede();
    // No network program is configured, so there is nothing to compare with.
    if (rede.isEmpty()) {
        para();
        return;
    }
    if (QFileInfo::exists(PastaPrograma() + QStringLiteral("NAO_ATUALIZAR.TXT"))) {
        para();
        MostraAviso(
            QStringLiteral("O sistema não será atualizado enquanto existir o arquivo NAO_ATUALIZAR.TXT"),
            QStringLiteral("Atenção"));
        return;
    }
    // The first check may come at another interval. From here on, checks come every two minutes.
    m_timer->setInterval(kIntervaloVerificacao);
    // A configured but missing network file is reported once, then checks stop.
    if (!QFileInfo::exists(rede)) {
        para();
        MostraErro(TraduzAtualizacao(
                       QStringLiteral("O programa não foi encontrado na rede para verificar atualizações.")) +
                       QuebraLinha() + rede,
                   QStringLiteral("Erro"));
        return;
    }
    // Whatever fails here leaves this copy running without the network
    // update until its next start.
    bool ok = false;
    try {
        // An exception from comparaECopia is treated like a false result.
        ok = comparaECopia();
    } catch (...) {
    }
    if (!ok)
        para();
}

bool AtualizacaoRede::comparaECopia()
{
    const QString rede = CaminhoProgramaRede();
    const QString programa = QCoreApplication::applicationFilePath();
    // VersaoWindows codes 1 to 3 select DataArquivo's handle-based reading for both files.
    const int codigo = VersaoWindows();
    const bool porHandle = codigo >= 1 && codigo <= 3;
    const QDateTime dataRede = DataArquivo(rede, porHandle);
    const QDateTime dataLocal = DataArquivo(programa, porHandle);
    // An unreadable time stops the checks rather than copying without a comparison.
    if (!dataRede.isValid() || !dataLocal.isValid())
        return false;
    // Same second: true keeps the timer running for the next check.
    if (MesmaData(dataRede, dataLocal))
        return true;

    // Either one newer: the network program is the one to run. Everything
    // that can fail is done before this copy commits itself to ending.
    const QString novo = ArquivoNovo(programa);
    QString erro;
    // A failed copy leaves nothing at novo, and the checks stop.
    if (!CopiaPrograma(rede, novo, &erro))
        return false;
    const QString pasta = QFileInfo(programa).path() + QLatin1Char('/');
    const QString script = pasta + QStringLiteral("Atualiza.sh");
    // Written atomically. If it fails, the new copy is removed, so no orphaned CatalogoX stays
    // beside the program.
    QSaveFile arquivo(script);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(TextoScript().toUtf8()) < 0 ||
        !arquivo.commit()) {
        QFile::remove(novo);
        return false;
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);

    // Marks the coming close as the update's before anything starts ending.
    FechandoParaAtualizar() = true;
    para();
    MostraAviso(QStringLiteral("O sistema será finalizado para atualizar-se..."), QStringLiteral("Atenção"));
    // When the script does not start, CatalogoX stays and the next start
    // checks again.
    platform::shell()->startProgram(QStringLiteral("/bin/sh"),
                                    {script, pasta, QFileInfo(programa).fileName(),
                                     QFileInfo(novo).fileName(),
                                     QString::number(QCoreApplication::applicationPid())},
                                    pasta);
    // Ends this process. The script waits for this process id before renaming, so the running
    // program file is never overwritten.
    TerminaAplicacao();
    // True is returned, but m_parada is already set, so any further tick does nothing.
    return true;
}
