/*
 * Provides the desktop implementation of ShellProvider and the process-wide switch between it and
 * an installed provider. shell() returns whichever provider is installed, or the built-in
 * DesktopShell when none is. NovoEmail builds a mailto address with EnderecoNovoEmail and passes
 * it to shell()->openUrl, so an installed provider receives it as an ordinary address.
 * DesktopShell hands addresses and documents to QDesktopServices, and runs dbus-send and xdg-email
 * as outside programs for the folder view and the mail composer.
 */
#include "Shell.h"
#include "Download.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// The desktop's own shell: the file manager's "show item" call when the
// desktop offers it over D-Bus, else the folder opened.
class DesktopShell : public ShellProvider
{
public:
    // Only web and mail addresses: an address from the database must not
    // start a program or open a local file.
    bool openUrl(const QString &url) override
    {
        const QUrl endereco(url);
        if (!enderecoWeb(endereco) &&
            endereco.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
            return false;
        return QDesktopServices::openUrl(endereco);
    }
    bool openDocument(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDir) override
    {
        return QProcess::startDetached(program, arguments, workingDir);
    }
    bool showInFolder(const QString &path) override
    {
        const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
        const QStringList args{QStringLiteral("--session"),
                               QStringLiteral("--dest=org.freedesktop.FileManager1"),
                               QStringLiteral("--type=method_call"),
                               QStringLiteral("/org/freedesktop/FileManager1"),
                               QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                               QStringLiteral("array:string:") + uri,
                               QStringLiteral("string:")};
        // execute blocks until dbus-send exits; any result other than 0, including failing to
        // start it, falls back to opening the parent folder, where the item is not selected.
        if (QProcess::execute(QStringLiteral("dbus-send"), args) == 0)
            return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }
    bool composeMail(const QString &address, const QString &subject, const QString &body,
                     const QString &attachment) override
    {
        QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject};
        if (!body.isEmpty())
            args << QStringLiteral("--body") << body;
        if (!attachment.isEmpty())
            args << QStringLiteral("--attach") << QFileInfo(attachment).absoluteFilePath();
        if (!address.isEmpty())
            args << address;
        // The composer stays open while the user writes: started detached,
        // so the program neither waits for it nor ends it.
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        // findExecutable gives an empty path when xdg-email is not on PATH, so this returns false
        // without trying to start anything.
        return !programa.isEmpty() && QProcess::startDetached(programa, args);
    }
};

DesktopShell g_desktop;
ShellProvider *g_shell = nullptr;

} // namespace

void setShellProvider(ShellProvider *provider)
{
    g_shell = provider;
}
ShellProvider *shell()
{
    return g_shell ? g_shell : &g_desktop;
}

QString EnderecoNovoEmail(const QString &address, const QString &subject, const QString &body)
{
    // Characters listed in livres stay unencoded, and the address keeps "@": "a b@c" becomes
    // "a%20b@c", while a subject "A&B" becomes "A%26B" and cannot end the subject field early.
    const auto codifica = [](const QString &t, const QByteArray &livres = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(t, livres));
    };
    return QStringLiteral("mailto:") + codifica(address, "@") + QStringLiteral("?subject=") +
           codifica(subject) + QStringLiteral("&body=") + codifica(body);
}

bool NovoEmail(const QString &address, const QString &subject, const QString &body)
{
    return shell()->openUrl(EnderecoNovoEmail(address, subject, body));
}

} // namespace platform
