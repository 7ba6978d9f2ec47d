/*
 * Tests how property frames group edits into undo steps, which changes make them refresh, and how
 * a transition's duration passes between its edit field and the plugin. Documents and frames are
 * built directly, with no editor around them.
 */
#include "GUI/Controls/PropertyFrames.h"

#include "Chore/Document/SlideShow.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Transitions/WipeTransitions.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QTest>

namespace Lumora::Testing {
namespace {

class TCountingFrame : public TSlideShowObjectPropertyFrame {
public:
    int Refreshes = 0;

    void UpdateFrame() override { ++Refreshes; }
};

TEST(PropertyFrames, NestedEditsAreOneUndoStepAndOnlyOthersRefresh)
{
    TSlideShow show;
    AddObjects(show.Objects, "A");
    TCountingFrame frame;
    frame.SlideShow = &show;
    frame.SlideShowObjects = &show.Objects;
    // An EndUpdate without a BeginUpdate must not upset the nesting count for the pair below.
    frame.EndUpdate();
    frame.BeginUpdate("außen");
    frame.BeginUpdate("innen");
    EXPECT_EQ(show.UndoList.Steps().size(), 1u);
    EXPECT_EQ(show.UndoList.UndoStepCaption(), "außen");

    // Of three notices one refreshes: the first comes from the frame itself, the second concerns
    // just the duration.
    frame.DoOnSlideShowModified(&show, {.Sender = &frame, .More = {uimContentChanged}});
    frame.DoOnSlideShowModified(&show, {.More = {uimDurationChanged}});
    frame.DoOnSlideShowModified(&show, {.More = {uimContentChanged}});
    EXPECT_EQ(frame.Refreshes, 1);
}

TEST(PropertyFrames, DurationIsEditedInSeconds)
{
    TAlphablendingTransitionPlugin fade;
    const auto frame = fade.GetPropertyFrameClass()->Create<TTransitionPropertyFrame>();
    // No transition is set yet, so this change has nowhere to go and must do no harm.
    frame->DurationEdit->SetValue(5);
    frame->SetTransition(&fade);
    fade.Duration = 20;
    int changes = 0;
    frame->DurationEdit->OnChange = [&, change = frame->DurationEdit->OnChange](TObject* sender) {
        ++changes;
        change(sender);
    };
    frame->UpdateFrame();
    EXPECT_NEAR(double(frame->DurationEdit->Value()), 0.02, 1e-9);
    EXPECT_EQ(changes, 0) << "showing the duration writes nothing back";

    // Values are rounded to whole milliseconds: 2.01 has no exact binary form, so cutting off
    // could give 2009; 123.4 becomes 123.
    for (const auto& [seconds, stored] : {std::pair{2.01, 2010}, {0.1234, 123}}) {
        frame->DurationEdit->SetValue(seconds);
        EXPECT_EQ(fade.Duration, stored);
    }
    EXPECT_EQ(changes, 2);

    frame->DurationEdit->selectAll();
    QTest::keyClicks(frame->DurationEdit, "20000");
    QTest::keyClick(frame->DurationEdit, Qt::Key_Return);
    EXPECT_EQ(fade.Duration, 9'999'000) << "too much is cut down without an error";
}

}  // namespace
}  // namespace Lumora::Testing
