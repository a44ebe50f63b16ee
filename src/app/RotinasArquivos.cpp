/*
 * Helpers for small text files: reading the whole text or a single line, writing through
 * textolinhas, making temporary names, reading file times and versions, and sweeping away stale
 * temporary files. All text that is read goes through db::decodeText.
 */
#include "RotinasArquivos.h"
#include "TextoLinhas.h"

#include "db/TextCodec.h"
#include "platform/FileVersion.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

bool isBlankOrControl(QChar c)
{
    // Space and every code below it, including tab, CR and LF, count as blank. DEL and non-ASCII
    // spaces do not.
    return c.unicode() <= 0x20;
}

QString trimControls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlankOrControl(text[from]))
        ++from;
    while (to > from && isBlankOrControl(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Line `index` of the file, read in chunks so that a huge file is only read
// as far as that line.
QString lineOfFile(QFile &file, int index)
{
    constexpr qint64 kChunk = 1 << 16;
    QByteArray line;
    int current = 0;
    // pendingCr makes CR LF count as one break, while a lone CR or a lone LF also counts as one.
    // For example, "a\r\nb\rc\nd" has lines a, b, c and d at indexes 0 to 3.
    bool pendingCr = false;
    while (true) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        for (const char c : chunk) {
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                // Reading stops at the end of the wanted line, so the rest of the file is never
                // read.
                if (current == index)
                    return db::decodeText(line);
                ++current;
                pendingCr = c == '\r';
                continue;
            }
            if (current == index)
                line += c;
        }
    }
    // The last line has no break after it; a break at the very end starts no
    // new line.
    return current == index ? db::decodeText(line) : QString();
}

} // namespace

QString LerArquivoTexto(const QString &path, int index)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (index >= 0)
        return lineOfFile(file, index);
    // Each line gets CR LF and the whole text is then trimmed, so the last line's break and any
    // blank lines at either end disappear.
    const QStringList lines = textolinhas::separa(db::decodeText(file.readAll()));
    QString whole;
    for (const QString &line : lines)
        whole += line + QStringLiteral("\r\n");
    return trimControls(whole);
}

void GravarArquivoTexto(const QString &text, const QString &path)
{
    textolinhas::grava(textolinhas::separa(text), path);
}

QString ArquivoTemporario(const QString &ext)
{
    // "pdf" and ".pdf" both give the extension ".pdf".
    const QString extension = ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/~XXXXXX.tmp"));
    // With autoRemove turned off, the created ".tmp" file stays on disk after file goes out of
    // scope. The returned path swaps its extension, so "~AbC123.tmp" gives "~AbC123.pdf".
    file.setAutoRemove(false);
    if (!file.open())
        throw platform::PlatformError(
            QStringLiteral("Não foi possível criar um arquivo temporário: %1").arg(file.errorString()));
    const QString name = file.fileName();
    file.close();
    const QFileInfo info(name);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + extension;
}

QDateTime DataArquivo(const QString &path, bool porHandle)
{
    if (porHandle) {
        QFile file(path);
        // Because this branch opens the file, a file that exists but cannot be read gives an
        // invalid date-time here, unlike the path branch.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.fileTime(QFileDevice::FileModificationTime);
    }
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified();
}

QString VersaoArquivo(const QString &path)
{
    return platform::fileVersion(path);
}

int LimpaTemporariosOrfaos(const QString &arquivo, int idadeMinimaSegundos)
{
    const QFileInfo info(arquivo);
    const QRegularExpression temporario(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    // A file qualifies when it was modified at or before now minus the age. An age of 0 takes
    // every match up to this moment.
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-idadeMinimaSegundos);
    const QFileInfoList candidatos =
        info.dir().entryInfoList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    int removidos = 0;
    for (const QFileInfo &c : candidatos) {
        if (temporario.match(c.fileName()).hasMatch() && c.lastModified() <= limite &&
            QFile::remove(c.absoluteFilePath()))
            ++removidos;
    }
    return removidos;
}
