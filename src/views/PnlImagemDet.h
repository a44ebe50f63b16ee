#pragma once

// The callouts of an exploded figure: creating, colouring, marking,
// blinking and placing the TPnlIndex panels of a figure panel.

#include <QColor>
#include <QList>
#include <QString>

#include <Qt>

class NomesLivres;
class QMenu;
class QTimer;
class QWidget;
class TPnlIndex;

// The routines' own state: the blink counter and the callout colours the
// main window sets at start.
struct EstadoPnlImagemDet
{
    int ContadorPisca = 0;
    QColor CorPnlIndexReparo{195, 250, 190};
    QColor CorFontePnlIndexReparo{0, 80, 160};
    QColor CorPnlIndexAvulso{255, 255, 160};
    QColor CorFontePnlIndexAvulso{0, 80, 160};
    QColor CorFontePnlIndexMarcado{0, 80, 160};
};
EstadoPnlImagemDet &PnlImagemDet();

// Positions on the figure refer to the picture fitted into this box.
constexpr int kLarguraReferencia = 487;
constexpr int kAlturaReferencia = 470;

// The callouts of the figure panel, in creation order.
QList<TPnlIndex *> PnlIndices(QWidget *figura);

// The callout's name is the window's next free "XpnlIndex<n>"; a caller
// creating many at once passes one NomesLivres for all of them.
TPnlIndex *CriaPnlIndex(QWidget *figura, TPnlIndex *modelo, int chaveMontagem, int chaveReparosPecas,
                        int chavePecasReparos, const QString &legenda, int x, int y, int chaveFigura,
                        QMenu *menu, const QString &dica, Qt::CursorShape cursor,
                        NomesLivres *nomes = nullptr);
void LiberaPnlIndex(QWidget *figura);
void AplicaFontePnlIndex(QWidget *figura, bool mantemFundo);
void ColorePnlIndex(QWidget *figura, int chaveMontagem, bool avulso);
// The same for the callouts of a loose kit item, which have no montage key:
// those with that kit-part key and part-kit key.
void ColorePnlIndexAvulso(QWidget *figura, int chaveReparosPecas, int chavePecasReparos, bool avulso);
void MarcaPnlIndex(QWidget *figura, int chaveMontagem, bool negrito, bool pisca, int chaveReparosPecas);
void PiscaPnlIndex(QWidget *figura);
void ParaPiscaPnlIndex(QWidget *figura, QTimer *timer);
void ReposicionaPnlIndex(QWidget *figura, int larguraImagem, int alturaImagem);
// The same placement at the figure panel's current size, without hiding the
// panel (for zooming, where the panel stays on screen).
void PosicionaPnlIndex(QWidget *figura, int larguraImagem, int alturaImagem);
