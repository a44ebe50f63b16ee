#include "ModuloBusca.h"
#include "AbasReinicio.h"
#include "AreaAbas.h"
#include "BuscaRapida.h"
#include "HistoricoFavoritos.h"

#include "app/HomePanel.h"
#include "app/MainFrame.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "content/Estatisticas.h"
#include "content/OfertaEmail.h"
#include "i18n/Traduz.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

ModuloBusca *modulo(QWidget *principal)
{
    return ModuloBusca::De(principal);
}

} // namespace

void ModuloBusca::Instala()
{
    // The hooks are chained: installing twice would run every step twice.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    StartupHooks &g = GanchosInicio();
    // Before the market and key rewrite of the window's queries, so the
    // search and the tabs' queries are rewritten with the others.
    EncadeiaGancho(g.preparaVistas, [](QWidget *p) { new ModuloBusca(static_cast<TfrmPrincipal *>(p)); });
    // After history and favourites are open.
    EncadeiaGancho(g.ajustaBusca, [](QWidget *p) {
        if (auto *m = modulo(p))
            m->abreListas();
    });
    EncadeiaGancho(g.abreClicks, [](QWidget *p) {
        if (auto *m = modulo(p))
            m->Est->AbreClicks();
    });
    EncadeiaGancho(g.enviaEstatisticas, [](QWidget *p) {
        if (auto *m = modulo(p))
            m->Est->EnviaCliques();
    });
    // The open product tabs go with a restart and come back after it.
    const auto antesReinicio = g.argumentosReinicio;
    g.argumentosReinicio = [antesReinicio](QWidget *p) {
        QStringList argumentos = antesReinicio ? antesReinicio(p) : QStringList();
        if (auto *m = modulo(p))
            argumentos << abasreinicio::Argumentos(abasreinicio::AbasAbertas(m->Abas));
        return argumentos;
    };
    EncadeiaGancho(g.registraVersao, [](const QString &versao) {
        if (auto *m = modulo(JanelaPrincipal()))
            m->Est->ContaVersao(versao);
    });
}

ModuloBusca *ModuloBusca::De(QWidget *principal)
{
    return principal ? principal->findChild<ModuloBusca *>(QStringLiteral("ModuloBusca"),
                                                           Qt::FindDirectChildrenOnly)
                     : nullptr;
}

ModuloBusca::ModuloBusca(TfrmPrincipal *principal) : QObject(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("ModuloBusca"));
    Est = new Estatisticas(principal->DM, principal);
    Est->setRotuloStatus(principal->Moldura->lblAtu);
    Est->setReiniciando([principal] { return principal->Reiniciando; });
    Abas = new AreaAbas(principal->Moldura->pagPrincipal, principal->DM, Est, principal);
    Busca = new BuscaRapida(principal->Inicio->pnlInicio, principal->DM, Abas, principal);
    // The home panel lies over the page area: it shows with the home page
    // and hides when any other page comes to the front.
    Abas->aoMostrarInicio = [this] {
        QWidget *inicio = m_principal->Inicio->pnlInicio;
        inicio->show();
        inicio->raise();
        Busca->edtBusca->setFocus();
        Busca->edtBuscaClick();
    };
    connect(Abas, &AreaAbas::paginaMudou, this, [this](QWidget *nova) {
        if (nova != Abas->tabInicio)
            m_principal->Inicio->pnlInicio->hide();
    });
    Abas->InstalaTeclado(principal);
    connect(principal, &TfrmPrincipal::bancoPronto, this, &ModuloBusca::bancoPronto);
}

void ModuloBusca::abreListas()
{
    if (!Listas && m_principal->tHist && m_principal->tFav)
        Listas = new HistoricoFavoritos(Busca, m_principal->tHist, m_principal->tFav, Est, m_principal);
}

void ModuloBusca::bancoPronto()
{
    // The window's queries have their language now: the search keeps its
    // template and prepares its index in the background.
    Busca->SalvaModeloBusca();
    Busca->setTextoPadraoBusca(m_principal->FTextoPadraoBusca);
    Busca->PreparaIndice();
    // The tabs a restart brought along open once, in the new language.
    static bool reabertas = false;
    if (!reabertas) {
        reabertas = true;
        abasreinicio::Reabre(Abas, abasreinicio::LeArgumentos(QCoreApplication::arguments()));
    }
    // The e-mail window is offered a moment after the window has settled,
    // and only to a window the user sees.
    QTimer::singleShot(2000, this, [this] {
        if (m_principal->isVisible())
            ofertaemail::OfereceEmail(m_principal);
    });
}
