#include "Globais.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool g_terminada = false;
}

QString &PastaPrograma()
{
    static QString pasta = [] {
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        return dir.isEmpty() ? QString() : dir + QLatin1Char('/');
    }();
    return pasta;
}

platform::LocaisEstado LocaisDoPrograma()
{
    return platform::LocaisEstado(PastaPrograma());
}

QString ArquivoEstado(const QString &nome)
{
    return LocaisDoPrograma().arquivo(nome);
}

void TerminaAplicacao()
{
    g_terminada = true;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // quit() only stops a loop that runs; the queued call also stops one
        // that starts later, as the start-up stages run before the loop.
        QCoreApplication::quit();
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

bool AplicacaoTerminada()
{
    return g_terminada;
}

void ReiniciaTerminoAplicacao()
{
    g_terminada = false;
}
