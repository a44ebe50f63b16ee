#pragma once

#include <QString>

namespace platform {

// A machine-wide named lock that admits one holder at a time and is released
// by the system when the holding process ends, however it ends.
class SingleInstanceLock
{
public:
    explicit SingleInstanceLock(const QString &name = QStringLiteral("CATXXX"));
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True when this object now holds the lock (or already held it).
    bool tryLock();
    void release();
    bool isLocked() const { return m_fd >= 0; }
    QString name() const { return m_name; }

private:
    QString m_name;
    int m_fd = -1;
};

} // namespace platform
