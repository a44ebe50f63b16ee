// Saves a favourites list (or a settings file) the way the catalogue does,
// step by step, so that the fault tests can kill it at a chosen point or run
// two of it at once. Usage:
//   faltas_lista <list file> <step>...
// Steps: "adiciona <n> <first key>" appends n favourites, saving after each;
// "sobe <key>" moves that favourite one place up and saves; "abre" only
// opens and saves; "aguarda <file>" waits until the file exists; "sinaliza
// <file>" creates it; "lang <text>" writes lang.sis beside the list;
// "conta" prints how many rows the list holds.
// Prints "pendente" when a save could not have the lock and waits for the
// retry; exits 0 when every change is in the file.

#include "app/ArquivosConfiguracao.h"
#include "app/ListaCompartilhada.h"
#include "app/LocalTable.h"
#include "app/RotinasDados.h"
#include "support/DialogRecorder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

bool espera(ListaCompartilhada &gravacao)
{
    if (!gravacao.pendente())
        return true;
    std::printf("pendente\n");
    std::fflush(stdout);
    QEventLoop laco;
    QObject::connect(&gravacao, &ListaCompartilhada::tentativa, &laco, [&](bool gravado) {
        if (gravado)
            laco.quit();
    });
    QTimer::singleShot(120000, &laco, &QEventLoop::quit);
    laco.exec();
    return !gravacao.pendente();
}

// The favourites' "move up" button on the row with that key.
void sobe(LocalTable &t, int chave)
{
    if (t.locate(QStringLiteral("CHAVE"), chave))
        TrocaPosicaoRegistro(&t, QStringLiteral("IND_FAV_HIST"), QStringLiteral("PARA_CIMA"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: faltas_lista <list file> <step>...\n");
        return 1;
    }
    testsupport::DialogRecorder dialogos;
    if (qEnvironmentVariableIsSet("CATALOGO_ESPERA_TRAVA_MS"))
        ListaCompartilhada::setEsperaTrava(qEnvironmentVariableIntValue("CATALOGO_ESPERA_TRAVA_MS"));
    ListaCompartilhada::setIntervaloNovaTentativa(200);

    LocalTable t;
    t.setObjectName(QStringLiteral("tFav"));
    t.setFileName(args[0]);
    t.setFieldDefinitions(LocalTable::camposHistoricoFavoritos());
    t.setRequiredFields(LocalTable::camposObrigatoriosHistoricoFavoritos());
    t.setIndexFieldName(QStringLiteral("IND_FAV_HIST"));
    if (!AbreOuCriaArquivoDados(&t))
        return 1;
    ListaCompartilhada gravacao(&t);
    bool tudo = true;
    for (int i = 1; i < args.size(); ++i) {
        const QString passo = args[i];
        if (passo == QLatin1String("adiciona") && i + 2 < args.size()) {
            const int n = args[++i].toInt();
            const int primeira = args[++i].toInt();
            for (int k = 0; k < n; ++k) {
                t.last();
                const int ultimo = t.isEmpty() ? 0 : t.value(QStringLiteral("IND_FAV_HIST")).toInt();
                t.append();
                t.setValue(QStringLiteral("TEXTO"), QStringLiteral("favorito %1").arg(primeira + k));
                t.setValue(QStringLiteral("TIPO"), QStringLiteral("Peça"));
                t.setValue(QStringLiteral("INFO1"), QStringLiteral("."));
                t.setValue(QStringLiteral("INFO2"), QStringLiteral("."));
                t.setValue(QStringLiteral("CHAVE"), primeira + k);
                t.setValue(QStringLiteral("ORDEM"), 1);
                t.setValue(QStringLiteral("INFO_COLUNA_GRID_BUSCA"), QStringLiteral("."));
                t.setValue(QStringLiteral("IND_FAV_HIST"), ultimo + 1);
                t.post();
                gravacao.Salva();
                tudo = espera(gravacao) && tudo;
            }
        } else if (passo == QLatin1String("sobe") && i + 1 < args.size()) {
            sobe(t, args[++i].toInt());
            gravacao.Salva();
            tudo = espera(gravacao) && tudo;
        } else if (passo == QLatin1String("abre")) {
            gravacao.Salva();
            tudo = espera(gravacao) && tudo;
        } else if (passo == QLatin1String("aguarda") && i + 1 < args.size()) {
            const QString sinal = args[++i];
            while (!QFileInfo::exists(sinal))
                QThread::msleep(10);
        } else if (passo == QLatin1String("sinaliza") && i + 1 < args.size()) {
            QFile f(args[++i]);
            f.open(QIODevice::WriteOnly);
        } else if (passo == QLatin1String("conta")) {
            std::printf("%d\n", t.recordCount());
            std::fflush(stdout);
        } else if (passo == QLatin1String("lang") && i + 1 < args.size()) {
            GravaLangSis(args[++i], QFileInfo(args[0]).path());
        } else {
            std::fprintf(stderr, "unknown step: %s\n", qPrintable(passo));
            return 1;
        }
    }
    return tudo ? 0 : 2;
}
