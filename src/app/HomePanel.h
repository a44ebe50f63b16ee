#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The home panel: background picture, search box with history and
// favourite icons, the row of home buttons, support and group pictures and
// the internal-database panel; placed by pnlInicioResize.
class HomePanel : public QObject
{
    Q_OBJECT
public:
    // The design text of the search box.
    static const QString kTextoPadraoBusca;

    explicit HomePanel(QWidget *tabInicio);

    // Centres the search row and places everything that hangs on it.
    void pnlInicioResize();

    QWidget *pnlInicio = nullptr;
    QLabel *imgFundo = nullptr;
    QWidget *pnlCentro = nullptr;
    QWidget *pnlBorda = nullptr;
    QLineEdit *edtBusca = nullptr;
    QWidget *pnlFundoBuscar = nullptr;
    QPushButton *btnBuscar = nullptr;
    QLabel *imgHist = nullptr;
    QLabel *imgFav = nullptr;
    QWidget *pnlFavBtns = nullptr;
    QLabel *imgFavUp = nullptr;
    QLabel *imgFavDown = nullptr;
    QLabel *imgFavDel = nullptr;
    QWidget *pnlNada = nullptr;
    QTableView *gridBusca = nullptr;
    QWidget *pnlBotoes = nullptr;
    QWidget *pnlBuscaVeiculos = nullptr;
    QWidget *pnlBuscaImagens = nullptr;
    QWidget *pnlComparar = nullptr;
    QWidget *pnlImprimirCatalogo = nullptr;
    QPushButton *btnImprimirCatalogo = nullptr;
    QLabel *imgTec = nullptr;
    QLabel *imgQV = nullptr;
    QLabel *imgBtn = nullptr;
    QWidget *pnlBase = nullptr;
    QLabel *lblBase = nullptr;
    QLabel *lblGerarTraducao = nullptr;

    // Design top of the search row and the gap above the button row: both
    // stay above the heading of the background picture.
    static constexpr int kTopoBusca = 24;
    static constexpr int kDistanciaBotoes = 12;

private:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void criaBusca();
    void criaBotoes();
    void criaImagens();
    void posicionaImagens();
    QWidget *painelBotao(const char *painel, const char *botao, const QString &texto);
};
