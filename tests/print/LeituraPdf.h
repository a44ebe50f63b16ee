#pragma once

// Reading back what the reports wrote, as a user's tools would.

#include <QImage>
#include <QString>
#include <QStringList>

class QPicture;

// The text of a PDF file (or of one page, from 1) as pdftotext lays it out.
QString TextoPdf(const QString &arquivo, int pagina = 0);
// pdfinfo's "Pages" and "Page size" lines.
QString InfoPdf(const QString &arquivo);
// A laid-out page drawn on white at the pictures' resolution times escala.
QImage ImagemPagina(const QPicture &pagina, qreal escala = 2);
