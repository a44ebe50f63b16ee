#pragma once

// Where prepared reports go: a PDF file, a printer, the preview window.

#include <QList>
#include <QString>

#include <functional>

class BandedReport;
class QLabel;
class QPrinter;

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
