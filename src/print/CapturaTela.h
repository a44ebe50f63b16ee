#pragma once

// Pictures of the screen: taken, put on the clipboard or written to a file,
// and the new message with the picture attached.

#include <QString>

#include <functional>

class QWidget;

// Copies the screen rectangle from (left, top) to (right, bottom) into a
// picture; left = -1 takes the whole screen. With a file name the picture is
// written as JPEG when the name in upper case contains "JPG" and as a bitmap
// otherwise, through a temporary file renamed into place: a picture that
// cannot be written throws std::runtime_error with the reason and leaves no
// file. Without a file name it goes to the clipboard. Where the desktop does
// not let programs read the screen, janela (when given) is drawn instead.
void CapturaTela(int left, int top, int right, int bottom, const QString &fileName = {},
                 QWidget *janela = nullptr);

// A new message in the desktop's mail composer with the attachment; when no
// composer can be started, the message that says so and nothing else.
void EmailOutlook(const QString &address, const QString &subject, const QString &body,
                  const QString &attachment);

// The save dialog of "Salvar imagem...": the name chosen, or empty on
// Cancel. Tests put a scripted answer in its place.
std::function<QString(QWidget *pai, const QString &proposta)> &DialogoSalvarImagem();
