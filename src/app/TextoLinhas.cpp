/*
 * Splits text into lines and writes lines to a file. grava encodes each line with db::encodeText
 * and ends it with CR LF. It writes everything through a QSaveFile, so the target is replaced only
 * when commit succeeds, and any failure throws platform::PlatformError. The test points mark the
 * moment after the temporary write and the moment after the rename.
 */
#include "TextoLinhas.h"

#include "platform/PontosTeste.h"

#include "db/TextCodec.h"
#include "platform/PlatformError.h"

#include <QSaveFile>

namespace textolinhas {

QStringList separa(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // An empty line between two breaks is kept as an empty entry.
            lines << line;
            line.clear();
            // CR LF is consumed as one break instead of giving an extra empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break still forms a line, and a trailing break adds nothing.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void grava(const QStringList &lines, const QString &path)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += db::encodeText(line);
        bytes += "\r\n";
    }
    // Unbuffered, so a short write (a full disk) is seen here instead of
    // being lost in a flush that commit does not report.
    QSaveFile file(path);
    // The short-circuit skips writing when open fails, and a write returning fewer bytes than
    // given counts as failure.
    bool escrito =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size();
    if (escrito) {
        pontosteste::Gravacao("temporario");
        escrito = file.commit();
    }
    if (!escrito) {
        // The reason is read before cancelWriting, which discards the temporary file and leaves
        // the original file as it was.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw platform::PlatformError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2").arg(path, reason));
    }
    pontosteste::Gravacao("renomeado");
}

} // namespace textolinhas
