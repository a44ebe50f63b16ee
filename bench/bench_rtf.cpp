// A technical text of the part view as big as a catalogue may hold: the
// time and peak memory to read a 10 MB RTF text into the view's rich-text
// box and lay it out, and the same for a 12,000 x 12,000 picture blob.
// "--sem-limite" reads the whole text, uncut, for comparison (a minute).

#include "platform/LeituraImagem.h"
#include "platform/RtfReader.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTextEdit>

#include <cstdio>
#include <sys/resource.h>

namespace {

double picoMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

QByteArray rtfGrande(qsizetype bytes)
{
    QByteArray r =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red255\\green0\\blue0;}\\fs20 ";
    int i = 0;
    while (r.size() < bytes) {
        r += "{\\b Passo " + QByteArray::number(++i) +
             ":} verifique a v\\'e1lvula e o {\\i anel de veda\\'e7\\'e3o}, "
             "substitua as pe\\'e7as gastas e aperte com o torque indicado.\\par\n";
    }
    return r + "}";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool semLimite = app.arguments().contains(QStringLiteral("--sem-limite"));
    const QByteArray rtf = rtfGrande(10 * 1024 * 1024);
    QTextEdit caixa;
    caixa.setReadOnly(true);
    caixa.resize(600, 300);
    caixa.show();
    QCoreApplication::processEvents();
    const double antes = picoMb();
    QElapsedTimer t;
    t.start();
    const bool cortado = platform::RtfReader::read(rtf, caixa.document(),
                                                   semLimite ? rtf.size() : platform::RtfReader::kMaxChars);
    caixa.repaint();
    QCoreApplication::processEvents();
    std::printf("RTF %.1f MB: %lld ms, peak memory %.0f MB (%.0f MB before), %s, %lld characters shown\n",
                rtf.size() / 1048576.0, t.elapsed(), picoMb(), antes, cortado ? "cut" : "whole",
                qlonglong(caixa.document()->characterCount()));

    QImage grande(12000, 12000, QImage::Format_RGB32);
    grande.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    grande.save(&buffer, "JPG");
    grande = QImage();
    t.restart();
    const QImage lida = platform::leImagemLimitada(png);
    std::printf("picture 12000x12000 JPEG (%.1f MB): %lld ms, read as %dx%d (%.0f MB)\n",
                png.size() / 1048576.0, t.elapsed(), lida.width(), lida.height(),
                lida.sizeInBytes() / 1048576.0);
    return 0;
}
