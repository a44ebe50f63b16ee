#pragma once

// Shared by the benchmarks that measure the program as composed.

#include "app/TfrmPrincipal.h"

#include <QEventLoop>
#include <QTimer>

// Shows the main window at 1280 x 800 and waits (two minutes at the most)
// for its database start-up; true when the catalogue is ready.
inline bool MostraEEsperaBanco(TfrmPrincipal &principal)
{
    principal.resize(1280, 800);
    principal.show();
    QEventLoop espera;
    QObject::connect(&principal, &TfrmPrincipal::bancoPronto, &espera, &QEventLoop::quit);
    QTimer::singleShot(120000, &espera, &QEventLoop::quit);
    espera.exec();
    return principal.BancoPronto;
}
