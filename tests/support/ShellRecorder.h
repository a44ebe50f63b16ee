#pragma once

#include "platform/Shell.h"

#include <QStringList>

namespace testsupport {

// Stands in for the desktop shell during a test: records every address,
// document, program and folder the program asks to open, opens nothing, and
// answers with a settable result. Installs itself for its lifetime.
class ShellRecorder : public platform::ShellProvider
{
public:
    ShellRecorder();
    ~ShellRecorder() override;

    // Each call is recorded as "<what> <argument>[ <arguments...>]", e.g.
    // "url https://...", "document /tmp/~x.pdf", "program /p/a.sh -x",
    // "folder /p/Export/a.pdf", "mail <address> | <subject> | <attachment>".
    const QStringList &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    void setResult(bool ok) { m_result = ok; }

    bool openUrl(const QString &url) override;
    bool openDocument(const QString &path) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDir) override;
    bool showInFolder(const QString &path) override;
    bool composeMail(const QString &address, const QString &subject, const QString &body,
                     const QString &attachment) override;

private:
    platform::ShellProvider *m_previous;
    QStringList m_calls;
    bool m_result = true;
};

} // namespace testsupport
