#pragma once

#include "SimbolosReparo.h"

#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>

class BandedReport;
class ReportBand;
class ReportImage;
class ReportLabel;
class ReportPageNumber;

namespace db {
class AbstractDataset;
class Dataset;
} // namespace db

// What the part sheet prints: the part's header row, the part view's open
// lists, the detailed figure and the option chosen in the menu.
struct FolhaPeca
{
    db::AbstractDataset *tPecaPrint = nullptr;
    db::AbstractDataset *tPecaMontagem = nullptr;
    db::AbstractDataset *tMontagemFigura = nullptr;
    db::AbstractDataset *tPecaReparos = nullptr;
    db::AbstractDataset *tReparosPecas = nullptr;
    QImage figura;              // the figure shown (placeholder included)
    bool figuraPropria = false; // the part has its own detailed figure
    QString opcao = QStringLiteral("TUDO");
};

// The "Versão" and "Impresso em" labels of a report header: their designed
// (translated) captions kept as prefixes the first time, then followed by
// the program version and the print date and time.
struct VersaoDataHora
{
    void Preenche(ReportLabel *versao, ReportLabel *dataHora, const QDateTime &agora);
    QString prefixoVersao;
    QString prefixoDataHora;
};

// The part sheet's report window: the report QuickRep1 with its bands and
// labels as designed, and the report's events. It is never shown itself;
// its pages go to the preview, the printer or a PDF file.
class TfrmPrintPeca : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPrintPeca(QWidget *parent = nullptr);

    // Translates the captions of the labels whose tag is not 1 and the
    // page-number prefix (once, on the first print).
    void TraduzLegendas();
    // Sets the bands for the part and lays out the pages.
    void Monta(const FolhaPeca &folha);

    BandedReport *QuickRep1;
    ReportBand *PageHeaderBand1;
    ReportBand *BandaFigura;
    ReportBand *BandaTituloComponentes;
    ReportBand *BandaDetalheComponentes;
    ReportBand *BandaJogosReparos;
    ReportLabel *lblTitulo;
    ReportLabel *lblVersao;
    ReportLabel *lblDataHora;
    ReportPageNumber *QRSysPagina;
    ReportLabel *lblTitulo_1;
    ReportLabel *lblTitulo_2;
    ReportLabel *lblDescricaoPeca;
    ReportLabel *lblNumTelkaPeca;
    ReportImage *imgVista;
    ReportLabel *lblSubstDescont;
    ReportLabel *lblOrdem;
    ReportLabel *lblQtde;
    ReportLabel *lblDescricaoFilha;
    ReportLabel *lblNumTelka;
    ReportImage *imgRepDet[kSimbolosReparo];
    ReportImage *imgRep[kSimbolosReparo];
    ReportImage *imgBranca[kSimbolosReparo];
    ReportImage *imgCinza[kSimbolosReparo];
    ReportLabel *lblRepDescricao[kSimbolosReparo];
    ReportLabel *lblRepPart[kSimbolosReparo];

    // The gauge of the wait panel: its maximum on the first row, a step
    // for every row.
    std::function<void(int maximo)> gaugeMaximo;
    std::function<void()> gaugeAvanca;
    // The clock of the print date (tests set it).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    static const QColor kCinza;
    // Design units of the figure box and of the callout offsets: the
    // screen view's pixels.
    static constexpr int kLarguraFigura = 487;
    static constexpr int kAlturaFigura = 470;

private:
    void QuickRep1BeforePrint();
    void BandaFiguraBeforePrint();
    void BandaDetalheComponentesBeforePrint();
    void BandaJogosReparosBeforePrint();
    void QuickRep1AfterPrint();
    void removeChamadas();
    void carregaReparos(db::AbstractDataset *tPecaReparos, db::AbstractDataset *tReparosPecas);
    void criaChamadas(db::AbstractDataset *tMontagemFigura);
    qreal topoLinhaLegenda(int n) const;
    void linhaLegendaExtra(int n);

    struct Reparo
    {
        QString descricao;
        QString numero;
        QSet<int> pecas;
    };
    QList<Reparo> m_reparos;
    const FolhaPeca *m_folha = nullptr;
    int m_linha = 0;
    int m_maiorReparo = 0;
    VersaoDataHora m_versaoDataHora;
};

// The print date and time: month first in English, day first otherwise.
QString TextoDataHoraImpressao(const QDateTime &quando, const QString &sufixoIdioma);
