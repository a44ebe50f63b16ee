#pragma once

#include <QObject>

#include <functional>

class LinksTexto;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace db {
class AbstractDataset;
}

// The help page: the home help and contact panels spread over the page, and
// the full instructions behind "Acesse as Instruções Aqui", with "Voltar"
// and the "Virtual" switch shown only while the instructions are.
class PaginaAjuda : public QObject
{
    Q_OBJECT
public:
    PaginaAjuda(QTabWidget *pagPrincipal, QPushButton *btnAjuda, QPushButton *btnVoltar, QCheckBox *ckVirtual,
                db::AbstractDataset *tParam, LinksTexto *links, QObject *parent = nullptr);

    void Carrega();

    void btnAjudaClick();
    void tabAjudaShow();
    void tabAjudaClose();
    void pnlAjudaResize();
    void AdvGlowButton5Click();
    void btnVoltarClick();
    void dbmAjudaSelectionChange();

    std::function<void(int opcao)> contaOpcao;

    QWidget *tabAjuda;
    QWidget *pnlAjuda;
    QWidget *pnlAjudaInicial;
    QWidget *pnlAjudaContato;
    QTextEdit *mAjuda;
    QTextEdit *mAjudaContato;
    QTextEdit *dbmAjuda;
    QPushButton *btnVoltar;
    QCheckBox *ckVirtual;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *painel(const char *nome, const char *imagem, QChar simbolo, const char *texto,
                    const char *coluna, QTextEdit **controleTexto);
    void posicionaInstrucoes();

    QTabWidget *m_paginas;
    db::AbstractDataset *m_tParam;
};
