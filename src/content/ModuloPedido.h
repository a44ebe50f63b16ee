#pragma once

#include "FilaRelatos.h"

#include <QObject>

#include <functional>

class ListaPedido;
class PaginaPedido;
class ProdutosPedido;
class QDialog;
class TfrmPrincipal;
class QWidget;
struct StartupHooks;

// Puts the order list (its page and menu button) and the error reports
// (their queue, sent with the usage statistics when the program ends) into
// the main window. The views reach both through De(principal).
class ModuloPedido : public QObject
{
    Q_OBJECT
public:
    static void InstalaEm(StartupHooks &ganchos);
    static ModuloPedido *De(QWidget *principal);

    explicit ModuloPedido(TfrmPrincipal *principal);

    // Asks quantity and note (and, for a kit, whether its parts come along)
    // and adds the product. ordem: 1 part, 2 kit, 3 component.
    void AdicionaAoPedido(int ordem, int chave);
    // The same without asking. False when the catalogue holds no such product.
    bool Adiciona(int ordem, int chave, double quantidade, const QString &observacao, bool comPecas);

    // Opens the report window for the product (tipo "P", "R", "C", "V").
    void ReportaErro(const QString &tipo, int chave, const QString &numero, const QString &descricao);
    // A report of the product with the run's facts: catalogue stamp,
    // language and program version.
    RelatoErro NovoRelato(const QString &tipo, int chave, const QString &numero) const;

    // Sends the queued reports to the update server; returns how many the
    // server confirmed.
    int EnviaRelatos();

    // Runs a window of this module modally (tests answer it instead).
    static std::function<int(QDialog *)> &ExecutaJanela();

    ListaPedido *Lista;
    ProdutosPedido *Produtos;
    PaginaPedido *Pagina;
    FilaRelatos Relatos;

private:
    TfrmPrincipal *m_principal;
};
