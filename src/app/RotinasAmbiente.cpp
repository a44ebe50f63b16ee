/*
 * Start-up checks of the machine and the program's setup: free disk space, running processes,
 * scroll bars, the local-table store and the embedded database engine. Most calls hand straight
 * over to platform::SystemInfo. A failed disk or table-store check warns the user, and the
 * table-store check also ends the application. ConfiguraMotorBanco acts only once per process.
 * AjustaFireBirdConf rewrites the engine's configuration file in place.
 */
#include "RotinasAmbiente.h"
#include "Globais.h"
#include "LocalTable.h"
#include "RotinasMensagens.h"
#include "RotinasTexto.h"
#include "TextoLinhas.h"

#include "i18n/Traduz.h"
#include "platform/Download.h"
#include "platform/SystemInfo.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QScrollBar>

#include <unistd.h>

#include "db/DatabaseError.h"
#include "db/EmbeddedEngine.h"
#include "db/TextCodec.h"

bool EspacoEmDisco()
{
    // Measured where the program writes its files and the engine its
    // database, not wherever the program was started from.
    const qint64 bytes = platform::SystemInfo::freeDiskBytes(PastaPrograma());
    // A figure the system cannot give does not stop the program.
    if (bytes < 0)
        return true;
    // Counts whole megabytes, rounded down. 10.9 MB counts as 10, which passes with the low-space
    // warning, while 9.9 MB counts as 9 and stops the program.
    const qint64 mb = bytes / 1024 / 1024;
    if (mb < 10) {
        MostraAviso(QStringLiteral("Não há espaço em disco suficiente para executar o programa.") +
                        QuebraLinha() + QStringLiteral("Informe ao Depto de Informática."),
                    QStringLiteral("Atenção"));
        return false;
    }
    if (mb <= 20)
        MostraAviso(
            QStringLiteral("Há pouco espaço em disco.") + QuebraLinha() +
                QStringLiteral("O sistema não pode ser executado com menos de 10Mb de espaço livre.") +
                QuebraLinha() + QStringLiteral("Informe ao Depto. de Informática."),
            QStringLiteral("Atenção"));
    return true;
}

bool ModoCompatibilidade()
{
    return platform::SystemInfo::compatibilityLayer();
}

int VersaoWindows()
{
    return platform::SystemInfo::windowsVersionCode();
}

bool ProcessoAtivo(const QString &nome)
{
    const QStringList programas = platform::SystemInfo::runningPrograms();
    for (const QString &programa : programas) {
        // Either the full path or only its file name may match. For example, nome "catalogo"
        // matches a process listed as "/opt/x/catalogo".
        if (programa.compare(nome, Qt::CaseInsensitive) == 0 ||
            QFileInfo(programa).fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TemBarraRolagem(QWidget *janela)
{
    if (!janela)
        return false;
    auto *area = qobject_cast<QAbstractScrollArea *>(janela);
    // A main window is judged by its central widget, when that widget is a scroll area. Any other
    // widget gives false.
    if (!area) {
        if (auto *principal = qobject_cast<QMainWindow *>(janela))
            area = qobject_cast<QAbstractScrollArea *>(principal->centralWidget());
    }
    if (!area)
        return false;
    // isVisibleTo asks whether the bar would show once the area is shown, so the answer does not
    // depend on the window already being on screen.
    return area->verticalScrollBar()->isVisibleTo(area) || area->horizontalScrollBar()->isVisibleTo(area);
}

bool MaquinaDesenvolvimento()
{
    return QFileInfo::exists(platform::SystemInfo::developerMarkerPath());
}

bool ChecaMidas(bool mostraMensagens)
{
    try {
        // A throw-away table with one 20-character text field is created, closed and opened again.
        // Any exception from the store shows the error box when asked and then ends the
        // application.
        LocalTable teste;
        teste.setObjectName(QStringLiteral("Test"));
        teste.setFieldDefinitions({db::FieldDef{QStringLiteral("Test"), db::FieldDef::Kind::Text, 20}});
        teste.createDataSet();
        teste.close();
        teste.open();
        teste.close();
        return true;
    } catch (const std::exception &e) {
        if (mostraMensagens)
            MostraErro(Traduz(QStringLiteral("Erro MIDAS.DLL")) + QuebraLinha() + QString::fromUtf8(e.what()),
                       QStringLiteral("Erro"));
        TerminaAplicacao();
        return false;
    }
}

bool AjustaFireBirdConf(bool permiteInserir)
{
    QString pasta = LocaisDoPrograma().pastaMotor();
    // The file path is built before the trailing slash is dropped. For example, a folder "/opt/x/"
    // gives the path "/opt/x/firebird.conf" and the line "RootDirectory = /opt/x".
    const QString arquivo = pasta + QStringLiteral("firebird.conf");
    if (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    if (!QFileInfo::exists(arquivo))
        return false;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList linhas = textolinhas::separa(db::decodeText(file.readAll()));
    file.close();
    const QString linhaNova = QStringLiteral("RootDirectory = ") + pasta;

    for (QString &linha : linhas) {
        // Only a line that starts with "RootDirectory = " (in any case) counts. Its value is
        // CampoDelimitado's second "="-separated field, trimmed. The line is rewritten only when
        // that value differs from the folder, and either way the result is true.
        if (linha.left(16).toUpper() != QStringLiteral("ROOTDIRECTORY = "))
            continue;
        if (CampoDelimitado(linha, QStringLiteral("="), 2).trimmed() != pasta) {
            linha = linhaNova;
            textolinhas::grava(linhas, arquivo);
        }
        return true;
    }
    // From here on the result is false, even when a line is inserted. The new line goes after the
    // first line that mentions ROOTDIRECTORY at all, such as a commented "#RootDirectory = ..."
    // that the exact test above did not match. When no line mentions it, nothing is written.
    if (!permiteInserir)
        return false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].toUpper().contains(QStringLiteral("ROOTDIRECTORY"))) {
            linhas.insert(i + 1, linhaNova);
            textolinhas::grava(linhas, arquivo);
            break;
        }
    }
    return false;
}

void ConfiguraMotorBanco()
{
    if (db::EmbeddedEngine::isConfigured())
        return;
    const platform::LocaisEstado locais = LocaisDoPrograma();
    // A catalogue kept beside the program is set up directly, without the root refusal and the
    // group hint below.
    if (locais.besidePrograma()) {
        db::EmbeddedEngine::configure(locais.pastaMotor(), locais.pastaBloqueioMotor());
        return;
    }
    // The engine run by root hands its lock files to the engine's own
    // account, which locks every other user of the installed catalogue out.
    if (::geteuid() == 0)
        throw db::DatabaseError(QStringLiteral("O catálogo instalado não abre o banco de dados como "
                                               "administrador (root); use-o com uma conta de usuário."));
    try {
        db::EmbeddedEngine::configure(locais.pastaMotor(), locais.pastaBloqueioMotor());
    } catch (const db::DatabaseError &e) {
        throw db::DatabaseError(e.message() +
                                QStringLiteral(" Peça ao administrador do sistema que inclua este usuário no "
                                               "grupo %1.")
                                    .arg(QLatin1String(platform::LocaisEstado::kGrupo)));
    }
}

bool BaixarArquivo(const QString &endereco, const QString &arquivoDestino, bool geraErro, QObject *dono)
{
    // The transfer needs no window of its own here; the owner only names who
    // asked.
    Q_UNUSED(dono);
    return platform::download(endereco, arquivoDestino, geraErro);
}
