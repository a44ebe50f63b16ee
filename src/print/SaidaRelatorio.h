#pragma once

// Where prepared reports go: a PDF file, a printer, the preview window.

#include <QList>
#include <QPainter>
#include <QSaveFile>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class BandedReport;
class QLabel;
class QPdfWriter;
class QPicture;
class QPrinter;

// A PDF file written page by page, each page drawn at scale 1 at its own
// size. The pages go to a temporary file beside the name, which grava()
// renames into place; an object destroyed before that leaves no file behind
// (an older file of the name stays as it was). Throws std::runtime_error
// when the file cannot be written.
class ArquivoPdf
{
public:
    ArquivoPdf(const QString &arquivo, const QString &titulo);
    ~ArquivoPdf();
    ArquivoPdf(const ArquivoPdf &) = delete;
    ArquivoPdf &operator=(const ArquivoPdf &) = delete;

    // A page laid out at the report pictures' resolution; size in millimetres.
    void adiciona(const QPicture &pagina, const QSizeF &tamanhoMm);
    int paginas() const { return m_paginas; }
    void grava();

private:
    QSaveFile m_saida;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_pintor;
    int m_paginas = 0;
};

// Writes the pages of the prepared reports, in order, into one PDF file:
// each report page becomes one PDF page of the report's page size, drawn at
// scale 1 (the PDF resolution is the pictures' own). The status label, when given, follows the pages. The
// file is written beside its name and renamed into place; throws std::runtime_error when it cannot be written
// (the old file, if any, is then left as it was).
void GeraPDF(const QList<const BandedReport *> &relatorios, const QString &arquivo, QLabel *status = nullptr);

// Sends the prepared pages to the printer, each page filling the paper at
// the page's size. Throws std::runtime_error when the printer refuses.
void ImprimeRelatorio(const BandedReport &relatorio, QPrinter &impressora);

// Draws the prepared pages on a printer that is already being painted on
// (the preview's pages).
void DesenhaPaginas(const BandedReport &relatorio, QPrinter &impressora);

// A printer set up for the report: A4 page at the report's size with no
// margins of its own, and the report title as the job name.
void PreparaImpressora(const BandedReport &relatorio, QPrinter &impressora);

// The printer dialog: true when the user confirmed (the printer then holds
// the choice). Tests put a scripted answer in its place.
std::function<bool(QPrinter &)> &DialogoImpressora();
