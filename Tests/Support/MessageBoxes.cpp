/*
 * Swaps the message box handler for one that stores each box and returns Answer, then puts the
 * former handler back, so nested recorders must end in reverse order.
 */
#include "Tests/Support/MessageBoxes.h"

namespace Lumora::Testing {

TMessageBoxRecorder::TMessageBoxRecorder(TModalResult answer) : Answer(answer)
{
    m_previous = SetMessageBoxHandler([this](const TMessageBox& box) {
        Shown.push_back(box);
        return Answer;
    });
}

TMessageBoxRecorder::~TMessageBoxRecorder()
{
    SetMessageBoxHandler(std::move(m_previous));
}

QStringList TMessageBoxRecorder::Texts() const
{
    QStringList texts;
    for (const TMessageBox& box : Shown)
        texts << box.Text;
    return texts;
}

}  // namespace Lumora::Testing
