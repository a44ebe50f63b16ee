/*
 * Routes every message box and input box through one installed provider held in a file-level
 * pointer. When none is installed, each box is written to standard error and answered at once,
 * without waiting.
 */
#include "Dialogs.h"

#include <QTextStream>

namespace platform {

namespace {
// Not owned. It is set or cleared only by setDialogProvider and read on every box.
DialogProvider *g_provider = nullptr;

const char *kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Error:
        return "error";
    case DialogKind::Warning:
        return "warning";
    case DialogKind::Information:
        return "information";
    case DialogKind::Question:
        return "question";
    }
    return "";
}

// Picks the fallback answer by a fixed preference, not by bit order: for Yes|No|Cancel, Yes wins.
// When no known bit is set, the answer is Ok.
int firstButton(int buttons)
{
    for (int b : {Ok, Yes, Retry, Ignore, Abort, No, Cancel}) {
        if (buttons & b)
            return b;
    }
    return Ok;
}
} // namespace

void setDialogProvider(DialogProvider *provider)
{
    g_provider = provider;
}
DialogProvider *dialogProvider()
{
    return g_provider;
}

int messageBox(DialogKind kind, const QString &caption, const QString &text, int buttons, int defaultButton)
{
    if (g_provider)
        return g_provider->messageBox(kind, caption, text, buttons, defaultButton);
    // No one to ask: say it on the error output and take the default answer.
    QTextStream(stderr) << "[" << kindName(kind) << "] " << caption << ": " << text << Qt::endl;
    // The default answers only when it is one of the offered buttons. Default No with Yes|No gives
    // No, while default Ok with Yes|No falls to firstButton and gives Yes.
    return (defaultButton & buttons) ? defaultButton : firstButton(buttons);
}

bool inputBox(const QString &caption, const QString &prompt, QString &value, bool password)
{
    if (g_provider)
        return g_provider->inputBox(caption, prompt, value, password);
    QTextStream(stderr) << "[input] " << caption << ": " << prompt << Qt::endl;
    // Headless, an input box counts as cancelled and value keeps what it held.
    return false;
}

} // namespace platform
