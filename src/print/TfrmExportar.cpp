/*
 * Builds the export dialog and runs the export object that does the work. The dialog has a group
 * combo box, two market checkboxes, a progress bar, buttons, and a status panel that covers the
 * window in catalogue mode. The checkboxes and the combo box feed the ExportacaoCatalogo filter
 * and group choice, but only after FormActivate has run once after the first showing. The export
 * object reports back through callbacks for status text, progress and a pulse. The pulse pumps
 * events and throws ExportacaoCancelada once a cancel is requested, which unwinds out of Exporta.
 * m_exportando blocks a second start and turns a close into a cancel while an export runs.
 */
#include "TfrmExportar.h"
#include "ExportacaoCatalogo.h"

#include "app/Globais.h"
#include "app/RotinasMensagens.h"
#include "i18n/Traduz.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmExportar::TfrmExportar(db::TDM *dm, QWidget *principal) : QDialog(principal), m_principal(principal)
{
    setObjectName(QStringLiteral("frmExportar"));
    setWindowTitle(Traduz(QStringLiteral("Exportação de dados")));
    // The export object is parented to the dialog, so it is destroyed with the window.
    Exportacao = new ExportacaoCatalogo(dm, this);
    pasta = ArquivoEstado(QStringLiteral("Export"));

    // The window as designed: group, markets, export and leave.
    auto *layout = new QVBoxLayout(this);
    cmbGrupo = new QComboBox(this);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    for (const ExportacaoCatalogo::Grupo &g : ExportacaoCatalogo::Grupos())
        cmbGrupo->addItem(Traduz(g.texto), g.codigo);
    layout->addWidget(cmbGrupo);
    auto *mercados = new QGroupBox(Traduz(QStringLiteral(" Impressão ")), this);
    auto *linhaMercados = new QHBoxLayout(mercados);
    ckABR = new QCheckBox(QStringLiteral("ABR"), mercados);
    ckABR->setObjectName(QStringLiteral("ckABR"));
    ckALA = new QCheckBox(QStringLiteral("ALA"), mercados);
    ckALA->setObjectName(QStringLiteral("ckALA"));
    linhaMercados->addWidget(ckABR);
    linhaMercados->addWidget(ckALA);
    layout->addWidget(mercados);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    layout->addWidget(Gauge);
    auto *botoes = new QHBoxLayout;
    btnExportarPDF = new QPushButton(Traduz(QStringLiteral("Exportar PDF")), this);
    btnExportarPDF->setObjectName(QStringLiteral("btnExportarPDF"));
    SpeedButton1 = new QPushButton(Traduz(QStringLiteral("&Sair")), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    botoes->addWidget(btnExportarPDF);
    botoes->addWidget(SpeedButton1);
    layout->addLayout(botoes);

    // The status panel of the catalogue mode, laid over the whole window.
    pnlCatalogo = new QWidget(this);
    pnlCatalogo->setObjectName(QStringLiteral("pnlCatalogo"));
    pnlCatalogo->setAutoFillBackground(true);
    auto *status = new QVBoxLayout(pnlCatalogo);
    lblStatus = new QLabel(Traduz(QStringLiteral("Imprimindo Catálogo...")), pnlCatalogo);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Prog = new QProgressBar(pnlCatalogo);
    Prog->setObjectName(QStringLiteral("Prog"));
    Prog->setTextVisible(false);
    btnCancelar = new QPushButton(Traduz(QStringLiteral("Cancelar")), pnlCatalogo);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    status->addWidget(lblStatus);
    status->addWidget(Prog);
    status->addWidget(btnCancelar, 0, Qt::AlignRight);
    pnlCatalogo->hide();

    // Every toggle copies both states into the export object, but the filter is rebuilt only once
    // activated, so the setChecked calls in FormShow, which run before activation, cause no
    // rebuild.
    const auto filtro = [this] {
        Exportacao->abr = ckABR->isChecked();
        Exportacao->ala = ckALA->isChecked();
        if (m_ativado)
            Exportacao->MontaFiltroImpresso();
    };
    connect(ckABR, &QCheckBox::toggled, this, filtro);
    connect(ckALA, &QCheckBox::toggled, this, filtro);
    connect(cmbGrupo, &QComboBox::currentIndexChanged, this, &TfrmExportar::cmbGrupoChange);
    connect(btnExportarPDF, &QPushButton::clicked, this, &TfrmExportar::btnExportarPDFClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::close);
    // Only a flag is set here; the export stops at its next pulso call, which throws.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_cancelar = true;
        lblStatus->setText(Traduz(QStringLiteral("Cancelando...")));
    });

    // repaint paints the label at once, because events are pumped at most every 40 ms by pulso.
    Exportacao->status = [this](const QString &t) {
        lblStatus->setText(t);
        lblStatus->repaint();
    };
    // Both bars get the same range: Prog sits on the catalogue panel, Gauge in the normal layout,
    // so either mode shows progress.
    Exportacao->progresso = [this](int posicao, int maximo) {
        for (QProgressBar *p : {Prog, Gauge}) {
            p->setMaximum(maximo);
            p->setValue(posicao);
        }
    };
    Exportacao->pulso = [this] { pulso(); };
    Exportacao->erroGrupo = [](const QString &mensagem) { MostraErro(mensagem, QStringLiteral("Atenção")); };
}

void TfrmExportar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
    // The zero timer runs FormActivate after the show event has finished, and only until m_ativado
    // is set, so later showings skip it.
    if (!m_ativado)
        QTimer::singleShot(0, this, &TfrmExportar::FormActivate);
}

void TfrmExportar::FormShow()
{
    // With no language suffix, ABR is checked and ALA cleared; with a suffix such as "_ING", the
    // reverse.
    const bool outraLingua = !SufixoIdioma().isEmpty();
    ckABR->setChecked(!outraLingua);
    ckALA->setChecked(outraLingua);
    if (!ModoCatalogo)
        return;
    if (m_principal)
        setWindowTitle(m_principal->windowTitle());
    pnlCatalogo->show();
    pnlCatalogo->raise();
    // The panel is at least 460 wide and tall enough for the label, four progress-bar heights and
    // the cancel button; the window is fixed to that size, so the panel covers it exactly.
    const int largura = std::max(width(), 460);
    const int altura = Prog->sizeHint().height();
    pnlCatalogo->setGeometry(0, 0, largura,
                             lblStatus->sizeHint().height() + altura * 4 + btnCancelar->sizeHint().height());
    setFixedSize(largura, pnlCatalogo->height());
}

void TfrmExportar::FormActivate()
{
    if (m_ativado)
        return;
    m_ativado = true;
    Exportacao->abr = ckABR->isChecked();
    Exportacao->ala = ckALA->isChecked();
    Exportacao->grupo = 0;
    Exportacao->MontaFiltroImpresso();
    // In catalogue mode the export starts by itself on first activation, with group 0 and the
    // markets chosen by FormShow.
    if (ModoCatalogo)
        btnExportarPDFClick();
}

void TfrmExportar::cmbGrupoChange(int indice)
{
    // A combo index of -1, as when the box is emptied, is ignored.
    if (m_ativado && indice >= 0)
        Exportacao->SelecionaGrupo(indice);
}

void TfrmExportar::pulso()
{
    // Repaints and input about 25 times a second, not on every row.
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // 40 ms gives about 25 passes a second; m_ultimoPulso starts at 0, so the first call always
    // processes events.
    if (agora - m_ultimoPulso >= 40) {
        m_ultimoPulso = agora;
        QCoreApplication::processEvents();
    }
    // The flag can only change inside processEvents (the cancel button or closeEvent), and the
    // throw unwinds through Exporta to the catch below.
    if (m_cancelar)
        throw ExportacaoCancelada();
}

void TfrmExportar::btnExportarPDFClick()
{
    // Guards against a second start, for example from FormActivate or an event delivered while
    // pulso pumps the loop.
    if (m_exportando)
        return;
    m_exportando = true;
    m_cancelar = false;
    Arquivos.clear();
    btnExportarPDF->setEnabled(false);
    // The destructor clears the flag and re-enables the button however the block is left, whether
    // by return, by cancel or by any other exception.
    struct Fim
    {
        TfrmExportar *f;
        ~Fim()
        {
            f->m_exportando = false;
            f->btnExportarPDF->setEnabled(true);
        }
    };
    {
        Fim fim{this};
        try {
            // When Exporta throws, the assignment never happens, so Arquivos stays empty from the
            // clear above.
            Arquivos = Exportacao->Exporta(pasta);
        } catch (const ExportacaoCancelada &) {
            // The groups finished before the cancel keep their files; none is half written.
        }
    }
    // The folder is opened, showing the first file, only when files were written and no cancel was
    // asked for; the group selection goes back to index 0 first.
    if (!Arquivos.isEmpty() && !m_cancelar) {
        Exportacao->SelecionaGrupo(0);
        platform::shell()->showInFolder(Arquivos.first());
    }
    // The close message: the window goes once the export has returned.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void TfrmExportar::closeEvent(QCloseEvent *e)
{
    // The close is refused and becomes a cancel; the next pulso throws, and btnExportarPDFClick
    // then queues accept, which closes the window.
    if (m_exportando) {
        // Closing during the export stops it first.
        m_cancelar = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
