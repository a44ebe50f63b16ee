#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QFrame;
class QToolButton;
class QWidget;
class TPnlIndex;

// Zoom, pan and full screen for the exploded figure. The fitted figure is
// the one the fitting rule places on its page; zooming scales the figure
// panel around a point of the page and moves it, with the callouts placed
// by the same rule at the new size, so they stay on their items and keep
// their handlers; zoomed in they grow with the drawing, zoomed out they
// keep their size. Ctrl+wheel and the "+", "-" and "0" keys zoom,
// a drag pans, a double-click on the drawing fits it again, and a button
// takes the figure to a full-screen window (Esc brings it back).
class ZoomFigura : public QObject
{
    Q_OBJECT
public:
    // ajusta fits the figure to pagina() again (the view's fitting);
    // tamanhoImagem gives the size of the picture shown.
    ZoomFigura(QWidget *tabVista, QFrame *pnlVista, QWidget *imgVista, std::function<void()> ajusta,
               std::function<QSize()> tamanhoImagem, QObject *parent = nullptr);
    ~ZoomFigura() override;

    static constexpr double kZoomMinimo = 0.5;
    static constexpr double kZoomMaximo = 8.0;
    // Three steps double the size.
    static constexpr double kPasso = 1.2599210498948732;

    // The page the figure is fitted to: the tab page, or the full-screen
    // window while it is open.
    QWidget *pagina() const;
    // The fitting has just placed the panel: that is zoom 1.
    void ajustou();
    double zoom() const { return m_zoom; }
    bool ajustada() const { return m_zoom == 1.0; }
    // Zooms to fator times the fitted size keeping the page point ponto
    // over the same spot of the drawing. 1 fits again.
    void defineZoom(double fator, QPoint ponto);
    void defineZoom(double fator);
    // Moves the zoomed figure by delta page pixels, within its bounds.
    void desloca(QPoint delta);
    // Brings a callout into view when the zoomed figure hides it.
    void mostraChamada(TPnlIndex *chamada);

    bool telaCheia() const;
    void entraTelaCheia();
    void saiTelaCheia();

    QToolButton *btnTelaCheia;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aplica(QRect painel);
    void escalaChamadas(double escala);
    QRect limita(QRect painel) const;
    void posicionaBotoes();
    QPoint pontoNaPagina(QObject *objeto, QPointF local) const;

    // The page's widgets may be destroyed before this object when the whole
    // view goes, and the filter still sees their last events; kept as plain
    // widgets, since a half-destroyed panel is no longer a frame.
    QPointer<QWidget> m_tabVista;
    QPointer<QWidget> m_pnlVista;
    QPointer<QWidget> m_imgVista;
    std::function<void()> m_ajusta;
    std::function<QSize()> m_tamanhoImagem;
    QPointer<QWidget> m_telaCheia;
    QToolButton *m_btnSair = nullptr;
    double m_zoom = 1.0;
    QRect m_base; // the fitted panel
    bool m_arrastando = false;
    QPoint m_ultimo;
};
