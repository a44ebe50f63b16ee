#pragma once

#include "TProdutoTabSheet.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class Estatisticas;
class QKeyEvent;
class QTabWidget;
class QTimer;
class QToolButton;
class TComponenteTabSheet;
class TFabricanteTabSheet;
class TPecaTabSheet;
class TReparoTabSheet;
class TSubGrupoTabSheet;
class TVeiculoTabSheet;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The tab workspace on the page control pagPrincipal: the home page, the
// fixed pages, the hidden template pages and one product tab per opened
// product, with the open operations, closing as hiding, the neighbour rule,
// the page-repair timer and the workspace keys.
class AreaAbas : public QObject
{
    Q_OBJECT
public:
    // Pages pagPrincipal already holds under the design names are used;
    // missing ones are added (hidden) in design order.
    AreaAbas(QTabWidget *pagPrincipal, db::TDM *dm, Estatisticas *estatisticas, QObject *parent = nullptr);
    ~AreaAbas() override;

    // What each kind plugs in (the view of that kind fills these).
    struct Vista
    {
        // Runs each time a tab of the kind becomes the active page: moves
        // the kind's panel into the tab and loads it from the tab's state.
        // The default sets the tab's caption only.
        std::function<void(TProdutoTabSheet *aba)> aoMostrar;
        // Fills a new tab's state from the kind's loaded row (tPeca, tReparo,
        // tVeiculo, tFabricante; none for families). The default fills the
        // number, description and reference fields of the tab classes.
        std::function<void(TProdutoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia)> preenche;
        // After a new tab is shown: select the given kit or component in its
        // lists (part: chaveReparo, chaveComponente; kit: chaveComponente).
        std::function<void(TProdutoTabSheet *aba, int chaveReparo, int chaveComponente)> selecionaLista;
    };
    Vista &vista(TipoAba tipo) { return m_vistas[size_t(tipo)]; }

    // Open operations.
    TPecaTabSheet *AbrirPeca(int chave, bool daReferencia = false, int chaveReparo = 0,
                             int chaveComponente = 0);
    TReparoTabSheet *AbrirReparo(int chave, bool daReferencia = false, int chaveComponente = 0);
    TComponenteTabSheet *AbrirComponente(int chave);
    // Opens the part or kit behind a cross reference.
    TProdutoTabSheet *AbrirReferencia(int chave);
    TVeiculoTabSheet *AbrirVeiculo(int chave);
    TFabricanteTabSheet *AbrirFabricante(int chave);
    TSubGrupoTabSheet *AbrirSubGrupo(int chave);

    // The nearest page with a visible tab after the active one, else before
    // it; with pulaAtiva the active page itself does not count.
    QWidget *AbaVizinha(bool pulaAtiva);

    // Fixed pages: tab made visible, page shown.
    void MostraPagina(QWidget *pagina);
    // Runs the page's close handler (product tabs and fixed pages: the tab
    // and the page are hidden).
    void FechaPagina(QWidget *pagina);
    // A fixed page's own close handler (default: hide tab and page).
    void DefineFechamento(QWidget *pagina, std::function<void()> fechamento);
    bool TemBotaoFechar(QWidget *pagina) const;
    QColor CorAba(QWidget *pagina) const;
    // The page's tab is shown (closing hides it).
    bool AbaVisivel(QWidget *pagina) const;

    // The template page of a kind.
    QWidget *Modelo(TipoAba tipo) const;
    // Every product tab of the run, in page order.
    QList<TProdutoTabSheet *> AbasProduto() const;

    // Workspace keys; true when the key was used. The window sees keys
    // before its controls: InstalaTeclado routes a window's keys here.
    bool FormKeyPress(QKeyEvent *evento);
    bool FormKeyUp(QKeyEvent *evento);
    void InstalaTeclado(QWidget *janela);

    void TimerAbaTimer();
    // Restarted by the part view's show handler.
    QTimer *TimerAba;

    // The home page's show handler hook (focus and reset the search box).
    std::function<void()> aoMostrarInicio;
    // The picture-search panel hidden on every page change.
    void setPainelBuscaImagens(QWidget *painel) { m_pnlBuscaImg = painel; }
    // The tab that holds the part view's panel (the part view sets it; the
    // default is the part tab shown last).
    std::function<QWidget *()> abaComPainelPeca;

    QTabWidget *pagPrincipal;
    QWidget *tabInicio = nullptr;
    QWidget *tabAUX = nullptr;
    QWidget *tabFotos = nullptr;
    QWidget *tabPesqVeiculos = nullptr;
    QWidget *tabComparar = nullptr;
    QWidget *tabPeca = nullptr;
    QWidget *tabReparo = nullptr;
    QWidget *tabComponente = nullptr;
    QWidget *tabVeiculo = nullptr;
    QWidget *tabFabricante = nullptr;
    QWidget *tabSubGrupo = nullptr;
    QWidget *tabInfo = nullptr;
    QWidget *tabSobre = nullptr;
    QWidget *tabAjuda = nullptr;
    QWidget *tabTraduz = nullptr;

    // Header queries read while a tab is created.
    db::Dataset *tPeca;
    db::Dataset *tReparo;
    db::Dataset *tReferenciaCruzada;
    db::Dataset *tVeiculo;
    db::Dataset *tFabricante;
    db::Dataset *tFamilia;

    int FContadorAbas = 1;
    bool FMudandoPagina = false;
    // Set by the part view while it reloads.
    bool CarregandoPeca = false;

    // Caption of a description tab: 16 characters, then "...".
    static QString LegendaDescricao(const QString &descricao);

signals:
    // The active page changed (after pagPrincipalChange).
    void paginaMudou(QWidget *pagina);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    template <class Aba> Aba *reutiliza(int chave);
    template <class Aba> Aba *criaAba(TipoAba tipo, int chave);
    void mostraAba(QWidget *pagina);
    void pagPrincipalChange(int indice);
    void tabInicioShow();
    void atualizaBotaoFechar();
    void mostraPadrao(TProdutoTabSheet *aba);
    void preenchePadrao(TProdutoTabSheet *aba, db::AbstractDataset *linha, bool daReferencia);
    bool abreCabecalho(db::Dataset *consulta, int chave);
    void avisoNaoPublicado();
    QWidget *pagina(const char *nome, const QString &titulo);

    db::TDM *m_dm;
    Estatisticas *m_estatisticas;
    std::array<Vista, 6> m_vistas;
    QHash<QWidget *, std::function<void()>> m_fechamentos;
    // The page control's tab bar, kept so that the event filter (on the
    // whole application) never calls the page control: events still arrive
    // while it is being destroyed.
    QWidget *m_barraAbas = nullptr;
    QPointer<QToolButton> m_botaoFechar;
    QPointer<QWidget> m_ultimaAbaPeca;
    QPointer<QWidget> m_paginaAtual;
    QPointer<QWidget> m_pnlBuscaImg;
    QWidget *m_janelaTeclado = nullptr;
    bool m_teclaCtrlUsada = false;
};
