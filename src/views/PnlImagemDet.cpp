/*
 * Handles the numbered callouts (TPnlIndex) laid over a detailed figure: creating one from a
 * template, releasing them, colouring, marking, blinking and scaling their positions to the
 * figure's size. Shared colours and the blink counter live in one function-local
 * EstadoPnlImagemDet returned by PnlImagemDet. Every helper walks the callouts through PnlIndices,
 * which takes the figure's direct TPnlIndex children and skips those already released but awaiting
 * deleteLater. The keys set at creation (assembly, repair-part, part-repair) decide which callouts
 * the colour and mark helpers touch.
 */
#include "PnlImagemDet.h"
#include "TPnlIndex.h"

#include "app/RotinasLayout.h"
#include "app/RotinasTexto.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {
// Set on a callout freed but not yet deleted.
constexpr const char *kLiberado = "pnlIndexLiberado";
} // namespace

// Created on first call and shared by every caller for the life of the program.
EstadoPnlImagemDet &PnlImagemDet()
{
    static EstadoPnlImagemDet estado;
    return estado;
}

QList<TPnlIndex *> PnlIndices(QWidget *figura)
{
    QList<TPnlIndex *> r;
    // A null figure yields an empty list, so the helpers below then do nothing for it.
    if (!figura)
        return r;
    for (QObject *o : figura->children()) {
        auto *p = qobject_cast<TPnlIndex *>(o);
        // Only the dynamic names are looked at: property() first scans every
        // declared property of the class, on each callout, many times a show.
        if (p && !p->dynamicPropertyNames().contains(kLiberado))
            r << p;
    }
    return r;
}

TPnlIndex *CriaPnlIndex(QWidget *figura, TPnlIndex *modelo, int chaveMontagem, int chaveReparosPecas,
                        int chavePecasReparos, const QString &legenda, int x, int y, int chaveFigura,
                        QMenu *menu, const QString &dica, Qt::CursorShape cursor, NomesLivres *nomes)
{
    // The menu argument is not used; properties and both click handlers are copied from the
    // template before the callout gets its own name, parent and keys.
    Q_UNUSED(menu);
    QWidget *janela = figura->window();
    auto *p = new TPnlIndex;
    CopiaPropriedades(modelo, p);
    p->OnClick = modelo->OnClick;
    p->OnDblClick = modelo->OnDblClick;
    // The name comes from the caller's NomesLivres when given, otherwise from NomeLivre on the
    // whole window with the XpnlIndex prefix.
    p->setObjectName(nomes ? nomes->proximo() : NomeLivre(janela, QStringLiteral("XpnlIndex"), 0));
    p->setParent(figura);
    p->setText(legenda);
    p->ChaveMontagem = chaveMontagem;
    p->ChaveReparosPecas = chaveReparosPecas;
    p->ChavePecasReparos = chavePecasReparos;
    p->ChaveFigura = chaveFigura;
    p->setToolTip(dica);
    p->setCursor(cursor);
    // Negative coordinates are clamped to 0, and the unscaled position is kept for
    // PosicionaPnlIndex to scale from later.
    p->TopOriginal = std::max(x, 0);
    p->LeftOriginal = std::max(y, 0);
    p->move(p->LeftOriginal, p->TopOriginal);
    p->setVisible(true);
    return p;
}

void LiberaPnlIndex(QWidget *figura)
{
    // The callouts stay children until they are deleted, only marked as
    // freed: taking each out of the window would walk the window's whole
    // focus chain, thousands of times over for a big figure.
    const bool atualiza = figura->updatesEnabled();
    // Updates are off while each callout is hidden, and the previous setting is restored rather
    // than forced on, so a caller that had them off keeps them off.
    figura->setUpdatesEnabled(false);
    for (TPnlIndex *p : PnlIndices(figura)) {
        p->hide();
        p->setProperty(kLiberado, true);
        // The freed callout gives up its name while it waits for deletion.
        p->setObjectName(QString());
        p->deleteLater();
    }
    figura->setUpdatesEnabled(atualiza);
}

void AplicaFontePnlIndex(QWidget *figura, bool mantemFundo)
{
    // Copies the figure's text colour, its background unless mantemFundo, and its bold, italic and
    // underline flags; each callout's own family and size are kept.
    const QColor fonte = figura->palette().color(QPalette::WindowText);
    const QColor fundo = figura->palette().color(QPalette::Window);
    for (TPnlIndex *p : PnlIndices(figura)) {
        QPalette paleta = p->palette();
        paleta.setColor(QPalette::WindowText, fonte);
        if (!mantemFundo)
            paleta.setColor(QPalette::Window, fundo);
        p->setPalette(paleta);
        QFont f = p->font();
        f.setBold(figura->font().bold());
        f.setItalic(figura->font().italic());
        f.setUnderline(figura->font().underline());
        p->setFont(f);
    }
}

namespace {

void colore(TPnlIndex *p, bool avulso)
{
    const EstadoPnlImagemDet &e = PnlImagemDet();
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Window, avulso ? e.CorPnlIndexAvulso : e.CorPnlIndexReparo);
    paleta.setColor(QPalette::WindowText, avulso ? e.CorFontePnlIndexAvulso : e.CorFontePnlIndexReparo);
    p->setPalette(paleta);
}

} // namespace

void ColorePnlIndex(QWidget *figura, int chaveMontagem, bool avulso)
{
    // A key of 0 would match every callout without an assembly, so it is ignored.
    if (chaveMontagem == 0)
        return;
    for (TPnlIndex *p : PnlIndices(figura)) {
        if (p->ChaveMontagem == chaveMontagem)
            colore(p, avulso);
    }
}

void ColorePnlIndexAvulso(QWidget *figura, int chaveReparosPecas, int chavePecasReparos, bool avulso)
{
    if (chaveReparosPecas <= 0)
        return;
    // Only loose callouts qualify: no assembly and both repair keys equal to the ones given.
    for (TPnlIndex *p : PnlIndices(figura)) {
        if (p->ChaveMontagem == 0 && p->ChaveReparosPecas == chaveReparosPecas &&
            p->ChavePecasReparos == chavePecasReparos)
            colore(p, avulso);
    }
}

void MarcaPnlIndex(QWidget *figura, int chaveMontagem, bool negrito, bool pisca, int chaveReparosPecas)
{
    if (chaveMontagem <= 0 && chaveReparosPecas <= 0)
        return;
    for (TPnlIndex *p : PnlIndices(figura)) {
        // The assembly key takes precedence; the repair-part key is used only when the assembly
        // key is not positive, e.g. (0, ..., 57) marks callouts whose ChaveReparosPecas is 57.
        const bool dele =
            chaveMontagem > 0 ? p->ChaveMontagem == chaveMontagem : p->ChaveReparosPecas == chaveReparosPecas;
        if (!dele)
            continue;
        p->setCorFonte(PnlImagemDet().CorFontePnlIndexMarcado);
        // Bold is only ever switched on here, never off.
        if (negrito)
            p->setNegrito(true);
        if (pisca)
            p->Piscando = true;
    }
}

void PiscaPnlIndex(QWidget *figura)
{
    for (TPnlIndex *p : PnlIndices(figura)) {
        if (!p->Piscando)
            continue;
        // Each call flips visibility; isVisibleTo measures against the figure, so the flip still
        // works while the figure itself is hidden. repaint draws at once rather than waiting for
        // the event loop.
        p->setVisible(!p->isVisibleTo(figura));
        p->repaint();
    }
}

void ParaPiscaPnlIndex(QWidget *figura, QTimer *timer)
{
    // Resets the counter and stops the timer, then leaves every blinking callout visible and no
    // longer blinking.
    PnlImagemDet().ContadorPisca = 0;
    timer->stop();
    for (TPnlIndex *p : PnlIndices(figura)) {
        if (!p->Piscando)
            continue;
        p->Piscando = false;
        p->setVisible(true);
    }
}

void PosicionaPnlIndex(QWidget *figura, int larguraImagem, int alturaImagem)
{
    // Both sizes fit the image's proportions, one into the reference area and one into the figure;
    // each original position is scaled by their ratio and floored, e.g. reference width 400,
    // current 600, left 100 becomes 150. An empty reference fit, as with a zero image size, moves
    // nothing.
    const QSize ref = EncaixaProporcional(larguraImagem, alturaImagem, kLarguraReferencia, kAlturaReferencia);
    const QSize atual = EncaixaProporcional(larguraImagem, alturaImagem, figura->width(), figura->height());
    if (ref.isEmpty())
        return;
    for (TPnlIndex *p : PnlIndices(figura)) {
        const int left = int(std::floor(double(p->LeftOriginal) * atual.width() / ref.width()));
        const int top = int(std::floor(double(p->TopOriginal) * atual.height() / ref.height()));
        p->move(std::max(left, 0), std::max(top, 0));
    }
}

void ReposicionaPnlIndex(QWidget *figura, int larguraImagem, int alturaImagem)
{
    // The static flag stops reentry, since processEvents can deliver a resize that calls back in;
    // the figure is hidden while callouts move so they are not drawn half-placed, and user input
    // is held back meanwhile.
    static bool reposicionando = false;
    if (reposicionando)
        return;
    reposicionando = true;
    figura->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PosicionaPnlIndex(figura, larguraImagem, alturaImagem);
    figura->show();
    reposicionando = false;
}
