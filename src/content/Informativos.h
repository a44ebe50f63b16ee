#pragma once

#include "InformativosLidos.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class InformativosMercado;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace db {
class AbstractDataset;
class Dataset;
class TDM;
} // namespace db

// The bulletins page: the unread and read lists kept apart by the read list
// Info.dll, the part-number search that narrows both, the opening of a
// bulletin's document (also for the product views), the unread count on the
// menu button, and the market-news tiles beside the lists.
class Informativos : public QObject
{
    Q_OBJECT
public:
    // tabInfo: the page; btnInformativos and Notify: the menu button and its
    // badge.
    Informativos(QWidget *principal, db::TDM *dm, QTabWidget *pagPrincipal, QPushButton *btnInformativos,
                 QLabel *Notify);

    void AtualizaInformativos();
    void AbreInformativo(int chave);
    void AbreInformativoProduto(int chave);

    void btnInformativosClick();
    void tabInfoShow();
    void tabInfoClose();
    void gridInfoDblClick();
    void gridInfoLidosDblClick();
    void btnInfoPesqClick();
    void edtInfoPesqChange(const QString &texto);
    void tInfoBeforeOpen();
    void tInfoLidosBeforeOpen();
    // The pieces of the page placed for its size.
    void tabInfoResize();

    // Counts an option of the usage statistics (the menu button's 1).
    std::function<void(int opcao)> contaOpcao;

    // The pattern a search text gives: blanks become "%", "%" around it,
    // apostrophes dropped.
    static QString PadraoPesquisa(const QString &texto);

    InformativosLidos Lidos;
    QString FCondicaoPesquisa;

    // Null until the page is built: its event filter sees events while the
    // page's controls are still being made.
    QWidget *tabInfo = nullptr;
    QLineEdit *edtInfoPesq = nullptr;
    QPushButton *btnInfoPesq = nullptr;
    QTableView *gridInfo = nullptr;
    QTableView *gridInfoLidos = nullptr;
    InformativosMercado *Mercado = nullptr;
    db::Dataset *tInfo = nullptr;
    db::Dataset *tInfoLidos = nullptr;
    db::Dataset *tInfosPesquisa = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPagina();
    QTableView *criaGrade(const char *nome, db::Dataset *dados);
    QString modelo(const db::Dataset *dados);
    void abreLista(db::Dataset *dados, int chaveLidos, const QString &lista);
    int chaveMaisNova() const;
    void carregaLidos(int &chaveLidos, QString &lista);
    void mostraContador();
    bool temLinhas(db::Dataset *dados) const;

    QWidget *m_principal;
    db::TDM *m_dm;
    QTabWidget *m_paginas;
    QPushButton *m_btnInformativos;
    QLabel *m_notify;
    QLabel *m_lblNaoLidos = nullptr;
    QLabel *m_lblLidos = nullptr;
    QList<QWidget *> m_cabecalho;
    QHash<const db::Dataset *, QString> m_modelos;
    bool m_mostrada = false;
    bool m_avisouDanificado = false;
};
