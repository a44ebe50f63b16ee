#pragma once

#include "TfrmPrintPeca.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <functional>

class BandedReport;
class QPicture;
class ReportBand;
class ReportImage;
class ReportLabel;
class ReportPageNumber;
class ReportShape;
class TabelaExportacao;

namespace db {
class AbstractDataset;
}

// What the simplified catalogue of one group prints: the group's families
// (IMPRESSAO and FOTO of tImagens) and the rows collected for them.
struct CatalogoGrupo
{
    db::AbstractDataset *tImagens = nullptr;
    const TabelaExportacao *tTemp = nullptr;
    QString grupo; // display text, before translation
};

// The simplified catalogue's report window: the report QuickRep1 with its
// bands as designed and the report's events. It is never shown; its pages
// go to a PDF file as they are laid out.
class TfrmPrintSimp : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPrintSimp(QWidget *parent = nullptr);

    // Sets the group caption and the translated column titles, then lays out
    // the pages, handing each to pagina as soon as it is complete.
    void Monta(const CatalogoGrupo &catalogo, const std::function<void(const QPicture &)> &pagina);

    BandedReport *QuickRep1;
    ReportBand *PageHeaderBand1;
    ReportBand *bCab;
    ReportBand *bDetalhe;
    ReportBand *GroupFooterBand1;
    ReportBand *PageFooterBand1;
    ReportLabel *lblGrupo;
    ReportLabel *lblVersao;
    ReportLabel *lblDataHora;
    ReportImage *imgFoto;
    ReportLabel *lblDescricao;
    ReportLabel *lblComplemento;
    ReportLabel *lblNumTelka;
    ReportLabel *lblReparo;
    ReportLabel *lblReferencias;
    ReportLabel *lblAplicacoes;
    ReportShape *shpLinha[6];
    ReportShape *imgLinhaFinal;
    ReportShape *shpBarraEsquerda;
    ReportShape *shpBarraDireita;
    ReportPageNumber *QRSysPagina;

    // Called for each family as its header prints (row number from 1), and
    // for each part row: the export window follows the progress there and
    // may stop the layout by throwing.
    std::function<void(int familia)> progresso;
    std::function<void()> linhaImpressa;
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    static const QColor kTinta;

private:
    void QuickRep1BeforePrint();
    void bCabBeforePrint();
    void bDetalheBeforePrint();
    void PageFooterBand1BeforePrint();

    const CatalogoGrupo *m_catalogo = nullptr;
    int m_familia = 0;
    int m_primeira = 0;
    int m_linhas = 0;
    int m_linha = 0;
    VersaoDataHora m_versaoDataHora;
    QStringList m_titulos;
};
