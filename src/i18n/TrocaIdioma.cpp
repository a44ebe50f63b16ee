/*
 * Turns clicks on the frame's three language labels into a language change. An event filter routes
 * left-button releases to one handler per label, and each handler calls seleciona with its label
 * and suffix. seleciona sets the process suffix at once. Before the window shows, it only bolds
 * the label. Once the window is visible, it stores the choice, bolds the label, closes both
 * databases, shows a notice, starts a new copy and ends this one. SelecionaInicial is the start-up
 * path: it picks the label that matches the stored suffix.
 */
#include "TrocaIdioma.h"

#include "Traduz.h"

#include "app/ArquivosConfiguracao.h"
#include "app/Globais.h"
#include "app/MainFrame.h"
#include "app/RotinasMensagens.h"
#include "app/StartupHooks.h"
#include "app/TfrmPrincipal.h"
#include "db/TDM.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

const QString TrocaIdioma::kArgumentoReinicio = QStringLiteral("IDIOMA");

QString &TrocaIdioma::ProgramaReinicio()
{
    static QString programa;
    return programa;
}

TrocaIdioma::TrocaIdioma(TfrmPrincipal *principal) : QObject(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("TrocaIdioma"));
    MainFrame *m = principal->Moldura;
    // Filters on the labels let plain QLabels react to clicks without a click signal of their own.
    for (QLabel *l : {m->lblPor, m->lblEsp, m->lblIng})
        l->installEventFilter(this);
}

bool TrocaIdioma::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        MainFrame *m = m_principal->Moldura;
        if (objeto == m->lblPor)
            lblPorClick();
        else if (objeto == m->lblEsp)
            lblEspClick();
        else if (objeto == m->lblIng)
            lblIngClick();
    }
    // The base result is returned, so the release is not consumed and still reaches the label.
    return QObject::eventFilter(objeto, evento);
}

void TrocaIdioma::lblPorClick()
{
    seleciona(m_principal->Moldura->lblPor, QString());
}

void TrocaIdioma::lblEspClick()
{
    seleciona(m_principal->Moldura->lblEsp, QStringLiteral("_ESP"));
}

void TrocaIdioma::lblIngClick()
{
    seleciona(m_principal->Moldura->lblIng, QStringLiteral("_ING"));
}

void TrocaIdioma::SelecionaInicial()
{
    // Only works before the window is shown. Afterwards it does nothing.
    if (m_principal->isVisible())
        return;
    const QString sufixo = SufixoIdioma();
    MainFrame *m = m_principal->Moldura;
    QLabel *rotulo = sufixo.isEmpty()                  ? m->lblPor
                     : sufixo == QLatin1String("_ESP") ? m->lblEsp
                     : sufixo == QLatin1String("_ING") ? m->lblIng
                                                       : nullptr;
    // A stored suffix other than the three known ones leaves the labels and SufixoIdioma as they
    // are.
    if (!rotulo)
        return;
    // The window's creation may already have marked the label; the arrow
    // cursor of the active Portuguese or Spanish label belongs to the mark.
    QFont fonte = rotulo->font();
    // seleciona returns early on a bold label. Clearing the bold first makes it go through the
    // marking and set the cursor.
    fonte.setBold(false);
    rotulo->setFont(fonte);
    seleciona(rotulo, sufixo);
}

void TrocaIdioma::seleciona(QLabel *rotulo, const QString &sufixo)
{
    SufixoIdioma() = sufixo;
    // A click on the language already marked only reassigns the suffix. It does not store it or
    // restart.
    if (rotulo->font().bold())
        return;
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    if (!m_principal->isVisible()) {
        rotulo->setFont(negrito);
        // The English label keeps whatever cursor it had.
        if (rotulo != m_principal->Moldura->lblIng)
            rotulo->setCursor(Qt::ArrowCursor);
        return;
    }

    // The choice is stored before the databases close and the restart, so the new copy reads the
    // new language.
    GravaLangSis(sufixo);
    MainFrame *m = m_principal->Moldura;
    for (QLabel *l : {m->lblPor, m->lblEsp, m->lblIng}) {
        QFont f = l->font();
        f.setBold(l == rotulo);
        l->setFont(f);
    }
    m_principal->DM->Banco->close();
    m_principal->DM->BancoImg->close();
    // SufixoIdioma already holds the new language.
    MostraAviso(Traduz(QStringLiteral("O catálogo será reiniciado com o idioma selecionado.")),
                Traduz(QStringLiteral("Atenção")));
    reinicia();
}

void TrocaIdioma::reinicia()
{
    // An empty ProgramaReinicio means the running executable is restarted.
    const QString programa =
        ProgramaReinicio().isEmpty() ? QCoreApplication::applicationFilePath() : ProgramaReinicio();
    QStringList argumentos{kArgumentoReinicio};
    // The start-up hook's arguments, when the hook is set, go after kArgumentoReinicio.
    if (const auto &abas = GanchosInicio().argumentosReinicio)
        argumentos << abas(m_principal);
    platform::shell()->startProgram(programa, argumentos, PastaPrograma());
    // The statistics are not sent by a copy that restarts itself.
    m_principal->Reiniciando = true;
    TerminaAplicacao();
}
