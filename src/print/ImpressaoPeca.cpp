/*
 * Starts the part sheet from the main window. CriaTPecaPrint builds the dataset for the part's
 * header row. ImpressaoPeca owns the print icon's popup menu, a hidden wait panel with a progress
 * bar, and a hidden image holder for the figure. Each menu entry sets OpcaoImpressao and calls
 * ImprimePeca, which reopens the header row for the active tab's key, loads the figure and has the
 * lazily made TfrmPrintPeca build the sheet. The report window reports progress back through
 * gaugeMaximo and gaugeAvanca while the sheet is built, and the result is then previewed or
 * printed.
 */
#include "ImpressaoPeca.h"
#include "BandedReport.h"
#include "ReportPreview.h"
#include "SaidaRelatorio.h"
#include "TfrmPrintPeca.h"

#include "app/EstadoInicio.h"
#include "app/RotinasLayout.h"
#include "app/RotinasMensagens.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/QueryTemplates.h"
#include "db/TDM.h"
#include "i18n/TraducaoConsultas.h"
#include "i18n/Traduz.h"
#include "search/TPecaTabSheet.h"
#include "views/DadosPeca.h"
#include "views/ImagemDados.h"
#include "views/RotinasVistas.h"
#include "views/VistaPeca.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>

db::Dataset *CriaTPecaPrint(db::TDM *dm, QObject *dono)
{
    const QString nome = QStringLiteral("tPecaPrint");
    const QString sufixo = SufixoIdioma();
    // Market markers are replaced first, then the fixed key is turned into a parameter, and then
    // the language columns are translated.
    QString sql = db::SubstituiMarcadoresMercado(db::ConsultaProjeto(nome), db::CondicoesDoMercado(sufixo));
    sql = TraduzConsulta(nome, db::SubstituiChavesFixas(nome, sql), sufixo);
    auto *t = new db::Dataset(dm->Banco, dono);
    t->setObjectName(nome);
    t->setSelectSql(sql);
    return t;
}

ImpressaoPeca::ImpressaoPeca(QWidget *principal, VistaPeca *vista, db::TDM *dm)
    : QObject(principal), m_principal(principal), m_vista(vista), m_dm(dm)
{
    setObjectName(QStringLiteral("ImpressaoPeca"));
    tPecaPrint = CriaTPecaPrint(dm, this);

    PopupMenu2 = new QMenu(principal);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    const auto entrada = [this](const char *nome, const char *texto, void (ImpressaoPeca::*funcao)()) {
        QAction *a = PopupMenu2->addAction(Traduz(QString::fromUtf8(texto)));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, funcao);
        return a;
    };
    Figura1 = entrada("Figura1", "Apenas figura", &ImpressaoPeca::Figura1Click);
    Lista1 = entrada("Lista1", "Apenas lista", &ImpressaoPeca::Lista1Click);
    Tudo1 = entrada("Tudo1", "Tudo", &ImpressaoPeca::Tudo1Click);

    pnlGauge = new QFrame(principal);
    pnlGauge->setObjectName(QStringLiteral("pnlGauge"));
    pnlGauge->setFrameShape(QFrame::Box);
    pnlGauge->setAutoFillBackground(true);
    pnlGauge->resize(320, 90);
    lblPrint = new QLabel(Traduz(QStringLiteral("Imprimindo. Aguarde.")), pnlGauge);
    lblPrint->setObjectName(QStringLiteral("lblPrint"));
    lblPrint->setAlignment(Qt::AlignCenter);
    lblPrint->setGeometry(10, 14, 300, 24);
    Gauge1 = new QProgressBar(pnlGauge);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(20, 50, 280, 20);
    pnlGauge->hide();

    imgDBFiguraPrint = new ImagemDados(QStringLiteral("FIGURA_DETALHADA"), pnlGauge);
    imgDBFiguraPrint->setObjectName(QStringLiteral("imgDBFiguraPrint"));
    imgDBFiguraPrint->hide();

    // The view's print request ignores its argument and pops the menu up at the mouse position.
    if (vista)
        vista->imprimePeca = [this](int) { Image2Click(QCursor::pos()); };
}

TfrmPrintPeca *ImpressaoPeca::frmPrintPeca()
{
    // The QPointer turns null once the window is deleted, so a new one is made, and its captions
    // are marked for translation on the next print.
    if (!m_frm) {
        m_frm = new TfrmPrintPeca(m_principal);
        m_frm->hide();
        m_traduzido = false;
        m_frm->gaugeMaximo = [this](int maximo) { Gauge1->setMaximum(maximo); };
        m_frm->gaugeAvanca = [this] { Gauge1->setValue(Gauge1->value() + 1); };
    }
    return m_frm;
}

TfrmPrintPeca *ImpressaoPeca::NovaJanelaRelatorio()
{
    // Deleting the window nulls m_frm, so frmPrintPeca makes a new one with its captions as
    // designed.
    delete m_frm;
    return frmPrintPeca();
}

void ImpressaoPeca::Image2Click(const QPoint &posicao)
{
    TPecaTabSheet *aba = m_vista ? m_vista->AbaAtiva() : nullptr;
    db::Dataset *montagem = m_vista->dados()->tPecaMontagem;
    // Every part tab holds a picture, its own figure or the placeholder.
    Figura1->setEnabled(aba != nullptr);
    // "Only list" needs the assembly dataset open and holding at least one row.
    Lista1->setEnabled(montagem->isActive() && !montagem->isEmpty());
    // "Everything" is offered only when both single options are.
    Tudo1->setVisible(Figura1->isEnabled() && Lista1->isEnabled());
    PopupMenu2->popup(posicao);
}

void ImpressaoPeca::Figura1Click()
{
    OpcaoImpressao = QStringLiteral("FIGURA");
    ImprimePeca();
}

void ImpressaoPeca::Lista1Click()
{
    OpcaoImpressao = QStringLiteral("LISTA");
    ImprimePeca();
}

void ImpressaoPeca::Tudo1Click()
{
    OpcaoImpressao = QStringLiteral("TUDO");
    ImprimePeca();
}

void ImpressaoPeca::ImprimePeca()
{
    TPecaTabSheet *aba = m_vista->AbaAtiva();
    if (!aba)
        return;
    TfrmPrintPeca *frm = frmPrintPeca();
    if (!m_traduzido) {
        frm->TraduzLegendas();
        m_traduzido = true;
    }
    BandedReport *relatorio = frm->QuickRep1;
    // Cleared on each print, so an earlier cancel does not carry over.
    relatorio->cancelled = false;

    bool somentePreview = false;
    // The preview question is asked only when the database is not local.
    if (!BancoLocal())
        somentePreview = Confirma(Traduz(QStringLiteral("Somente preview?")) + QLatin1Char('\n') +
                                  Traduz(QStringLiteral("(esta pergunta só aparece na base interna)")));
    QPrinter impressora(QPrinter::HighResolution);
    if (!somentePreview) {
        PreparaImpressora(*relatorio, impressora);
        impressora.setDocName(QStringLiteral("TELKA-") + aba->NumTelka);
        // A cancelled dialog marks the report cancelled and ends before any dataset is touched.
        if (!DialogoImpressora()(impressora)) {
            relatorio->cancelled = true;
            return;
        }
    }

    DadosPeca *d = m_vista->dados();
    // On every exit from here on, throws included, the wait panel is hidden and the repair and
    // assembly datasets go back to their first row for the screen.
    struct Fim
    {
        ImpressaoPeca *i;
        DadosPeca *d;
        ~Fim()
        {
            i->pnlGauge->hide();
            for (db::Dataset *t : {d->tPecaReparos, d->tPecaMontagem})
                if (t->isActive())
                    t->first();
        }
    } fim{this, d};

    // Closed first so the reopen runs with the new key.
    tPecaPrint->close();
    tPecaPrint->setParam(QStringLiteral("CHAVE"), aba->Chave);
    tPecaPrint->open();
    CarregaFiguraPeca(aba->Chave, imgDBFiguraPrint, d->tFotoPeca, m_dm);

    if (d->tMontagemFigura->isActive())
        d->tMontagemFigura->first();
    // Centres the wait panel in the main window.
    pnlGauge->move((m_principal->width() - pnlGauge->width()) / 2,
                   (m_principal->height() - pnlGauge->height()) / 2);
    CentralizaControle(lblPrint, true, false);
    CentralizaControle(Gauge1, true, false);
    Gauge1->setValue(0);
    pnlGauge->show();
    pnlGauge->raise();
    // Lets the panel paint before the sheet is built, without handling clicks or keys meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    FolhaPeca folha;
    folha.tPecaPrint = tPecaPrint;
    folha.tPecaMontagem = d->tPecaMontagem;
    folha.tMontagemFigura = d->tMontagemFigura;
    folha.tPecaReparos = d->tPecaReparos;
    folha.tReparosPecas = d->tReparosPecas;
    folha.figura = imgDBFiguraPrint->imagem();
    // True only when the figure comes from the part's own photo and is not null.
    folha.figuraPropria = imgDBFiguraPrint->dataset() == d->tFotoPeca && !folha.figura.isNull();
    folha.opcao = OpcaoImpressao;
    frm->Monta(folha);
    pnlGauge->hide();

    if (somentePreview)
        ReportPreview::Preview(relatorio, m_principal);
    else
        ImprimeRelatorio(*relatorio, impressora);
}
