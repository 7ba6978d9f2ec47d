/*
 * Checks the player's timing, events, pauses, jumps, preparation and ending against a fake clock.
 * Each test builds a small tree of probes, begins the show, lets time pass with Run and compares
 * the times that the probes noted with those that follow from the tree. Run makes a pass every 100
 * ms unless told otherwise, which is why many expected times lie 100 ms after an object's start or
 * end. The fixture's show quits at its end, so Exiting tells that it is over.
 */
#include "Chore/Document/EventActions.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/PlayerProperties.h"
#include "Tests/Chore/Player/Probe.h"

namespace Lumora::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes the show time of each run, so that a test can check both when an event fired and how
// often.
class TCountingAction : public TSlideShowObjectEventAction {
public:
    std::vector<int> RunAt;

    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject&, TSlideShowObjectEvent&) override
    {
        RunAt.push_back(player.GetSlideShowTime());
    }
};

/// Brings a child that outlasts it, as a picture brings its sound.
class TComposite : public TProbe, public IComposite {
public:
    // The list stays owned by this object and lives until DeInitPlayer drops it. The child copies
    // start time and duration from its parent, so both must be set before this call.
    TSlideShowObjectList* CreateChildren() override
    {
        m_children = std::make_unique<TSlideShowObjectList>(this);
        AddProbe(*m_children, GetDuration() + 500).SetStartTime(GetStartTime());
        return m_children.get();
    }

    void DeInitPlayer() override { m_children.reset(); }

private:
    std::unique_ptr<TSlideShowObjectList> m_children;
};

// With IMerge the group is played as one object: the probes inside it get no calls of their own.
class TCollage : public TCollectionSlideShowObject, public IMerge {};

struct Player : testing::Test {
    TSlideShow Show;
    TSlideShowObjectList& Top = Show.Objects;
    TTestPlayer Subject;

    Player() { Show.SlideShowProperties.SlideShowEnd = sseQuit; }

    void BeginThree()
    {
        for (int i = 0; i < 3; ++i)
            AddProbe(Top);
        Subject.Begin(Show);
    }

    // Reads the running clock, not the instant that a pass is fixed to, so it includes time spent
    // within the pass.
    int Time() { return Subject.GetRealTimeSlideShowTime(); }
};

// The start times follow from the tree. The first probe takes 0 to 2000, the parallel group starts
// at 2000 and ends with its late probe at 2000 + 1500 + 1000 = 4500, the collage adds 500, and the
// last probe runs from 5000 to 6000. The disabled and the empty group take no time.
TEST_F(Player, PlaysTheTreeOnTime)
{
    TProbe& first = AddProbe(Top, 2000);
    TProbe& disabled = AddProbe(AddGroup(Top, false));
    auto& parallel = AddGroup<TParallelSlideShowObject>(Top);
    TProbe& late = AddProbe(parallel, 1000, 1500);
    auto& chapter = AddGroup(parallel);
    AddProbe(chapter, 300);
    TProbe& second = AddProbe(AddGroup(chapter), 300);
    AddGroup(Top);
    auto& collage = Top.AddNew<TCollage>();
    collage.SetDuration(500);
    TProbe& merged = AddProbe(collage.CreateCollection());
    TProbe& last = AddProbe(AddGroup(AddGroup(Top)), 1000);
    // Cleared after building the tree, so that the check at the end sees only changes made by
    // playing.
    Show.SetModified(false);

    Subject.Begin(Show);
    Subject.Run(6001, 1);
    // An object that has become due joins in with the next pass.
    for (const auto& [probe, start] : {std::pair{&late, 3500}, {&second, 2300}, {&last, 5000}}) {
        // With a pass for each millisecond, the late probe is played from 3501 to 4500, which
        // makes 1000 entries for a duration of 1000.
        ASSERT_THAT(probe->PlayedAt, testing::SizeIs(probe->GetDuration()));
        EXPECT_EQ(probe->PlayedAt.front(), start + 1);
    }
    EXPECT_EQ(first.PlayedAt.front(), 0);
    // The end itself still gets a normal call; the closing one comes a pass later, at 2001.
    EXPECT_EQ(first.PlayedAt.back(), 2000);
    EXPECT_EQ(first.FinishedAt, 2001);
    EXPECT_THAT(disabled.PlayedAt, IsEmpty());
    EXPECT_THAT(merged.PlayedAt, IsEmpty());
    // At 6001 the last probe has only just finished. It takes one more pass to find the show over.
    EXPECT_FALSE(Subject.Exiting());
    Subject.Pass();
    EXPECT_TRUE(Subject.Exiting());
    EXPECT_FALSE(Show.Modified());
}

TEST_F(Player, ObjectsOfOnePassSeeOneShowTime)
{
    // Drawing takes its time, but the frame stands for one instant.
    struct TSlowProbe : TProbe {
        TFakeClock* Clock = nullptr;

        int Play(TCustomSlideShowPlayer& player, bool last) override
        {
            // The clock moves on before the time is read, so a player that asked the clock for
            // each object would give three different times.
            Clock->Advance(30);
            return TProbe::Play(player, last);
        }
    };
    auto& parallel = AddGroup<TParallelSlideShowObject>(Top);
    std::vector<TSlowProbe*> probes;
    for (int i = 0; i < 3; ++i) {
        probes.push_back(&parallel.AddNew<TSlowProbe>());
        probes.back()->Clock = &Subject.Clock;
        probes.back()->SetDuration(5000);
    }
    Subject.Begin(Show);
    Subject.Run(1000);
    for (const TSlowProbe* probe : probes)
        EXPECT_EQ(probe->PlayedAt.back(), probes.front()->PlayedAt.back());
    // The three probes take 30 ms each, so the clock is 90 ms past the instant of the last pass.
    EXPECT_EQ(Time(), probes.front()->PlayedAt.back() + 90);
}

TEST_F(Player, StartsAtTheFirstObjectThatPlays)
{
    AddProbe(Top);
    TProbe& stale = AddProbe(AddGroup(Top, false));
    // A start time left on a disabled object must not be taken for a place in the show.
    stale.SetStartTime(77);
    auto& chapter = AddGroup(Top);
    AddProbe(chapter, 1000);
    TProbe& next = AddProbe(chapter, 1000);
    TProbe& after = AddProbe(Top);

    // The disabled object cannot be played, so the show starts at the next one that can, in the
    // chapter at 5000.
    Subject.Begin(Show, &stale);
    EXPECT_EQ(Time(), 5000);
    Subject.DeinitSlideShow();
    Subject.Begin(Show, &next);
    Subject.Run(1200);
    EXPECT_EQ(next.PlayedAt.front(), 6000);
    // Starting inside a chapter must not cut off what follows it: 6000 + 1200 is 7200, within the
    // probe that starts at 7000.
    EXPECT_THAT(after.PlayedAt, Contains(7200));
}

TEST_F(Player, FiresEachEventOnce)
{
    AddProbe(Top, 10000);
    auto& events = AddProbe(Top).CreateUsedEvents();
    // Hands out a pointer into the action, which stays valid as long as the event keeps its
    // actions.
    const auto count = [](TSlideShowObjectEvent& event) {
        return &event.CreateActions().AddNew<TCountingAction>().RunAt;
    };
    auto& timer = events.AddNew<TSlideShowObjectEventTimer>();
    timer.Delay = 2000;
    const auto* timed = count(timer);
    const auto* started = count(events.AddNew<TSlideShowObjectEventObjectStarted>());
    const auto* finished = count(events.AddNew<TSlideShowObjectEventObjectFinished>());
    const auto* posted = count(events.AddNew<TSlideShowObjectEvent>());

    Subject.Begin(Show);
    Subject.Run(13000);
    // Posted at 13000 while the object is on, and answered in the next pass, at 13100.
    Subject.PlayerEvents.AddNew<TSlideShowObjectEvent>();
    Subject.Run(3000);
    EXPECT_THAT(*started, ElementsAre(10100));
    // The delay counts from the object's start time, 10000, and not from its first pass at 10100.
    EXPECT_THAT(*timed, ElementsAre(12000));
    EXPECT_THAT(*posted, ElementsAre(13100));
    EXPECT_THAT(*finished, ElementsAre(15100));
}

TEST_F(Player, PauseStopsTheShowButNotTheMusic)
{
    int changes = 0;
    Subject.OnPauseChanged = [&](TObject*) { ++changes; };
    BeginThree();
    Subject.Run(1000);
    Subject.SetPaused(true);
    // Pausing twice is no second change, so only one pause and one resumption are counted.
    Subject.SetPaused(true);
    Subject.Run(10000);
    Subject.SetPaused(false);
    Subject.Run(100);
    EXPECT_EQ(Time(), 1100);
    // Music time includes the pause: 1000 + 10000 + 100.
    EXPECT_EQ(Subject.GetMusicTime(), 11100);
    EXPECT_EQ(changes, 2);
    // The handler refers to a local variable, while the player lives on until the fixture is
    // destroyed.
    Subject.OnPauseChanged = nullptr;
}

TEST_F(Player, JumpsWhilePlaying)
{
    BeginThree();
    Subject.Run(6000);
    Subject.JumpNext(false);
    EXPECT_EQ(Time(), 10000);
    // There is nothing after the third object, so this jump leaves the show where it is.
    Subject.JumpNext(false);
    Subject.Run(300);
    EXPECT_EQ(Time(), 10300);
    // The first jump leads to 5000 and not to the start of the current object, so two are enough
    // to reach 0.
    Subject.JumpPrevious();
    Subject.JumpPrevious();
    EXPECT_EQ(Time(), 0);
    EXPECT_THAT(Subject.ActiveList().Items(), ElementsAre(Top.First()));
}

TEST_F(Player, JumpsInAPausePlayOneObject)
{
    BeginThree();
    Subject.Run(6000);
    Subject.SetPaused(true);
    const auto settle = [&](int time) {
        // Passes of 777 ms do not meet the expected times, so the step has to stop at the exact
        // time by itself. The 20000 ms are far more than a step needs and show that it does not go
        // on.
        Subject.Run(20000, 777);
        EXPECT_EQ(Time(), time);
        EXPECT_TRUE(Subject.Paused() && !Subject.Stepping());
    };
    Subject.JumpNext(false);
    // The step plays the third object, from 10000, and halts 1 ms before its end at 15000.
    settle(14999);
    Subject.JumpPrevious();
    settle(9999);
    Subject.JumpTo(*Top.First(), true);
    // With true as its second argument, the jump stays at the object's start and plays no step.
    settle(0);
    Subject.JumpNext(true);
    // From the start of the first object, JumpNext(true) plays that object to its end instead of
    // going on to the second.
    settle(4999);

    Subject.JumpNext(false);
    Subject.Run(1000);
    // Resuming in the middle of a step, at 6000, turns it into normal playing: the show runs past
    // 9999 and reaches 11000.
    Subject.SetPaused(false);
    Subject.Run(5000);
    EXPECT_EQ(Time(), 11000);
}

TEST_F(Player, JumpBeyondARunningStepEndsTheStep)
{
    BeginThree();
    Subject.SetPaused(true);
    Subject.JumpNext(true);
    Subject.Run(1000);
    ASSERT_TRUE(Subject.Stepping());
    // The target lies beyond the end of the running step. The old stopping time must be dropped,
    // and the show must hold at the target's start.
    Subject.JumpTo(*Top.Last(), false);
    Subject.Run(3000);
    EXPECT_EQ(Time(), 10000);
    EXPECT_TRUE(Subject.Paused() && !Subject.Stepping());
    EXPECT_THAT(Subject.ActiveList().Items(), ElementsAre(Top.Last()));
}

TEST_F(Player, StartPausedStopsBeforeTheSecondObject)
{
    Subject.StartPaused = true;
    BeginThree();
    Subject.Run(9000);
    // The first object is played like a step and the show holds 1 ms before the second, although
    // 9000 ms have passed.
    EXPECT_EQ(Time(), 4999);
}

TEST_F(Player, JumpsPassGroupsAndComposites)
{
    AddProbe(Top);
    auto& chapter = AddGroup(Top);
    AddProbe(chapter);
    // Its start time lies between the two targets and would show up if a jump stopped at a
    // disabled object.
    AddProbe(AddGroup(chapter, false)).SetStartTime(7000);
    Top.AddNew<TComposite>().SetDuration(5000);
    Subject.Begin(Show);

    for (const int time : {5000, 10000}) {
        Subject.JumpNext(false);
        EXPECT_EQ(Time(), time);
    }
    // The composite and the child it created are both active.
    EXPECT_EQ(Subject.ActiveList().Count(), 2);
    // The child starts together with its parent, and must not become a stop of its own on the way
    // back.
    for (const int time : {5000, 0}) {
        Subject.Run(1000);
        Subject.JumpPrevious();
        EXPECT_EQ(Time(), time);
    }
}

TEST_F(Player, JumpIntoAParallelGroupLeavesItsFinishedTracksAlone)
{
    auto& parallel = AddGroup<TParallelSlideShowObject>(Top);
    TProbe& over = AddProbe(parallel, 700);
    auto& chapter = AddGroup(parallel);
    // AddGroup returns only the inner list, so the group is reached through the list's owner. The
    // offset puts the chapter's probes at 400 and 1100.
    dynamic_cast<IPlayable*>(chapter.Owner())->SetOffsetTime(400);
    AddProbe(chapter, 700);
    TProbe& target = AddProbe(chapter, 700);
    Subject.Begin(Show);
    Subject.Run(1000);
    const int finished = over.FinishedAt;
    ASSERT_GT(finished, 700);

    // The jump goes to 1100 inside the same group, where the first track, 0 to 700, is already
    // over.
    Subject.JumpNext(false);
    ASSERT_EQ(Time(), 1100);
    Subject.Run(300);
    // An unchanged time shows that the finished track was not started and ended a second time.
    EXPECT_EQ(over.FinishedAt, finished);
    EXPECT_THAT(Subject.ActiveList().Items(), Contains(&target));
    EXPECT_THAT(Subject.ActiveList().Items(), testing::Not(Contains(&over)));
}

TEST_F(Player, WayBackLeadsPastParallelGroupsAndObjectsThatFail)
{
    AddProbe(Top);
    for (int i = 0; i < 2; ++i) {
        TProbe& broken = AddProbe(Top);
        broken.Steps = {10};
        broken.Fails = true;
    }
    auto& parallel = AddGroup<TParallelSlideShowObject>(Top);
    AddProbe(parallel);
    AddProbe(parallel);
    Subject.Begin(Show);
    Subject.Run(16000);
    // Both tracks of the group start at 15000, so the first jump from 16000 still lands there. The
    // next two lead to the broken objects, which keep their places at 10000 and 5000, and must not
    // trap the way back.
    for (const int time : {15000, 10000, 5000, 0}) {
        Subject.JumpPrevious();
        EXPECT_EQ(Time(), time);
        Subject.Run(500);
    }
}

TEST_F(Player, JumpKeepsOnlyThePreparationThatIsStillAhead)
{
    AddProbe(Top, 1000);
    TProbe& passed = AddProbe(Top, 1000);
    TProbe& target = AddProbe(Top, 1000);
    passed.Steps = target.Steps = {10};
    Subject.Begin(Show);
    Subject.JumpTo(target, false);
    // The jump skips this object, so whatever was prepared for it has to be given up.
    EXPECT_FALSE(passed.Initialized());
    // Exactly one run: preparation done before the jump is kept and not repeated.
    EXPECT_EQ(target.StepsRun, 1);
}

// An abort ends a repeating show without a question. With sseAskRepeat it asks only if
// AskAtUserStop is set, whereas reaching the end asks either way. Choosing another file makes the
// player exit, as the show itself is not to go on.
TEST_F(Player, EndsAsTheShowSays)
{
    const struct {
        TSlideShowEnd Mode;
        bool Abort;
        bool AskAtUserStop;
        TAskSlideShowEndResult Answer;
        int Questions;
        bool Exits;
    } cases[] = {{sseRepeat, false, true, asserQuit, 0, false},
                 {sseContinue, false, true, asserQuit, 0, false},
                 {sseRepeat, true, true, asserRepeat, 0, true},
                 {sseAskRepeat, true, true, asserContinue, 1, false},
                 {sseAskRepeat, true, false, asserRepeat, 0, true},
                 {sseAskRepeat, false, false, asserRepeat, 1, false},
                 {sseAskRepeatOrNew, false, true, asserChooseFilename, 1, true}};
    AddProbe(Top);
    TProbe& second = AddProbe(Top);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Show.SlideShowProperties.SlideShowEnd = c.Mode;
        Show.SlideShowProperties.AskAtUserStop = c.AskAtUserStop;
        TTestPlayer player;
        player.Answer = c.Answer;
        // Beginning at the second object, at 5000, makes a time of 0 proof that the show went back
        // to its start, and lets 5200 ms pass the end at 10000.
        player.Begin(Show, &second);
        c.Abort ? player.SlideShowEnded(true) : player.Run(5200);
        EXPECT_EQ(player.Questions, c.Questions);
        EXPECT_EQ(player.Exiting(), c.Exits);
        EXPECT_EQ(player.GetSlideShowTime() == 0, !c.Exits);
    }
}

TEST_F(Player, LooksAheadInEachBranchOfAParallelGroup)
{
    auto& parallel = AddGroup<TParallelSlideShowObject>(Top);
    TProbe& near = AddProbe(parallel, 1000, 5000);
    TProbe& far = AddProbe(parallel, 1000, 20000);
    // Keeps Begin from preparing objects that are not due yet, such as the near one at 5000.
    Subject.PlayerProperties().StartDueOnly = true;
    near.Steps = {10};
    Subject.Begin(Show);
    EXPECT_EQ(near.StepsRun, 0);
    // The far probe starts at 20000 and is taken up 10000 ms ahead, so at 9999 it must still be
    // untouched. The near one in the other branch must not hide it.
    Subject.Run(9999);
    EXPECT_EQ(far.Status(), psNone);
    Subject.Run(1);
    EXPECT_EQ(far.Status(), psFirstLoop);
}

TEST_F(Player, NegativeLookAheadCountsAsNone)
{
    TProbe& first = AddProbe(Top, 2000);
    TProbe& second = AddProbe(Top, 2000);
    Subject.PlayerProperties().LookAheadTime = -5000;
    Subject.Begin(Show);
    Subject.Run(4000);
    // Taken only when due, an object is prepared in the next pass and joins in with the one after.
    EXPECT_THAT(first.PlayedAt, testing::SizeIs(21));
    EXPECT_EQ(first.FinishedAt, 2100);
    // Played from 2200 to 4000 every 100 ms, which makes 19 calls.
    ASSERT_THAT(second.PlayedAt, testing::SizeIs(19));
    EXPECT_EQ(second.PlayedAt.front(), 2200);
}

TEST_F(Player, PreparesWithinTheBudget)
{
    struct TObjectCase {
        bool Due;
        std::vector<int> Steps;
        int StepsRun;
    };
    // A negative budget sets no limit, so both steps of 900 run. Under 300, one object gets both
    // its levels of 100, but two objects whose first levels add up to 300 get nothing, and neither
    // does a single step of 250. A budget of 0 leaves out even a step estimated at 0. Due objects
    // are finished whatever the budget, three steps of 900 included. In the last case the other
    // object gets its first level along with the due one, but not its second.
    const struct {
        int Budget;
        std::vector<TObjectCase> Objects;
    } cases[] = {{-1, {{false, {900, 900}, 2}}},
                 {300, {{false, {100}, 0}, {false, {200}, 0}}},
                 {300, {{false, {100, 100}, 2}}},
                 {300, {{false, {250}, 0}}},
                 {0, {{false, {0}, 0}}},
                 {0, {{false, {10}, 0}, {true, {900, 900, 900}, 3}}},
                 {300, {{true, {10, 10}, 2}, {false, {10, 10}, 1}}}};
    for (const auto& c : cases) {
        Top.Clear();
        for (const TObjectCase& object : c.Objects) {
            TProbe& probe = AddProbe(Top);
            // The show has not begun and stands at 0, so a start time of 0 is due and 1000 is not.
            probe.SetStartTime(object.Due ? 0 : 1000);
            probe.Steps = object.Steps;
        }
        TSlideShowObjectRefList list(Top.Items());
        Subject.DoInitializingSlideShowObjects(list, c.Budget);
        for (int i = 0; const TObjectCase& object : c.Objects) {
            // The cast holds because the loop above adds nothing but probes, in the order of the
            // cases.
            const auto* probe = static_cast<TProbe*>(Top.GetItem(i++));
            EXPECT_EQ(probe->StepsRun, object.StepsRun) << "case " << &c - cases;
            EXPECT_TRUE(!object.Due || probe->Initialized());
        }
    }
}

TEST_F(Player, GoesOnWithoutAnObjectThatFails)
{
    TProbe& broken = AddProbe(Top, 1000);
    broken.Steps = {10, 10};
    broken.Fails = true;
    TProbe& sound = AddProbe(Top, 1000);
    Subject.Begin(Show);
    Subject.Run(2200);
    // After the first level fails, the second is not tried.
    EXPECT_EQ(broken.StepsRun, 1);
    EXPECT_THAT(broken.PlayedAt, IsEmpty());
    // The broken object keeps its place in time: the next one still runs from 1000 to 2000 and
    // gets its closing call at 2100.
    EXPECT_EQ(sound.FinishedAt, 2100);
    EXPECT_TRUE(Subject.Exiting());
}

TEST_F(Player, PauseActionHoldsTheShow)
{
    AddProbe(Top, 1000);
    auto& started = AddProbe(Top).CreateUsedEvents().AddNew<TSlideShowObjectEventObjectStarted>();
    started.CreateActions().AddNew<TPausePlayerAction>();
    Subject.Begin(Show);
    Subject.Run(9000);
    // The object is due at 1000 but joins in at 1100, where its start event pauses the show for
    // the rest of the run.
    EXPECT_EQ(Time(), 1100);
}

}  // namespace
}  // namespace Lumora::Testing
