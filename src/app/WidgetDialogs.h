#pragma once

#include "platform/Dialogs.h"

// The program's message boxes and input box as modal Qt dialogs.
class WidgetDialogs : public platform::DialogProvider
{
public:
    int messageBox(platform::DialogKind kind, const QString &caption, const QString &text, int buttons,
                   int defaultButton) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value, bool password) override;
};
