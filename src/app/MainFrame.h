#pragma once

#include <QObject>

class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The main window's frame: logo, menu with the bulletin badge, line, page
// control with its fixed pages, footer. Lays its controls out over pnlTudo.
class MainFrame : public QObject
{
    Q_OBJECT
public:
    // Builds the frame's controls inside pnlTudo.
    explicit MainFrame(QWidget *pnlTudo);

    // Places the controls for pnlTudo's current size.
    void Reposiciona();
    // Sizes the menu to its buttons and places the badge on btnInformativos.
    void AjustaMenu();

    QWidget *pnlTudo;
    QLabel *imgLogo = nullptr;
    QLabel *imgLogoX = nullptr;
    QWidget *pnlJvImages = nullptr;
    QLabel *imgParamFundo = nullptr;
    QLabel *imgParamLogo = nullptr;
    QLabel *imgParamTec = nullptr;
    QLabel *imgDBBtnLink = nullptr;

    QWidget *pnlMenuFundo = nullptr;
    QWidget *pnlMenu = nullptr;
    QLabel *lblMenuTop = nullptr;
    QPushButton *btnInformativos = nullptr;
    QPushButton *btnSobre = nullptr;
    QPushButton *btnAtualizacao = nullptr;
    QPushButton *btnAjuda = nullptr;
    QLabel *Notify = nullptr;
    // Distance of the badge's left edge from btnInformativos' right edge.
    int DistanciaNotify = 0;

    QWidget *pnlLinha = nullptr;
    QTabWidget *pagPrincipal = nullptr;
    QWidget *tabInicio = nullptr;
    QCheckBox *ckVirtual = nullptr;
    QPushButton *btnVoltar = nullptr;
    QPlainTextEdit *mTraduz = nullptr;
    QMenu *PopupLabels = nullptr;
    QAction *EditarLabel = nullptr;

    QWidget *pnlRodape = nullptr;
    QLabel *lblPor = nullptr;
    QLabel *lblDiv1 = nullptr;
    QLabel *lblEsp = nullptr;
    QLabel *lblDiv2 = nullptr;
    QLabel *lblIng = nullptr;
    QWidget *pnlCapturar = nullptr;
    QLabel *lblCapturar = nullptr;
    QLabel *lblAtu = nullptr;
    QLabel *Label10 = nullptr;

    // The fixed pages hidden at start, in design order.
    static const char *const kPaginasFixas[];

    // Pages of the page control in design order: object name and caption.
    struct Pagina
    {
        const char *nome;
        const char *titulo;
    };
    static const Pagina kPaginas[15];

private:
    void criaMenu();
    void criaPaginas();
    void criaRodape();
};
