#pragma once

#include "ExecucaoAtualizacao.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TfrmPrincipal;

// The update window "Atualização do sistema": starts a run when the main
// window's TimerAtu fires (in the background every five days, or at once
// when the user presses "Atualização"), shows its steps and log, offers an
// available update, and lets the user update from a folder instead of the
// server. The steps of a run are ExecucaoAtualizacao's.
class TfrmAtualizacao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAtualizacao(TfrmPrincipal *principal);
    ~TfrmAtualizacao() override;

    // The main window's "Atualização".
    void btnAtualizacaoClick();
    // "Atualizar": confirms the offered update.
    void btnAtualizarClick();
    // "Atualizar a partir de uma pasta...": asks for the folder.
    void btnPastaClick();
    // A confirmed run that reads the folder's files instead of the server.
    void AtualizaDaPasta(const QString &pasta);
    // One run.
    void TimerAtuTimer();
    void FormShow();
    void FormClose();
    void mLogChange();

    QLabel *lblStatus = nullptr;
    QProgressBar *Prog = nullptr;
    QPlainTextEdit *mLog = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnPasta = nullptr;
    QPushButton *btnFocus = nullptr;

    bool EmAndamento = false;
    bool Confirmado = false;
    bool ComFalha = false;

    // Bounds of the runs (tests make them small).
    LimitesAtualizacao Limites;
    // Asks for a folder; the file dialog unless a test puts another here.
    std::function<QString()> EscolhePasta;
    // Tests: called before each step of the database swap.
    std::function<void(int)> PassoTroca;
    // The last run's result.
    ExecucaoAtualizacao::Resultado UltimoResultado = ExecucaoAtualizacao::Resultado::Atualizado;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool primeiroInicio();
    bool semCatalogo() const;
    bool pacingPermite();
    ExecucaoAtualizacao::Ambiente ambiente();
    bool reconecta(QString *erro);
    void finaliza(ExecucaoAtualizacao::Resultado resultado);

    TfrmPrincipal *m_principal;
    QString m_pastaOrigem;
    bool m_perguntouPrimeiroInicio = false;
};
