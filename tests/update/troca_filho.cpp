// A child process for the update suites.
//   troca_filho segura BANCO        keeps the catalogue open until killed
//   troca_filho troca PASTA PASSO   runs an update from PASTA/origem in the
//                                   program folder PASTA and stops for good
//                                   at step PASSO of the database swap (5:
//                                   once the new catalogue is connected)

#include "support/TestDatabases.h"

#include "app/Globais.h"
#include "db/DatabaseError.h"
#include "db/TDM.h"
#include "update/ExecucaoAtualizacao.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

[[noreturn]] void paraAqui(int passo)
{
    std::printf("PARADO %d\n", passo);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    testsupport::initTestEngine();
    if (args.value(1) == QLatin1String("segura")) {
        db::Database banco;
        banco.setDatabaseName(args.value(2));
        banco.open();
        std::printf("CONECTADO\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    if (args.value(1) != QLatin1String("troca"))
        return 2;
    const QString pasta = args.value(2) + QLatin1Char('/');
    const int parada = args.value(3).toInt();
    PastaPrograma() = pasta;
    db::TDM dm;
    dm.Banco->setDatabaseName(pasta + QStringLiteral("DB/TELKA.FDB"));
    dm.BancoImg->setDatabaseName(pasta + QStringLiteral("DB/IMG.FDB"));
    dm.Banco->open();
    dm.BancoImg->open();

    ExecucaoAtualizacao::Ambiente a;
    a.dm = &dm;
    a.pasta = pasta;
    a.bancoCatalogo = pasta + QStringLiteral("DB/TELKA.FDB");
    a.pastaOrigem = pasta + QStringLiteral("origem");
    a.confirmaAtualizacao = [] { return ExecucaoAtualizacao::Escolha::Atualizar; };
    a.passoTroca = [parada](int passo) {
        if (passo == parada)
            paraAqui(passo);
    };
    a.reconecta = [&dm, parada](QString *erro) {
        if (!ExecucaoAtualizacao::ConectaBancos(&dm, erro))
            return false;
        if (parada == 5)
            paraAqui(5);
        return true;
    };
    a.log = [](const QString &l) {
        std::printf("%s\n", l.toUtf8().constData());
        std::fflush(stdout);
    };
    ExecucaoAtualizacao execucao(a);
    const auto r = execucao.Executa();
    std::printf("FIM %d\n", int(r));
    return 0;
}
