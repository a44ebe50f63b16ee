/*
 * Opens a popup menu when a left press inside the capture panel is followed by a left release, and
 * runs the menu's copy, save and mail actions on the main window's frame. The constructor builds
 * the menu, stores each action's untranslated caption, and filters the panel and its current
 * children. eventFilter carries a pressed flag from the press to the release. All three actions go
 * through captura, which shows its own errors.
 */
#include "CapturaRodape.h"
#include "CapturaTela.h"

#include "app/Globais.h"
#include "app/RotinasMensagens.h"
#include "content/DadosInstalacao.h"
#include "i18n/Traduz.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <stdexcept>

CapturaRodape::CapturaRodape(QWidget *principal, QWidget *pnlCapturar)
    : QObject(principal), m_principal(principal), m_painel(pnlCapturar)
{
    setObjectName(QStringLiteral("CapturaRodape"));
    PopupMenu1 = new QMenu(principal);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarparareadetransferncia1 = PopupMenu1->addAction(QStringLiteral("Copiar"));
    Copiarparareadetransferncia1->setObjectName(QStringLiteral("Copiarparareadetransferncia1"));
    Salvarimagem1 = PopupMenu1->addAction(QStringLiteral("Salvar imagem..."));
    Salvarimagem1->setObjectName(QStringLiteral("Salvarimagem1"));
    Enviarporemail1 = PopupMenu1->addAction(QStringLiteral("Enviar por e-mail (Outlook)"));
    Enviarporemail1->setObjectName(QStringLiteral("Enviarporemail1"));
    // Captions are translated again from this stored text each time the menu opens, so a language
    // change shows on the next popup and text is never translated twice.
    for (QAction *a : PopupMenu1->actions())
        a->setProperty("original", a->text());
    connect(Copiarparareadetransferncia1, &QAction::triggered, this,
            &CapturaRodape::Copiarparareadetransferncia1Click);
    connect(Salvarimagem1, &QAction::triggered, this, &CapturaRodape::Salvarimagem1Click);
    connect(Enviarporemail1, &QAction::triggered, this, &CapturaRodape::Enviarporemail1Click);
    mostraMenu = [this](const QPoint &p) {
        for (QAction *a : PopupMenu1->actions())
            a->setText(Traduz(a->property("original").toString()));
        PopupMenu1->popup(p);
    };

    // The panel and what it holds (icon, label) take the press alike.
    m_painel->installEventFilter(this);
    // Only children that exist at this moment are filtered; a widget added to the panel later does
    // not start the menu.
    for (QWidget *w : m_painel->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool CapturaRodape::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease)
        return QObject::eventFilter(objeto, evento);
    auto *m = static_cast<QMouseEvent *>(evento);
    if (m->button() != Qt::LeftButton)
        return QObject::eventFilter(objeto, evento);
    const QPoint global = m->globalPosition().toPoint();
    if (tipo == QEvent::MouseButtonPress) {
        // Strictly inside: a press on the very edge does nothing.
        const QPoint p = m_painel->mapFromGlobal(global);
        // For a 100×20 panel, a press at local (0,5) or (100,5) leaves the flag false; only points
        // from (1,1) to (99,19) set it.
        m_pressionado = p.x() > 0 && p.y() > 0 && p.x() < m_painel->width() && p.y() < m_painel->height();
        // Returning false lets the panel and its children still handle the press and the release.
        return false;
    }
    // The release comes to the pressed control wherever it happens.
    if (std::exchange(m_pressionado, false) && mostraMenu)
        mostraMenu(global);
    return false;
}

QString CapturaRodape::NomeImagem(const QString &extensao) const
{
    return QStringLiteral("TELKA") + hoje().toString(QStringLiteral("dd-MM-yy")) + extensao;
}

bool CapturaRodape::captura(const QString &arquivo)
{
    // A picture that cannot be taken or written says why; no file is left.
    const QRect r = m_principal->frameGeometry();
    try {
        CapturaTela(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), arquivo, m_principal);
        return true;
    } catch (const std::exception &e) {
        MostraErro(QString::fromUtf8(e.what()));
        return false;
    }
}

void CapturaRodape::Copiarparareadetransferncia1Click()
{
    // An empty file name sends the picture to the clipboard.
    captura({});
}

void CapturaRodape::Salvarimagem1Click()
{
    const QString arquivo = DialogoSalvarImagem()(m_principal, NomeImagem(QStringLiteral(".bmp")));
    // Cancel yields an empty name, which would mean the clipboard, so nothing is captured.
    if (!arquivo.isEmpty())
        captura(arquivo);
}

void CapturaRodape::Enviarporemail1Click()
{
    // The day's file beside the program, an older one of the day overwritten.
    const QString arquivo = ArquivoEstado(NomeImagem(QStringLiteral(".jpg")));
    // The mail is composed only after the file was written; on failure captura has already shown
    // why.
    if (captura(arquivo))
        EmailOutlook(conteudo::EmailSuporteTecnico(),
                     QStringLiteral("Tela Capturada através do Catálogo Eletrônico TELKA"), QString(),
                     arquivo);
}
