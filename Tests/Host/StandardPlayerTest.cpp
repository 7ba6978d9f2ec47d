/*
 * Runs the player inside the test process on a fake clock, with probes in place of pictures that
 * record when they were prepared, played and finished. A timer in the player's own event loop
 * moves the clock on by 100 ms, but only once the player has caught up, so the recorded times do
 * not depend on the machine's speed. Tests set up the show and settings first, then call Play,
 * which returns when the show is over, and act or look in its callback. The last test is separate
 * and concerns how a show is made from paths.
 */
#include "Host/StandardPlayer.h"

#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowObjectEvents.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "Chore/Player/PlayerProperties.h"
#include "Host/Documents.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Tests/Chore/Player/Probe.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/MessageBoxes.h"

#include <QTest>
#include <QTimer>

namespace Lumora::Testing {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;

// Subject is declared last and so destroyed first, while the show and the clock still exist.
struct StandardPlayer : testing::Test {
    TSlideShow Show;
    TStandardSlideShowPlayerProperties Settings;
    TFakeClock Clock;
    TStandardSlideShowPlayer Subject;

    // Without a logo only the probes are played, and quitting at the end lets Play return without
    // a question.
    StandardPlayer()
    {
        Show.LogoProperties.LogoEnabled = false;
        Show.SlideShowProperties.SlideShowEnd = sseQuit;
    }

    /// A tenth of a second goes by whenever the player has drawn all there is to draw and waits for events.
    void Play(const std::function<void()>& atEachTick = [] {})
    {
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            // Holds time back while an object has yet to start or is past its end. A probe from 0
            // to 900 does not at 900, since 900 < 900 is false, but does at 1000 until the player
            // has let it go. The cast is unchecked, so the show may hold only probes.
            const auto waitsForItsFrame = [&](const TSlideShowObject* object) {
                const auto* probe = static_cast<const TProbe*>(object);
                return probe->Status() != psRunning
                       || probe->GetStartTime() + probe->GetDuration() < Subject.GetSlideShowTime();
            };
            const auto& active = Subject.ActiveList();
            // Unequal times mean that the player has not yet dealt with the last advance; another
            // one now would make it skip a moment.
            if (Subject.GetSlideShowTime() != Subject.GetRealTimeSlideShowTime() || active.Empty()
                || std::ranges::any_of(active, waitsForItsFrame))
                return;
            // The callback comes before the advance, so it sees the moment just dealt with,
            // beginning with 0.
            atEachTick();
            Clock.Advance(100);
        });
        ticks.start(1);
        // Settings are handed over only here, so a test can still change them before calling Play.
        Subject.SetPlayerProperties(Settings);
        Subject.Play(Show, false);
    }
};

TEST_F(StandardPlayer, DrawsAStillPictureRarelyAndPreparesTheNextMeanwhile)
{
    Settings.StartDueOnly = true;
    const TProbe& first = AddProbe(Show.Objects, 900);
    TProbe& second = AddProbe(Show.Objects, 900);
    second.Steps = {60'000, 60'000};
    // The second object must be ready at the very first tick, though its turn comes only at 900.
    Play([&] { EXPECT_TRUE(second.Initialized()); });
    EXPECT_THAT(first.PlayedAt, Each(AnyOf(0, 900)));
    EXPECT_THAT(second.PlayedAt, Each(AnyOf(900, 1000, 1800)));
    // Each also holds for an empty list, so this makes sure that the second object was played at
    // all.
    EXPECT_THAT(second.PlayedAt, testing::Contains(900));
}

TEST_F(StandardPlayer, RestsUntilSomethingIsDue)
{
    // The timer at 20'000 comes long before the object's end at 60'000 and so decides how long the
    // player may rest: 20'000 at time 0, 19'900 at 100 and 19'800 at 200.
    TProbe& still = AddProbe(Show.Objects, 60'000);
    auto& timer = still.CreateUsedEvents().AddNew<TSlideShowObjectEventTimer>();
    timer.Delay = 20'000;
    AddProbe(Show.Objects, 60'000);
    using std::chrono::milliseconds;
    std::vector<std::optional<milliseconds>> rests;
    bool ended = false;
    Play([&] {
        // Ticks may still come between the end and the player's leaving its loop.
        if (ended)
            return;
        rests.push_back(Subject.RestLength());
        if (Subject.GetSlideShowTime() == 100) {
            // A fade is stepped at short intervals.
            Subject.HighPriorityEvents.Add(
                std::make_unique<TFadeBackgroundMusicHighPriorityEvent>(Subject, 5000, 0, nullptr, sfmMusic));
            rests.push_back(Subject.RestLength());
            // The fade is removed again so that the next tick measures the timer alone.
            Subject.HighPriorityEvents.Clear();
        } else if (Subject.GetSlideShowTime() == 200) {
            Subject.SetPaused(true);
            rests.push_back(Subject.RestLength());
            ended = true;
            Subject.SlideShowEnded(true);
        }
    });
    // The timer, then the fade; paused, only the viewer wakes it.
    EXPECT_THAT(rests, ElementsAre(milliseconds(20'000), milliseconds(19'900), milliseconds(15), milliseconds(19'800),
                                   std::nullopt));
}

TEST_F(StandardPlayer, RestsWhilePausedThoughTheNextObjectWaitsToBePrepared)
{
    Settings.LookAheadTime = 60'000;
    AddProbe(Show.Objects, 60'000);
    TProbe& second = AddProbe(Show.Objects, 60'000);
    TProbe& third = AddProbe(Show.Objects, 60'000);
    third.Steps = {100};
    std::vector<std::optional<std::chrono::milliseconds>> rests;
    Play([&] {
        // A jump while the show stands still takes the object after the target, which only a running show
        // prepares; a pass while paused leaves it as the jump did.
        Subject.SetPaused(true);
        Subject.JumpTo(second, false);
        // Being in the list means that the object was taken for preparing, not that it has been
        // prepared.
        EXPECT_GE(Subject.InitializingList().IndexOf(&third), 0);
        EXPECT_FALSE(third.Initialized());
        rests.push_back(Subject.RestLength());
        Subject.SlideShowEnded(true);
    });
    EXPECT_THAT(rests, ElementsAre(std::nullopt));
}

TEST_F(StandardPlayer, PreparesOnlySoFarAheadInARapidShow)
{
    for (int i = 0; i < 50; ++i)
        AddProbe(Show.Objects, 100).Steps = {1};
    // Fifty objects of 100 ms come first, so this one is not due before 5000. The show is ended at
    // the first tick, by which time the player must not have prepared that far.
    const TProbe& last = AddProbe(Show.Objects, 100);
    Play([&] {
        EXPECT_FALSE(last.Initialized());
        Subject.SlideShowEnded(true);
    });
}

TEST_F(StandardPlayer, IgnoresTheControlsThatTheShowForbids)
{
    AddProbe(Show.Objects, 300);
    const TProbe& second = AddProbe(Show.Objects, 300);
    Settings.AllowControls = {};
    Play([&] {
        const int time = Subject.GetSlideShowTime();
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}) {
            QTest::keyClick(Subject.PlayerWindow(), key);
            // The clock stands still during the callback, so a different time can only come from a
            // key. The check follows each key, since a later one could undo the effect of an
            // earlier one. Ending the show early then spoils the finishing time expected below.
            if (Subject.Paused() || Subject.GetSlideShowTime() != time)
                Subject.SlideShowEnded(true);
        }
    });
    // The two objects last until 600. At exactly 600 the second is still within its time, so it is
    // finished at the next tick, 700.
    EXPECT_EQ(second.FinishedAt, 700);
}

TEST_F(StandardPlayer, AsksWhetherToRepeat)
{
    const TProbe& probe = AddProbe(Show.Objects, 150);
    Show.SlideShowProperties.SlideShowEnd = sseAskRepeat;
    TMessageBoxRecorder boxes(mrYes);
    // The first question is answered with yes. By the first tick of the repetition one box has
    // been shown, so the answer becomes no and the second question ends the show.
    Play([&] { boxes.Answer = boxes.Shown.empty() ? mrYes : mrNo; });
    EXPECT_EQ(boxes.Shown.size(), 2u);
    EXPECT_THAT(probe.PlayedAt, ElementsAre(0, 0));
}

TEST(Documents, FolderGivesItsPicturesByName)
{
    const TRegistration registration{TPicSlideShowObject::Class()};
    SupportedFileFormats::BuildSlideShowObjectFormats();
    const TTempFolder folder;
    for (const char* name : {"b10.jpg", "B9.PNG", "a.txt", "c/d.jpg", ".e.jpg"})
        folder.Write(name);

    // The file named first stays first, followed by the folder's pictures with 9 before 10 and
    // without regard to case. The text file and the hidden picture are left out, and "c/d.jpg"
    // comes only once because subfolders are not searched.
    const auto show = Documents::FromPaths({folder.Path("c/d.jpg"), folder.Path()});
    QStringList names;
    for (const TSlideShowObject* object : show->Objects)
        names << dynamic_cast<const IFilename&>(*object).GetFilename().mid(folder.Path().size());
    EXPECT_THAT(names, ElementsAre("c/d.jpg", "B9.PNG", "b10.jpg"));
}

}  // namespace
}  // namespace Lumora::Testing
