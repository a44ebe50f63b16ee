#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failure of an operating-system service (file, network, process), with a
// message meant for the error dialog.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform
