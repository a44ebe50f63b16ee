#pragma once

#include "db/QueryTemplates.h"

#include <QWidget>

class AppEvents;
class HomePanel;
class LocalTable;
class MainFrame;
class QTimer;

namespace db {
class TDM;
}

// The main window: composes the frame and the home panel and runs the
// start-up stages (creation, TimerIni, TimerBanco), the show, resize and
// close handlers and the maintenance poll. The screens themselves live in
// their own classes.
class TfrmPrincipal : public QWidget
{
    Q_OBJECT
public:
    // The window's design caption.
    static const QString kTitulo;
    // The access code of the "Virtual" check box.
    static const QString kCodigoVirtual;

    // Creates the window and runs FormCreate.
    explicit TfrmPrincipal(db::TDM *dm, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // Sends the usage statistics; the window then closes.
    Q_INVOKABLE void FormClose();
    void FormShow();
    void FormResize();
    void TimerIniTimer();
    void TimerBancoTimer();
    void TimerSairTimer();
    void TimerAtuRedeTimer();
    void ckVirtualClick();
    void pnlInicioResize();

    db::TDM *DM;
    MainFrame *Moldura = nullptr;
    HomePanel *Inicio = nullptr;
    AppEvents *Eventos = nullptr;
    QWidget *pnlTudo = nullptr;

    QTimer *TimerIni = nullptr;
    QTimer *TimerBanco = nullptr;
    QTimer *TimerSair = nullptr;
    QTimer *TimerAtu = nullptr;
    QTimer *TimerAtuRede = nullptr;

    LocalTable *tHist = nullptr;
    LocalTable *tFav = nullptr;

    QString FTextoPadraoBusca;
    int FContadorAbas = 0;
    bool FCarregandoVirtual = false;
    bool BancoPronto = false;
    bool AtualizandoAqui = false;
    bool Reiniciando = false;
    QString FHintAdicionarFavorito;
    QString FHintRemoverFavorito;
    // The catalogue and picture database files chosen at creation.
    QString CaminhoBanco;
    QString CaminhoBancoImg;
    db::CondicoesMercado FCondicoesMercado;

signals:
    // TimerBanco finished: both databases are connected and the home page
    // shows the catalogue's content.
    void bancoPronto();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void selecionaIdioma();
    void escondePaginasFixas();
    void preparaRotulos();
    void posicionaInicio();
    void ancoraInicio();
    bool abreHistoricoFavoritos();
    bool conectaBancos();
    void carregaImagens();
    void registraVersao();

    bool m_mostrada = false;
    bool m_fechando = false;
};
