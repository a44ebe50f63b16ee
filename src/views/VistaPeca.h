#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AreaAbas;
class DadosPeca;
class FiguraPeca;
class HistoricoFavoritos;
class PainelPeca;
class QTimer;
class QWidget;
class TPecaTabSheet;
class TProdutoTabSheet;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The part view: opening a part in its tab, loading the shared panel from
// the tab's record on show, the header and notices, the lists of kits and
// components with their number and colour rules, the detail pages,
// navigation to other products, and the user's place kept in the tab.
class VistaPeca : public QObject
{
    Q_OBJECT
public:
    VistaPeca(QWidget *principal, db::TDM *dm, AreaAbas *abas, HistoricoFavoritos *listas,
              QObject *parent = nullptr);

    void AbrirPeca(int chave, bool daReferencia = false, int chaveReparo = 0, int chaveComponente = 0);
    void tabPecaShow(TPecaTabSheet *aba);
    void AbreInformativoProduto(int chave);
    void gridPecaComponentesDblClick();

    // The part tab that holds the shared panel, and the active part tab.
    TPecaTabSheet *AbaComPainel() const;
    TPecaTabSheet *AbaAtiva() const;
    bool CarregandoPeca() const;
    bool Avulsos() const;
    // The part number the component list shows for a row (formatted, or
    // blank by the kit and sold-separately rules).
    QString NumeroComponente(int linha) const;
    // The component's part is among the selected kit's parts.
    bool NoReparo(int linha) const;
    // A row change written into the shown tab's record (not while loading).
    void SalvaPosicao(db::AbstractDataset *dataset, const QString &campo);

    PainelPeca *painel() const { return m_painel; }
    DadosPeca *dados() const { return m_dados; }
    FiguraPeca *figura() const { return m_figura; }

    QTimer *TimerGridsScrolls;
    // Where the bulletins screen plugs in: it marks the bulletin read, opens
    // its document and refreshes its lists.
    std::function<void(int chave)> abreInformativoProduto;
    // The part sheet's print, started from the view's print icon.
    std::function<void(int chave)> imprimePeca;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void preenche(TPecaTabSheet *aba, db::AbstractDataset *linha, bool daReferencia);
    void selecionaLista(TPecaTabSheet *aba, int chaveReparo, int chaveComponente);
    void montaGrades();
    void conecta();
    void mostraAviso(TPecaTabSheet *aba);
    void coresAbasDetalhe(TPecaTabSheet *aba);
    void tPecaReparosAfterScroll();
    void ckAvulsosClick(bool marcado);
    void pagDetPecaChange(int pagina);
    void ajustaColuna();
    void TimerGridsScrollsTimer();
    bool ehSubconjunto(int linha) const;

    QWidget *m_principal;
    db::TDM *m_dm;
    AreaAbas *m_abas;
    HistoricoFavoritos *m_listas;
    PainelPeca *m_painel;
    DadosPeca *m_dados;
    FiguraPeca *m_figura;
    int m_larguraColunaInicial = 0;
};
