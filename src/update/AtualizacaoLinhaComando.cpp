/*
 * Runs the catalogue update from the command line without a window, and prints the program's file
 * version. ExecutaModoAtualizacao recognises the arguments, creates a console QCoreApplication and
 * calls ExecutaAtualizacaoLinhaComando. That function refuses when conf.sis exists, when the
 * folder is missing, when another copy holds the single-instance lock, or when a lock marker is
 * active. It then opens both databases unless the catalogue file is absent, and fills an
 * ExecucaoAtualizacao::Ambiente whose callbacks write to stdout and stderr and answer every
 * question unattended. Finally it runs the update and maps the result to exit code 0 or 1.
 */
#include "AtualizacaoLinhaComando.h"

#include "BloqueioSistema.h"
#include "ExecucaoAtualizacao.h"
#include "TextosAtualizacao.h"

#include "app/Admissao.h"
#include "app/ArquivosConfiguracao.h"
#include "app/Excecoes.h"
#include "app/Globais.h"
#include "app/RotinasArquivos.h"
#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "platform/FileVersion.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

bool PedeAtualizacaoLinhaComando(const QStringList &argumentos, QString *pasta)
{
    // argumentos[0] is the program, so "--update" must be the first argument, followed by at most
    // the folder. value() returns an empty string past the end, so a bare program name is not
    // taken. Example: {"Catalogo", "--update", "/mnt/pkg", "x"} has size 4 and is rejected.
    if (argumentos.value(1) != QLatin1String("--update") || argumentos.size() > 3)
        return false;
    // pasta may be null when the caller only asks. With two arguments, value(2) is empty, which
    // means the server.
    if (pasta)
        *pasta = argumentos.value(2);
    return true;
}

bool PedeVersaoLinhaComando(const QStringList &argumentos)
{
    // Only the exact two-argument form counts, so "--version x" asks for neither mode.
    return argumentos.size() == 2 && argumentos.value(1) == QLatin1String("--version");
}

int ExecutaAtualizacaoLinhaComando(const QString &pasta, QTextStream &saida, QTextStream &erro)
{
    // The database paths below append "DB/..." directly to this folder, so it is expected to end
    // with a separator.
    const QString programa = PastaPrograma();
    // Each refusal writes its reason to the error stream and yields exit code 1, so every early
    // exit is a single return.
    const auto recusa = [&erro](const QString &motivo) {
        erro << motivo << Qt::endl;
        return 1;
    };
    // A conf.sis means this installation works on the company's database, so this mode stops
    // before touching any file.
    if (LerConfSis(programa).existe)
        return recusa(TraduzAtualizacao(QStringLiteral(
            "Este sistema não pode ser atualizado pois acessa o banco de dados interno da empresa.")));
    // An empty folder means the server. A folder that is given must exist.
    if (!pasta.isEmpty() && !QFileInfo(pasta).isDir())
        return recusa(QStringLiteral("Pasta não encontrada: %1").arg(pasta));

    // Held until the run ends; the system frees it if the process dies.
    platform::SingleInstanceLock trava(NomeTravaUnica());
    // tryLock does not wait. A copy already running makes this run fail at once instead of
    // blocking a scheduled job.
    if (!trava.tryLock())
        return recusa(QStringLiteral("Outra cópia do catálogo está em execução."));
    // The lock check of a starting window, without its closing screen:
    // without conf.sis this is local-database mode.
    BloqueioSistema::Situacao situacao;
    // caminhoBancoRede stays empty, so only the UPDATE.TXT marker can lock here, never the
    // maintenance marker. bancoLocal is true because conf.sis was just found absent.
    situacao.pasta = programa;
    situacao.modoVirtual = ParamSisVirtual(programa);
    situacao.bancoLocal = true;
    situacao.agora = QDateTime::currentDateTime();
    try {
        // inicio = true selects the start-up texts. Avalia also deletes an UPDATE.TXT whose stamp
        // is stale.
        const BloqueioSistema::Bloqueio bloqueio = BloqueioSistema::Avalia(situacao, true);
        if (bloqueio.ativo)
            return recusa(TraduzAtualizacao(bloqueio.texto));
    } catch (const ErroConversao &e) {
        // LeCarimbo throws when UPDATE.TXT's first line is not a date and time. The message is
        // prefixed with the file's name.
        return recusa(QStringLiteral("UPDATE.TXT: ") + e.mensagem());
    }

    const QString banco = programa + QStringLiteral("DB/TELKA.FDB");
    db::TDM dm;
    dm.Banco->setDatabaseName(banco);
    dm.BancoImg->setDatabaseName(programa + QStringLiteral("DB/IMG.FDB"));
    // A missing catalogue file is a first installation. Nothing is opened, and the run is told
    // through semCatalogo.
    const bool semCatalogo = !QFileInfo::exists(banco);
    try {
        // The engine must be configured before the first open. It is configured once per process.
        if (!db::EmbeddedEngine::isConfigured())
            db::EmbeddedEngine::configure(programa, db::EmbeddedEngine::defaultLockDir(programa));
        if (!semCatalogo) {
            dm.Banco->open();
            dm.BancoImg->open();
        }
    } catch (const db::DatabaseError &e) {
        // simplified() folds a multi-line driver message into the one line this mode prints.
        return recusa(TraduzAtualizacao(QStringLiteral("Erro de conexão com o banco de dados.")) +
                      QLatin1Char(' ') + e.message().simplified());
    }

    ExecucaoAtualizacao::Ambiente a;
    a.dm = &dm;
    a.pasta = programa;
    a.bancoCatalogo = banco;
    a.pastaOrigem = pasta;
    a.modoVirtual = ParamSisVirtual(programa);
    a.semCatalogo = semCatalogo;
    QString ultima;
    // Status and log lines both go to stdout. The last one is kept, because it becomes the reason
    // printed for a failed run.
    a.status = [&](const QString &texto) {
        saida << texto << Qt::endl;
        ultima = texto;
    };
    a.log = [&](const QString &linha) {
        saida << linha << Qt::endl;
        ultima = linha;
    };
    // Never agrees to install a newer program unattended, so that case ends as ProgramaNovo.
    a.confirmaPrograma = [] { return false; };
    // Always answers Atualizar, so a newer catalogue is downloaded and applied without a prompt.
    a.confirmaAtualizacao = [] { return ExecucaoAtualizacao::Escolha::Atualizar; };
    a.reconecta = [&dm](QString *motivo) { return ExecucaoAtualizacao::ConectaBancos(&dm, motivo); };
    a.erro = [&erro](const QString &texto) { erro << texto << Qt::endl; };

    ExecucaoAtualizacao execucao(a);
    const ExecucaoAtualizacao::Resultado r = execucao.Executa();
    // Both databases are closed on every path after the run, also when semCatalogo kept them from
    // being opened here.
    dm.BancoImg->close();
    dm.Banco->close();
    // A current catalogue, an unverifiable version and a completed update all end with exit code
    // 0.
    switch (r) {
    case ExecucaoAtualizacao::Resultado::Atualizado:
    case ExecucaoAtualizacao::Resultado::NaoVerificada:
    case ExecucaoAtualizacao::Resultado::Concluido:
        return 0;
    case ExecucaoAtualizacao::Resultado::ProgramaNovo:
        // The catalogue is not updated until the newer program is installed.
        return recusa(QStringLiteral("Instale a nova versão do programa para atualizar o catálogo."));
    // These fall through to the refusal below with the run's last line.
    case ExecucaoAtualizacao::Resultado::Oferecido:
    case ExecucaoAtualizacao::Resultado::Falhou:
    case ExecucaoAtualizacao::Resultado::Encerrar:
        break;
    }
    // ultima is the last line the run printed. For example, falha prints "Falhou..." as status and
    // then its detail lines as log, so the detail becomes the reason on stderr.
    return recusa(ultima.simplified());
}

bool ExecutaModoAtualizacao(int &argc, char **argv, const QStringList &argumentos, int *codigo)
{
    QString pasta;
    const bool versao = PedeVersaoLinhaComando(argumentos);
    if (!versao && !PedeAtualizacaoLinhaComando(argumentos, &pasta))
        return false;
    // The application object is created only once a mode was recognised. When this returns false,
    // the caller still owns argc and argv for its own start.
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout), erro(stderr);
    if (versao) {
        saida << platform::programVersion() << Qt::endl;
        *codigo = 0;
    } else {
        *codigo = ExecutaAtualizacaoLinhaComando(
            pasta.isEmpty() ? QString() : QFileInfo(pasta).absoluteFilePath(), saida, erro);
    }
    // codigo is set in both branches. A relative folder was first made absolute against the
    // current directory.
    return true;
}
