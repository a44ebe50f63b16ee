/*
 * Reads back what the reports wrote. TextoPdf and InfoPdf run pdftotext and pdfinfo and return
 * their standard output, and ImagemPagina draws a laid-out page onto a white image.
 */
#include "LeituraPdf.h"

#include "print/BandedReport.h"

#include <QPainter>
#include <QPicture>
#include <QProcess>

namespace {

QString roda(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // After a 30-second timeout or a nonzero exit, a warning is logged and whatever output was
    // produced is still returned.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(programa), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString TextoPdf(const QString &arquivo, int pagina)
{
    QStringList a{QStringLiteral("-layout")};
    if (pagina > 0)
        a << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
          << QString::number(pagina);
    // The "-" output argument sends the text to standard output.
    return roda(QStringLiteral("pdftotext"), a << arquivo << QStringLiteral("-"));
}

QString InfoPdf(const QString &arquivo)
{
    return roda(QStringLiteral("pdfinfo"), {arquivo});
}

QImage ImagemPagina(const QPicture &pagina, qreal escala)
{
    const QRect r = pagina.boundingRect();
    // The size is scaled: for example, a 100x200 page at escala 2 gives a 200x400 image.
    QImage img((QSizeF(r.size()) * escala).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(escala, escala);
    p.drawPicture(0, 0, pagina);
    return img;
}
