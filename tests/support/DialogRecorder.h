#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// Stands in for the program's message boxes during a test: records every box
// and answers from a script, so no test ever blocks on a dialog. Installs
// itself as the dialog provider for its lifetime.
class DialogRecorder : public platform::DialogProvider
{
public:
    struct Box
    {
        platform::DialogKind kind;
        QString caption;
        QString text;
        int buttons;
        int defaultButton;
    };

    DialogRecorder();
    ~DialogRecorder() override;

    // Answers for the next boxes, in order; when the script runs out a box
    // is answered with its default button (or its first one).
    void answer(int button) { m_answers << button; }
    // Answers for the next input boxes (text, or cancel with a null string).
    void answerInput(const QString &text) { m_inputs << text; }

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList inputPrompts() const { return m_prompts; }
    void clear()
    {
        m_boxes.clear();
        m_prompts.clear();
    }

    int messageBox(platform::DialogKind kind, const QString &caption, const QString &text, int buttons,
                   int defaultButton) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value, bool password) override;

private:
    platform::DialogProvider *m_previous;
    QList<Box> m_boxes;
    QList<int> m_answers;
    QStringList m_inputs;
    QStringList m_prompts;
};

} // namespace testsupport
