#include "ModuloAtualizacao.h"

#include "TfrmAtualizacao.h"

#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"

#include <QPushButton>
#include <QTimer>

namespace ModuloAtualizacao {

void Instala()
{
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    auto antes = g.criaAtualizacao;
    g.criaAtualizacao = [antes](QWidget *p) {
        if (antes)
            antes(p);
        Liga(static_cast<TfrmPrincipal *>(p));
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
