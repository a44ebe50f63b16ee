// Stands in for the catalogue in the network-update suite: a real process
// that starts from its folder as the main window does (conf.sis read, the
// check run at creation, its timer started by the show) and writes what
// happened to eventos.log beside it. The suite appends "TAG:<name>" to
// copies of this file to tell the old program from the new one.

#include "app/ArquivosConfiguracao.h"
#include "app/EstadoInicio.h"
#include "app/Globais.h"
#include "platform/Dialogs.h"
#include "update/AtualizacaoRede.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

namespace {

void registra(const QString &linha)
{
    QFile log(PastaPrograma() + QStringLiteral("eventos.log"));
    if (log.open(QIODevice::Append))
        log.write(linha.toUtf8() + '\n');
}

QString etiqueta()
{
    QFile programa(QCoreApplication::applicationFilePath());
    if (!programa.open(QIODevice::ReadOnly))
        return {};
    programa.seek(qMax<qint64>(0, programa.size() - 64));
    const QByteArray fim = programa.readAll();
    const qsizetype i = fim.lastIndexOf("TAG:");
    return i < 0 ? QString() : QString::fromUtf8(fim.mid(i + 4).trimmed());
}

// Message boxes go to the log and are answered at once.
class CaixasNoLog : public platform::DialogProvider
{
public:
    int messageBox(platform::DialogKind kind, const QString &caption, const QString &text, int, int) override
    {
        registra(QStringLiteral("caixa %1|%2|%3")
                     .arg(int(kind))
                     .arg(caption, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))));
        return platform::Ok;
    }
    bool inputBox(const QString &, const QString &, QString &, bool) override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PastaPrograma() = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    CaixasNoLog caixas;
    platform::setDialogProvider(&caixas);
    registra(QStringLiteral("inicio %1").arg(etiqueta()));

    const ConfSis conf = LerConfSis();
    CaminhoBancoRede() = conf.caminhoBancoRede;
    CaminhoProgramaRede() = conf.caminhoProgramaRede;
    QTimer TimerAtuRede;
    TimerAtuRede.setInterval(5000);
    AtualizacaoRede rede(&TimerAtuRede);
    QObject::connect(&TimerAtuRede, &QTimer::timeout, &rede, &AtualizacaoRede::TimerAtuRedeTimer);
    rede.TimerAtuRedeTimer();
    if (!AplicacaoTerminada())
        TimerAtuRede.start();

    QTimer::singleShot(qEnvironmentVariableIntValue("CATALOGO_TESTE_ESPERA_MS"), &app,
                       &QCoreApplication::quit);
    app.exec();
    // "parada": the check is off until the next start.
    registra(QStringLiteral("fim %1 parada %2 %3")
                 .arg(FechandoParaAtualizar() ? QStringLiteral("fechando") : QStringLiteral("rodando"))
                 .arg(int(rede.Parada()))
                 .arg(TimerAtuRede.interval()));
    return 0;
}
