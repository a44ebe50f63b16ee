#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small tmpfs mounted for one test, so that a full disk can be made and
// undone without touching the machine's own disks. Mounting needs root (or
// CAP_SYS_ADMIN in the test's namespace): without it ok() is false and
// motivo() tells why, for the test to skip with.
class DiscoPequeno
{
public:
    explicit DiscoPequeno(int kilobytes = 256);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool ok() const { return m_montado; }
    QString motivo() const { return m_motivo; }
    // The mounted folder, with a trailing slash.
    QString pasta() const { return m_pasta.path() + QLatin1Char('/'); }
    // Fills what is left with a filler file, until a write fails with no
    // space left; false when it never does.
    bool enche();
    // Removes the filler.
    void esvazia();
    // The filler's name in pasta().
    static QString enchimento();

private:
    QTemporaryDir m_pasta;
    bool m_montado = false;
    QString m_motivo;
};

} // namespace testsupport
