#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's shell: open an address or document with its program, start a
// program, show a file in the file manager. Tests install a recorder.
class ShellProvider
{
public:
    virtual ~ShellProvider() = default;
    virtual bool openUrl(const QString &url) = 0;
    virtual bool openDocument(const QString &path) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDir) = 0;
    virtual bool showInFolder(const QString &path) = 0;
};

// Installs the provider (not owned; nullptr restores the desktop one).
void setShellProvider(ShellProvider *provider);
ShellProvider *shell();

} // namespace platform
