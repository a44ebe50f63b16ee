#pragma once

#include <QObject>

#include <functional>

class ListaPedido;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;

// The order list's fixed page of the workspace, opened from its menu
// button like the bulletins page: the rows with their quantities and notes
// to change, removing and clearing, opening a row's product, and the list
// out as a spreadsheet file, a printed or PDF order form, or an e-mail.
class PaginaPedido : public QObject
{
    Q_OBJECT
public:
    // The page is added to pagPrincipal (hidden) and its menu button to the
    // menu row that holds btnInformativos, before it.
    PaginaPedido(QTabWidget *pagPrincipal, QPushButton *btnInformativos, ListaPedido *lista,
                 QObject *parent = nullptr);

    void btnPedidoClick();
    void tabPedidoShow();
    void btnAbrirClick();
    void btnRemoverClick();
    void btnLimparClick();
    // Writes the spreadsheet file where the user chose; false when cancelled
    // or failed (the user was told).
    bool btnCsvClick();
    void btnImprimirClick();
    bool btnPdfClick();
    // Mails the list with the CSV file (or the PDF) attached.
    bool EnviaEmail(bool pdf);

    // Where other parts plug in: opening a product tab (views), refreshing
    // the rows from the catalogue (numbers, descriptions, situations), the
    // order form's print and PDF (print).
    std::function<void(int ordem, int chave)> abreProduto;
    std::function<void()> atualizaDoCatalogo;
    std::function<void()> imprime;
    std::function<void(const QString &arquivo)> geraPdf;
    // The save dialog (tests answer it): the chosen file, or empty.
    static std::function<QString(QWidget *pai, const QString &titulo, const QString &nome,
                                 const QString &filtro)> &
    EscolheArquivo();
    // The file a mailed list is written to before it is attached.
    static QString ArquivoAnexo(bool pdf);

    QWidget *tabPedido;
    QPushButton *btnPedido;
    QLabel *lblPedidoTitulo;
    QLabel *lblPedidoVazio;
    QTableView *gridPedido;
    QPushButton *btnPedidoAbrir;
    QPushButton *btnPedidoRemover;
    QPushButton *btnPedidoLimpar;
    QPushButton *btnPedidoCsv;
    QPushButton *btnPedidoImprimir;
    QPushButton *btnPedidoPdf;
    QPushButton *btnPedidoEmail;
    QMenu *PopupEmailPedido;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPagina();
    void preenche();
    void itemAlterado(int linha, int coluna);
    int linhaAtual() const;
    bool gravaCsv(const QString &arquivo);
    void habilitaBotoes();

    QTabWidget *m_paginas;
    ListaPedido *m_lista;
    QStandardItemModel *m_modelo;
    bool m_preenchendo = false;
    bool m_editando = false;
};
