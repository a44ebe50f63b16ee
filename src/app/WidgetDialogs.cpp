/*
 * Implements the platform dialog provider with modal Qt dialogs parented to the active window.
 * messageBox uses the kBotoes table twice. It turns the program's button bit flags into
 * QMessageBox standard buttons, then turns the clicked button back into the program's flag.
 * inputBox wraps QInputDialog and writes the answer only when it is accepted.
 */
#include "WidgetDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

using platform::DialogKind;

namespace {

// Each pair maps a program flag to a Qt button. The table's order is the order in which requested
// buttons are added.
const std::pair<int, QMessageBox::StandardButton> kBotoes[] = {
    {platform::Ok, QMessageBox::Ok},         {platform::Cancel, QMessageBox::Cancel},
    {platform::Yes, QMessageBox::Yes},       {platform::No, QMessageBox::No},
    {platform::Abort, QMessageBox::Abort},   {platform::Retry, QMessageBox::Retry},
    {platform::Ignore, QMessageBox::Ignore},
};

QMessageBox::Icon icone(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int WidgetDialogs::messageBox(DialogKind kind, const QString &caption, const QString &text, int buttons,
                              int defaultButton)
{
    QMessageBox box(icone(kind), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    // A button is added for each flag set in the mask. defaultButton takes effect only when that
    // flag was also requested.
    for (const auto &[nosso, qt] : kBotoes) {
        if (buttons & nosso) {
            QPushButton *b = box.addButton(qt);
            if (nosso == defaultButton)
                box.setDefaultButton(b);
        }
    }
    // When no buttons are requested, an Ok button is added so the box can still be dismissed.
    if (buttons == platform::NoButton)
        box.addButton(QMessageBox::Ok);
    // exec returns the StandardButton that was clicked, and the loop below maps it back to the
    // program's flag.
    const int escolhido = box.exec();
    for (const auto &[nosso, qt] : kBotoes) {
        if (escolhido == qt)
            return nosso;
    }
    // Closed with the window's close button: the box's escape answer.
    if (buttons & platform::Cancel)
        return platform::Cancel;
    if (buttons & platform::No)
        return platform::No;
    return platform::Ok;
}

// value is both the initial text and the result. Cancel leaves the caller's value untouched.
bool WidgetDialogs::inputBox(const QString &caption, const QString &prompt, QString &value, bool password)
{
    bool ok = false;
    const QString texto =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                              password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = texto;
    return ok;
}
