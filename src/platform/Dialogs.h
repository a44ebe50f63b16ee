#pragma once

#include <QString>

namespace platform {

// Kind of a message box: decides its icon.
enum class DialogKind
{
    Error,
    Warning,
    Information,
    Question
};

// Buttons of a message box, combinable; also the answer of one.
enum DialogButton
{
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};

// Where the program's modal message boxes and input box come from. The
// widget implementation lives with the application; tests install a
// recorder that answers from a script.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;
    // Shows a modal box and returns the button chosen.
    virtual int messageBox(DialogKind kind, const QString &caption, const QString &text, int buttons,
                           int defaultButton) = 0;
    // Asks for a line of text; false when the user cancels (value untouched).
    virtual bool inputBox(const QString &caption, const QString &prompt, QString &value, bool password) = 0;
};

// Installs the provider every box goes through (not owned; nullptr removes
// it). Without one, boxes are written to the error output and answered with
// their default button, so a headless run never blocks.
void setDialogProvider(DialogProvider *provider);
DialogProvider *dialogProvider();

int messageBox(DialogKind kind, const QString &caption, const QString &text, int buttons = Ok,
               int defaultButton = NoButton);
bool inputBox(const QString &caption, const QString &prompt, QString &value, bool password = false);

} // namespace platform
