#pragma once

#include <QObject>

class DadosPeca;
class PainelPeca;
class QTimer;
class TPecaTabSheet;
class TPnlIndex;
class VistaPeca;
class ZoomFigura;

// The exploded figure of the part view: the callouts created from
// tMontagemFigura, the figure fitted to its page, and the two-way link with
// the component list (marking, blinking, clicks, kit and sold-separately
// highlighting).
class FiguraPeca : public QObject
{
    Q_OBJECT
public:
    FiguraPeca(VistaPeca *vista, PainelPeca *painel, DadosPeca *dados, QObject *parent = nullptr);

    // Sizes pnlVista to the tab's picture on tabVista and places the callouts.
    void AjustaVista(TPecaTabSheet *aba);
    // The component list moved to another row (or was clicked).
    void SelecionaComponente();
    // The kit's part list opened, or the sold-separately box was unticked.
    void DestacaReparo();
    // Colours the callouts of component row linha (kit or loose colour).
    void ColoreChamadas(int linha, bool avulso);
    // The sold-separately box was clicked.
    void DestacaAvulsos(bool marcado);
    void TimerPiscaTimer();
    void TimerPnlIndexDBClickTimer();
    void pnlIndexClick(TPnlIndex *indice);
    void pnlIndexDblClick(TPnlIndex *indice);

    // Zoom, pan and full screen of the figure.
    ZoomFigura *zoom() const { return m_zoom; }

    QTimer *TimerPisca;
    QTimer *TimerPnlIndexDBClick;
    bool SemPisca = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void tMontagemFiguraAfterOpen();
    void tMontagemFiguraAfterClose();
    // Selects a component row by a search; runs the selection rule also
    // when the row stays the same.
    void selecionaLinha(const QStringList &campos, const QVariantList &valores);

    VistaPeca *m_vista;
    PainelPeca *m_painel;
    DadosPeca *m_dados;
    ZoomFigura *m_zoom;
};
