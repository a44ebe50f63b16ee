/*
 * Shows a prepared report in a modal dialog built around a QPrintPreviewWidget. The widget draws
 * on a high-resolution printer set to the report's page size and asks for pages through
 * paintRequested, which draws the report's prepared pages. A toolbar holds the zoom, navigation,
 * copies, duplex, print, save, cancel and close controls, each named so the description's hidden
 * list can remove it. The copies and duplex chosen here stay on the preview printer and are copied
 * onto the separate printer used for real printing.
 */
#include "ReportPreview.h"
#include "BandedReport.h"
#include "SaidaRelatorio.h"

#include "app/RotinasMensagens.h"
#include "i18n/Traduz.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreview::ReportPreview(BandedReport *report, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(report->title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The printer takes the report's page size before the preview widget is built on it.
    PreparaImpressora(*report, *m_printer);

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("QRPreview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { DesenhaPaginas(*m_report, *p); });
    // Each refresh of the preview updates the "current / total" page label.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::atualizaPagina);

    // Adds a toolbar action with a standard icon, gives it the object name the hidden list
    // matches, and connects it. funcao may be a lambda or a member function of the dialog.
    const auto acao = [this, barra](const char *nome, QStyle::StandardPixmap icone, const QString &texto,
                                    auto funcao) {
        QAction *a = barra->addAction(style()->standardIcon(icone), texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, funcao);
        return a;
    };
    // Turns the UTF-8 source text into the translated caption.
    const auto t = [](const char *texto) { return Traduz(QString::fromUtf8(texto)); };
    acao("ZoomToFit", QStyle::SP_TitleBarMaxButton, t("Página inteira"), [this] { m_preview->fitInView(); });
    acao("ZoomTo100", QStyle::SP_FileDialogContentsView, QStringLiteral("100%"),
         [this] { m_preview->setZoomFactor(1.0); });
    acao("ZoomToWidth", QStyle::SP_ToolBarHorizontalExtensionButton, t("Largura da página"),
         [this] { m_preview->fitToWidth(); });
    acao("ZoomIn", QStyle::SP_ArrowUp, QStringLiteral("+"), [this] { m_preview->zoomIn(); });
    acao("ZoomOut", QStyle::SP_ArrowDown, QStringLiteral("-"), [this] { m_preview->zoomOut(); });
    barra->addSeparator();
    acao("FirstPageButton", QStyle::SP_MediaSkipBackward, QString(),
         [this] { m_preview->setCurrentPage(1); });
    acao("PrevPageButton", QStyle::SP_MediaSeekBackward, QString(),
         [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    m_pagina = new QLabel(barra);
    m_pagina->setObjectName(QStringLiteral("lblPagina"));
    m_pagina->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(m_pagina);
    acao("NextPageButton", QStyle::SP_MediaSeekForward, QString(),
         [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    acao("LastPageButton", QStyle::SP_MediaSkipForward, QString(),
         [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    // The input is limited to pages 1 to pageCount and opens on the current page; cancelling
    // leaves the page as it was.
    acao("GotoPageButton", QStyle::SP_ArrowRight, t("Ir para a página"), [this] {
        bool ok = false;
        const int p = QInputDialog::getInt(this, windowTitle(), Traduz(QStringLiteral("Página")),
                                           m_preview->currentPage(), 1, m_preview->pageCount(), 1, &ok);
        if (ok)
            m_preview->setCurrentPage(p);
    });
    barra->addSeparator();
    auto *copias = new QSpinBox(barra);
    copias->setObjectName(QStringLiteral("copybutton"));
    copias->setRange(1, 99);
    // The copy count is kept on the preview printer; imprime copies it onto the printer it prints
    // with.
    connect(copias, &QSpinBox::valueChanged, this, [this](int n) { m_printer->setCopyCount(n); });
    // The QAction that holds the widget gets the same name, so the hiding loop below finds the
    // spin box through barra->actions().
    barra->addWidget(copias)->setObjectName(QStringLiteral("copybutton"));
    auto *duplex = new QCheckBox(QStringLiteral("Duplex"), barra);
    duplex->setObjectName(QStringLiteral("ckDuplex"));
    connect(duplex, &QCheckBox::toggled, this,
            [this](bool on) { m_printer->setDuplex(on ? QPrinter::DuplexAuto : QPrinter::DuplexNone); });
    barra->addWidget(duplex)->setObjectName(QStringLiteral("ckDuplex"));
    acao("PrintButton", QStyle::SP_DialogApplyButton, t("Imprimir"), &ReportPreview::imprime);
    acao("SaveReport", QStyle::SP_DialogSaveButton, t("Salvar"), &ReportPreview::salva);
    acao("CancelButton", QStyle::SP_DialogCancelButton, t("Cancelar"), [this] {
        // The report is marked cancelled before the dialog closes, so code holding the report can
        // tell Cancel from Close.
        m_report->cancelled = true;
        reject();
    });
    acao("ExitButton", QStyle::SP_DialogCloseButton, t("Fechar"), &QDialog::accept);

    // The actions and their widgets go together: a hidden name hides both.
    const QStringList escondidos = ControlesEscondidos(report->description);
    // Names are compared exactly and case-sensitively; hiding the action hides its button or
    // widget with it.
    for (QAction *a : barra->actions())
        if (escondidos.contains(a->objectName()))
            a->setVisible(false);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(barra);
    coluna->addWidget(m_preview, 1);
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
}

ReportPreview::~ReportPreview()
{
    // The preview widget uses m_printer, so it is deleted first; the printer is not a QObject and
    // has no parent to free it.
    delete m_preview;
    delete m_printer;
}

// Every non-empty line after the marker line is split on whitespace, commas and semicolons. For
// example "x\nESCONDER_CONTROLES\nZoomIn, SaveReport\nckDuplex" gives ZoomIn, SaveReport and
// ckDuplex. The marker itself is not collected, but a second marker line would be taken as a name.
QStringList ReportPreview::ControlesEscondidos(const QString &description)
{
    QStringList nomes;
    bool depois = false;
    for (const QString &linha : description.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const QString l = linha.trimmed();
        if (depois && !l.isEmpty())
            nomes << l.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
        if (l == QLatin1String("ESCONDER_CONTROLES"))
            depois = true;
    }
    return nomes;
}

void ReportPreview::Preview(BandedReport *report, QWidget *parent)
{
    // The dialog lives on the stack, so it is destroyed as soon as exec returns.
    ReportPreview janela(report, parent);
    // Without a window manager to honour the state, the size says it.
    if (QScreen *tela = parent ? parent->screen() : QGuiApplication::primaryScreen())
        janela.setGeometry(tela->availableGeometry());
    janela.setWindowState(Qt::WindowMaximized);
    janela.exec();
}

void ReportPreview::atualizaPagina()
{
    m_pagina->setText(QStringLiteral("%1 / %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreview::imprime()
{
    // Printing uses a fresh printer prepared like the preview's, so the choices made in the print
    // dialog leave the preview untouched.
    QPrinter impressora(QPrinter::HighResolution);
    PreparaImpressora(*m_report, impressora);
    impressora.setCopyCount(m_printer->copyCount());
    impressora.setDuplex(m_printer->duplex());
    // DialogoImpressora can be replaced; when it answers false, nothing is printed.
    if (!DialogoImpressora()(impressora))
        return;
    ImprimeRelatorio(*m_report, impressora);
}

void ReportPreview::salva()
{
    // The suggested name is the report title with ".pdf" added; an empty result means the user
    // cancelled.
    const QString arquivo = QFileDialog::getSaveFileName(
        this, windowTitle(), m_report->title + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    try {
        // GeraPDF throws std::runtime_error when the file cannot be written, and the message is
        // shown to the user.
        GeraPDF({m_report}, arquivo);
    } catch (const std::exception &e) {
        MostraErro(QString::fromUtf8(e.what()));
    }
}
