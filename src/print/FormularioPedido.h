#pragma once

#include "content/ListaPedido.h"

#include <QDateTime>
#include <QObject>

class BandedReport;
class ReportLabel;
class QWidget;

// The order list printed as an order form: the catalogue's header (title,
// catalogue stamp, print date, page), then one line per row with number,
// description, kind, quantity and note, and the count of rows.
class FormularioPedido : public QObject
{
    Q_OBJECT
public:
    explicit FormularioPedido(QObject *parent = nullptr);

    // Lays the pages out for these rows; versaoDados is the catalogue's stamp.
    void Monta(const QVector<ItemPedido> &itens, const QString &versaoDados,
               const QDateTime &quando = QDateTime::currentDateTime());
    BandedReport *relatorio() const { return QuickRepPedido; }

    // Puts print and PDF on the order list page of the main window.
    static void Instala(QWidget *principal);

    BandedReport *QuickRepPedido;
    ReportLabel *lblTitulo;
    ReportLabel *lblVersao;
    ReportLabel *lblDataHora;
    ReportLabel *lblTituloPedido;
    ReportLabel *lblItens;

private:
    QVector<ItemPedido> m_itens;
    int m_linha = 0;
    ReportLabel *m_numero;
    ReportLabel *m_descricao;
    ReportLabel *m_tipo;
    ReportLabel *m_quantidade;
    ReportLabel *m_observacao;
    QString m_prefixoVersao;
    QString m_prefixoDataHora;
    QString m_prefixoItens;
};
