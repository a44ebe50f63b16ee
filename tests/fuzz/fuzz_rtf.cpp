// The reader of the catalogue's rich texts, on any bytes a database may hold.

#include "platform/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    platform::RtfReader::read(bytes, &doc, 4096);
    // The limit holds whatever the input: the text plus the final paragraph.
    if (doc.characterCount() > 4096 + 1)
        __builtin_trap();
    return 0;
}
