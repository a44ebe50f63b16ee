/*
 * Sends prepared report pages, each a QPicture, to a PDF file or a printer. ArquivoPdf writes into
 * a QSaveFile through one QPainter that starts on the first page, moves on with newPage for later
 * ones, and only grava commits the file. GeraPDF walks the reports and their pages in order and
 * reports progress in an optional label. For printing, the printer's page is set to the report's
 * size, then each page is drawn at its origin.
 */
#include "SaidaRelatorio.h"
#include "BandedReport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace {

void mostra(QLabel *status, const QString &texto)
{
    if (!status)
        return;
    status->setText(texto);
    // repaint rather than update, so the label redraws at once while the page loop keeps control.
    status->repaint();
}

} // namespace

ArquivoPdf::ArquivoPdf(const QString &arquivo, const QString &titulo) : m_saida(arquivo)
{
    // A file that cannot be opened throws before any writer exists.
    if (!m_saida.open(QIODevice::WriteOnly))
        throw std::runtime_error(m_saida.errorString().toStdString());
    m_pdf = std::make_unique<QPdfWriter>(&m_saida);
    // The PDF resolution matches the report pictures' resolution, so drawPicture at 0,0 maps them
    // one to one.
    m_pdf->setResolution(BandedReport::pictureDpi());
    m_pdf->setCreator(QCoreApplication::applicationName());
    m_pdf->setTitle(titulo);
}

ArquivoPdf::~ArquivoPdf()
{
    if (m_pintor.isActive())
        m_pintor.end();
    m_pdf.reset();
    // Not committed: QSaveFile drops the temporary file.
}

void ArquivoPdf::adiciona(const QPicture &pagina, const QSizeF &tamanhoMm)
{
    // The layout is set before begin or newPage, so each page takes its own size. FuzzyMatch lets
    // a size close to a standard one be taken as that standard size.
    m_pdf->setPageLayout(
        QPageLayout(QPageSize(tamanhoMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                    QPageLayout::Portrait, QMarginsF()));
    // begin opens the first page itself; only later pages need newPage.
    if (m_paginas == 0) {
        if (!m_pintor.begin(m_pdf.get()))
            throw std::runtime_error("the PDF document cannot be started");
    } else if (!m_pdf->newPage()) {
        throw std::runtime_error("the PDF document cannot take another page");
    }
    m_pintor.drawPicture(0, 0, pagina);
    ++m_paginas;
    // A full disk shows here rather than only at the end.
    if (m_saida.error() != QFileDevice::NoError)
        throw std::runtime_error(m_saida.errorString().toStdString());
}

void ArquivoPdf::grava()
{
    // Painting ends and the writer is destroyed to flush the PDF into the file before commit
    // renames it into place.
    if (m_pintor.isActive())
        m_pintor.end();
    m_pdf.reset();
    if (!m_saida.commit())
        throw std::runtime_error(m_saida.errorString().toStdString());
}

void GeraPDF(const QList<const BandedReport *> &relatorios, const QString &arquivo, QLabel *status)
{
    // An empty report list gives an empty title.
    ArquivoPdf pdf(arquivo, relatorios.isEmpty() ? QString() : relatorios.first()->title);
    for (const BandedReport *r : relatorios) {
        const int total = int(r->pages().size());
        for (int i = 0; i < total; ++i) {
            // The page count restarts for each report, since it counts that report's pages.
            mostra(status, QStringLiteral("Gerando PDF. Página %1 de %2").arg(i + 1).arg(total));
            pdf.adiciona(r->pages().at(i), r->pageSize);
        }
    }
    mostra(status, QStringLiteral("Salvando arquivo em disco..."));
    pdf.grava();
}

void PreparaImpressora(const BandedReport &relatorio, QPrinter &impressora)
{
    impressora.setDocName(relatorio.title);
    // Full-page mode puts the drawing origin at the paper's corner, ignoring the printer's
    // margins.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(QPageSize(relatorio.pageSize, QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
}

void DesenhaPaginas(const BandedReport &relatorio, QPrinter &impressora)
{
    // A picture drawn on a device of another resolution is scaled to it by
    // the painter: the page fills the paper at its own size.
    QPainter pintor;
    for (int i = 0; i < relatorio.pages().size(); ++i) {
        // The first page begins the painter and later pages call newPage; a report with no pages
        // draws nothing.
        if (i == 0 ? !pintor.begin(&impressora) : !impressora.newPage())
            throw std::runtime_error("the printer refused the page");
        pintor.drawPicture(0, 0, relatorio.pages().at(i));
    }
}

void ImprimeRelatorio(const BandedReport &relatorio, QPrinter &impressora)
{
    impressora.setDocName(relatorio.title);
    DesenhaPaginas(relatorio, impressora);
}

std::function<bool(QPrinter &)> &DialogoImpressora()
{
    // A static function object returned by reference, so assigning to it replaces the dialog for
    // all later calls.
    static std::function<bool(QPrinter &)> dialogo = [](QPrinter &impressora) {
        QPrintDialog d(&impressora);
        return d.exec() == QDialog::Accepted;
    };
    return dialogo;
}
