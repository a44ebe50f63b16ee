/*
 * Replaces the desktop shell provider for the recorder's lifetime, turning each request into one
 * line in m_calls and returning the settable m_result instead of acting.
 */
#include "ShellRecorder.h"

namespace testsupport {

namespace {
// Holds the innermost live recorder so a new one can remember it; the destructor reinstalls that
// predecessor, null when none was live.
platform::ShellProvider *installed = nullptr;
}

ShellRecorder::ShellRecorder() : m_previous(installed)
{
    installed = this;
    platform::setShellProvider(this);
}

ShellRecorder::~ShellRecorder()
{
    installed = m_previous;
    platform::setShellProvider(m_previous);
}

bool ShellRecorder::openUrl(const QString &url)
{
    m_calls << QStringLiteral("url ") + url;
    return m_result;
}

bool ShellRecorder::openDocument(const QString &path)
{
    m_calls << QStringLiteral("document ") + path;
    return m_result;
}

bool ShellRecorder::startProgram(const QString &program, const QStringList &arguments,
                                 const QString &workingDir)
{
    Q_UNUSED(workingDir);
    // Program "/p/a.sh" with "-x" records "program /p/a.sh -x"; the working folder is not
    // recorded.
    m_calls << (QStringList{QStringLiteral("program"), program} + arguments).join(QLatin1Char(' '));
    return m_result;
}

bool ShellRecorder::showInFolder(const QString &path)
{
    m_calls << QStringLiteral("folder ") + path;
    return m_result;
}

bool ShellRecorder::composeMail(const QString &address, const QString &subject, const QString &body,
                                const QString &attachment)
{
    Q_UNUSED(body);
    // The mail body is left out of the record.
    m_calls << QStringLiteral("mail %1 | %2 | %3").arg(address, subject, attachment);
    return m_result;
}

} // namespace testsupport
