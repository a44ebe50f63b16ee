#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AreaAbas;
class HistoricoFavoritos;
class MotorBusca;
class ResultadoBusca;
struct ResultadoMotor;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

namespace db {
class AbstractDataset;
class DataSource;
class DatasetModel;
class Dataset;
class TDM;
} // namespace db

// The home page's quick search: the search box and its placeholder, the
// debounce timer, the union query over every product kind, the drop-down
// result grid (which also shows the history and favourites lists), the
// no-result panel and the opening of the selected row.
class BuscaRapida : public QObject
{
    Q_OBJECT
public:
    // areaInicio is the home page area. Controls it already holds under the
    // names below are taken over; missing ones are created in it.
    BuscaRapida(QWidget *areaInicio, db::TDM *dm, AreaAbas *abas, QObject *parent = nullptr);

    // The search template: tBusca's text after the start-up rewrites. The
    // screen translation calls this once it has rewritten tBusca; until
    // then the first search saves it.
    void SalvaModeloBusca();
    QString ModeloBusca() const { return m_modeloBusca; }
    // The placeholder after translation.
    void setTextoPadraoBusca(const QString &texto);
    QString textoPadraoBusca() const { return FTextoPadraoBusca; }

    // Places the box at (x, y) with the button, grid and no-result panel
    // hanging on it (the home page's resize does the centring).
    void Posiciona(int x, int y);

    // Handlers (names as the form calls them).
    void edtBuscaKeyDown(QKeyEvent *evento, bool &engolida);
    void edtBuscaKeyPress(QKeyEvent *evento, bool &engolida);
    void edtBuscaKeyUp(QKeyEvent *evento);
    void edtBuscaChange();
    void edtBuscaClick();
    void edtBuscaEnter();
    void edtBuscaExit();
    void edtBuscaMouseDown(QEvent *evento);
    void TimerBuscaTimer();
    void tBuscaAfterOpen();
    // Prepares the search index in the background (after the start-up).
    void PreparaIndice();
    // Waits for the search under way, if any (events keep running).
    void AguardaBusca();
    void gridBuscaClick();
    void gridBuscaKeyUp(QKeyEvent *evento);
    // Opens the grid's current row (Enter, double-click, the button, lists).
    void gridBuscaDblClickCell();
    void btnBuscarClick() { gridBuscaDblClickCell(); }

    // The list the grid shows: tBusca, tHist or tFav.
    db::AbstractDataset *ListaMostrada() const;
    void MostraLista(db::AbstractDataset *lista);
    // Grid height for n rows: 22 pixels each, 198 above 8 rows.
    void DimensionaGrade(int linhas);
    // Looks of the box: the placeholder (italic grey) or typing (black).
    void AparenciaPadrao();
    void AparenciaDigitacao();
    int TagBusca() const;
    void setTagBusca(int tag);

    void setListas(HistoricoFavoritos *listas);
    // The catalogue is connected: searching and opening rows need it.
    bool CatalogoAberto() const;
    // The drop-down habit: a click anywhere outside the list and the search
    // box closes the list (and a history or favourites title with it).
    void FechaLista();
    // A list, or the "no result" panel, is open under the box.
    bool ListaAberta() const;
    // The picture-search panel of the picture catalogue, hidden on keys.
    void setPainelBuscaImagens(QWidget *painel) { m_pnlBuscaImg = painel; }

    QWidget *areaInicio;
    QWidget *pnlBorda;
    QLineEdit *edtBusca;
    QWidget *pnlFundoBuscar;
    QPushButton *btnBuscar;
    QTableView *gridBusca;
    QWidget *pnlNada;
    QLabel *lblNoBusca1;
    QLabel *lblNoBusca2;
    QLabel *lblNoBusca3;
    QLabel *lblNoBusca4;
    QLabel *lblTotalBusca;
    QLabel *lblNoHist;
    QLabel *lblNoFav;
    QTimer *TimerBusca;
    // The search query as the program runs it (template, then each search's
    // text); the rows shown come from tResultado, filled by Motor.
    db::Dataset *tBusca;
    ResultadoBusca *tResultado;
    MotorBusca *Motor;
    db::DataSource *dsBusca;
    db::DatasetModel *modeloGrade;

    QString FTextoPadraoBusca;
    QString FUltimoTextoBusca;
    QString FPadraoBusca;
    QString FTextoAberto;

    // Installation data of the no-result panel: the bulletin web site
    // (underlined, opens in the browser) and the support phone. Set them
    // before the panel is created; the defaults are placeholders.
    static QString &EnderecoSiteInformativos();
    static QString &TelefoneSuporte();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recebeResultado(const ResultadoMotor &r);
    // Best-match rows at the top of the grid (none while a list is shown).
    int melhoresMostradas() const;
    // The row count strip follows the grid.
    void PosicionaTotal();
    void criaControles();
    void configuraGrade();
    void passosSoltaTecla(bool desdeMudanca);
    void sincronizaCursor();
    QVariant valorGrade(int coluna) const;
    QString textoAbertura(db::AbstractDataset *lista) const;

    db::TDM *m_dm;
    AreaAbas *m_abas;
    // Both are owned elsewhere and may go first (a list that failed to
    // start, a panel of a closed window): the box's handlers check them.
    QPointer<HistoricoFavoritos> m_listas;
    QPointer<QWidget> m_pnlBuscaImg;
    QString m_modeloBusca;
    bool m_mudandoTexto = false;
    int m_geracaoPendente = 0;
};
