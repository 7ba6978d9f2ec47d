#pragma once

#include "Chore/Document/SlideShow.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/RealTimeSlideShowPlayer.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

/// The real-time player on a clock that the test moves: pass by pass without a window, or by a script with one.
class TTestPlayer : public TRealTimeSlideShowPlayer {
    LUMORA_CLASS(TTestPlayer, TRealTimeSlideShowPlayer)
public:
    TFakeClock Clock;
    /// Called in place of each pass of Play().
    std::function<void()> Script;
    TAskSlideShowEndResult Answer = asserQuit;
    int Questions = 0;

    using Inherited::DeinitSlideShow;
    using Inherited::DoInitializingSlideShowObjects;

    const TClass* PlayerWindowClass() const override { return TPlayerWindowForm::Class(); }

    /// Prepares the show and plays its first frame.
    void Begin(TSlideShow& show, TSlideShowObject* startObject = nullptr)
    {
        SetSlideShow(show, false);
        InitSlideShow(false, startObject);
        StartSlideShow(StartTime());
        Pass();
        Pass();
    }

    void Pass() { Inherited::MessageLoop(nullptr); }

    /// Lets time go by, with a pass after every step.
    void Run(int milliseconds, int step = 100)
    {
        for (; milliseconds > 0; milliseconds -= step) {
            Clock.Advance(std::min(step, milliseconds));
            Pass();
        }
    }

protected:
    void MessageLoop(TObject*) override { Script(); }

    TAskSlideShowEndResult AskSlideShowEnd(TAskSlideShowEndResults) override
    {
        ++Questions;
        return Answer;
    }
};

}  // namespace Lumora::Testing
