#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's shell: open an address or document with its program, start a
// program, show a file in the file manager, prepare a new mail message with
// an attachment in the desktop's mail composer. Tests install a recorder.
class ShellProvider
{
public:
    virtual ~ShellProvider() = default;
    virtual bool openUrl(const QString &url) = 0;
    virtual bool openDocument(const QString &path) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDir) = 0;
    virtual bool showInFolder(const QString &path) = 0;
    // Opens a new message for the user to review and send; false when no
    // composer could be started.
    virtual bool composeMail(const QString &address, const QString &subject, const QString &body,
                             const QString &attachment) = 0;
};

// Installs the provider (not owned; nullptr restores the desktop one).
void setShellProvider(ShellProvider *provider);
ShellProvider *shell();

// The "mailto:" address of a new message, address, subject and body
// percent-encoded so that "&", "?" or "#" in them arrive whole.
QString EnderecoNovoEmail(const QString &address, const QString &subject, const QString &body);
// Opens a new message in the user's default mail program.
bool NovoEmail(const QString &address, const QString &subject, const QString &body);

} // namespace platform
