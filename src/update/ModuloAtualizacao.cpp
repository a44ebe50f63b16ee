#include "ModuloAtualizacao.h"

#include "AtualizacaoRede.h"
#include "BloqueioSistema.h"
#include "TfrmAtualizacao.h"

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "i18n/Traduz.h"

#include <QPushButton>
#include <QTimer>

namespace ModuloAtualizacao {

namespace {

// TimerSair's check. A marker that does not read as a date is reported
// like any handler's error; while that report is open the next ticks pass,
// so one bad file does not pile up error boxes.
bool verificaPeloTimer()
{
    static bool relatando = false;
    if (relatando)
        return false;
    try {
        return VerificaBloqueio(false);
    } catch (...) {
        relatando = true;
        EncaminhaExcecao(JanelaPrincipal(), std::current_exception());
        relatando = false;
        return false;
    }
}

} // namespace

void Instala()
{
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    EncadeiaGancho(g.criaAtualizacao, [](QWidget *p) { Liga(static_cast<TfrmPrincipal *>(p)); });
    EncadeiaGancho(g.timerAtuRede, [](QWidget *p) {
        auto *principal = static_cast<TfrmPrincipal *>(p);
        auto *rede = principal->findChild<AtualizacaoRede *>(QString(), Qt::FindDirectChildrenOnly);
        if (!rede)
            rede = new AtualizacaoRede(principal->TimerAtuRede, principal);
        rede->TimerAtuRedeTimer();
    });
    // At start-up an unreadable marker reaches the start-up's own handler.
    auto antes = g.checaManutencao;
    g.checaManutencao = [antes](bool inicio) {
        if (antes && antes(inicio))
            return true;
        return inicio ? VerificaBloqueio(true) : verificaPeloTimer();
    };
}

TfrmAtualizacao *Liga(TfrmPrincipal *principal)
{
    auto *janela = new TfrmAtualizacao(principal);
    QObject::connect(principal->TimerAtu, &QTimer::timeout, janela, &TfrmAtualizacao::TimerAtuTimer);
    QObject::connect(principal->Moldura->btnAtualizacao, &QPushButton::clicked, janela,
                     &TfrmAtualizacao::btnAtualizacaoClick);
    return janela;
}

} // namespace ModuloAtualizacao
