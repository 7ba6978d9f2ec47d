#pragma once

#include "Platform/Widgets/MessageBoxes.h"

#include <QStringList>

#include <vector>

namespace Lumora::Testing {

/// While it lives, message boxes are recorded and answered instead of shown. Without one, a box fails the test.
class TMessageBoxRecorder {
public:
    std::vector<TMessageBox> Shown;
    TModalResult Answer;

    explicit TMessageBoxRecorder(TModalResult answer = mrOk);
    ~TMessageBoxRecorder();

    QStringList Texts() const;

private:
    TMessageBoxHandler m_previous;
};

}  // namespace Lumora::Testing
