#pragma once

// Whole-file reads and writes for tests that look at files byte by byte.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

namespace testsupport {

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace testsupport
