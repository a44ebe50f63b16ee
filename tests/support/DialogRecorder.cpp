/*
 * Replaces the program's dialog provider for the recorder's lifetime, recording each box and
 * prompt and answering them from scripted queues instead of showing anything.
 */
#include "DialogRecorder.h"

namespace testsupport {

// The provider active at construction is kept and put back by the destructor, so nested recorders
// unwind in reverse order.
DialogRecorder::DialogRecorder() : m_previous(platform::dialogProvider())
{
    platform::setDialogProvider(this);
}

DialogRecorder::~DialogRecorder()
{
    platform::setDialogProvider(m_previous);
}

int DialogRecorder::messageBox(platform::DialogKind kind, const QString &caption, const QString &text,
                               int buttons, int defaultButton)
{
    m_boxes << Box{kind, caption, text, buttons, defaultButton};
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With no scripted answer, an offered default wins; otherwise the first offered of Ok, Yes,
    // Retry, Ignore, Abort, No, Cancel, so Yes|No with no default answers Yes.
    if (defaultButton & buttons)
        return defaultButton;
    for (int b : {platform::Ok, platform::Yes, platform::Retry, platform::Ignore, platform::Abort,
                  platform::No, platform::Cancel}) {
        if (buttons & b)
            return b;
    }
    return platform::Ok;
}

bool DialogRecorder::inputBox(const QString &caption, const QString &prompt, QString &value, bool password)
{
    Q_UNUSED(password);
    m_prompts << caption + QStringLiteral(": ") + prompt;
    if (m_inputs.isEmpty())
        return false;
    const QString next = m_inputs.takeFirst();
    // A null string scripts a cancel; an empty non-null one is accepted and sets value to empty.
    if (next.isNull())
        return false;
    value = next;
    return true;
}

} // namespace testsupport
