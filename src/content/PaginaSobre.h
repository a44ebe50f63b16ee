#pragma once

#include <QObject>

#include <functional>

class LinksTexto;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace db {
class AbstractDataset;
}

// The "Soluções e Serviços" page: the university, products and customer
// centre panels (picture, rich text, "Acesse aqui"), each shown only when
// its text has something to say, spread evenly over the page.
class PaginaSobre : public QObject
{
    Q_OBJECT
public:
    PaginaSobre(QTabWidget *pagPrincipal, QPushButton *btnSobre, db::AbstractDataset *tParam,
                LinksTexto *links, QObject *parent = nullptr);

    // Pictures and texts from the record.
    void Carrega();

    void btnSobreClick();
    void tabSobreShow();
    void tabSobreClose();
    void pnlSobreResize();
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void AdvGlowButton3Click();

    std::function<void(int opcao)> contaOpcao;

    QWidget *tabSobre;
    QWidget *pnlSobre;
    QWidget *pnlUniv;
    QWidget *pnlProdutos;
    QWidget *pnlCustomer;
    QTextEdit *dbmUniv;
    QTextEdit *dbmSobre;
    QTextEdit *dbmCustomer;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *painel(const char *nome, const char *imagem, const char *colunaImagem, const char *texto,
                    const char *colunaTexto, const char *botao, QTextEdit **controleTexto);
    void conta(int opcao);

    QTabWidget *m_paginas;
    db::AbstractDataset *m_tParam;
};
