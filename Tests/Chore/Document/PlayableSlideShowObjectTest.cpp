/*
 * Follows playable objects through preparation, playing, events and grouping. Preparation works
 * off a list of steps level by level, playing goes through a fake player, and events carry actions
 * that are stored as nested sub-chunks. Actions that launch something end in a fake launcher,
 * which notes the programs started and the addresses opened. The group tests build shows from
 * outlines in which round brackets hold children that play one after another and square brackets
 * children that play side by side.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/EventActions.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Platform/Graphics/Bitmap.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/FakePlayer.h"
#include "Tests/Support/Testing.h"

#include <QFile>

namespace Lumora::Testing {
namespace {

using testing::ElementsAre;
using TStep = TSlideShowObjectInitialization;

// A playable object with steps on levels 1 and 3, added out of order, and none on level 2. A step
// is given as id, duration and level. Done notes the ids in the order in which they are run.
class TStaged : public TPlayableSlideShowObject {
public:
    std::vector<int> Done;
    // No step has the id -1, so nothing fails until a test picks one.
    int FailingID = -1;

    int MaxInitializationLevel() const override { return 3; }

    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override
    {
        TPlayableSlideShowObject::FillInitializationList(player, level);
        for (const TStep& step : {TStep{30, 10, 3}, TStep{12, 300, 1}, TStep{11, 50, 1}}) {
            // The caller decides which levels it wants. Adding steps without asking would bring 11
            // and 12 back when just the remaining levels are filled in.
            if (WantsSteps(level, step.Level))
                InitializationList()->Add(step);
        }
    }

    bool Initialize(TCustomSlideShowPlayer&, int id) override
    {
        Done.push_back(id);
        return id != FailingID;
    }
};

// The cast to a reference throws std::bad_cast if the named object is not playable, so a wrong
// outline ends the test at once.
IPlayable& Playable(const TSlideShow& show, const QString& name)
{
    return dynamic_cast<IPlayable&>(Named(show.Objects, name));
}

// WriteSubChunk() fills in the size, so nested records need none worked out by hand. The class
// name goes through the stream as a block, while the record is written to the memory underneath
// just as it is.
QByteArray SubChunk(const QByteArray& className, const QByteArray& record)
{
    TMemoryStream memory;
    TQBFStream stream(memory, ssSimpleStream);
    stream.WriteSubChunk([&] {
        stream.WriteBlock(className);
        memory.WriteBytes(record);
    });
    return memory.Data();
}

// What an untouched playable object stores ahead of the number of its events.
const QByteArray BeforeEvents = Hex("01 FFFFFFFF FFFFFFFF 00000000 00000000");
const QByteArray Started = "TSlideShowObjectEventObjectStarted";

TEST(Preparation, RunsLevelByLevelAndShortStepsFirst)
{
    TFakePlayer player;
    TStaged object;
    EXPECT_FALSE(object.NextInitializationLevel());
    object.InitializeAll(player);
    // Level 1 comes first, its step of 50 before the one of 300. Step 30 has to wait for level 3
    // although it is the shortest of all.
    EXPECT_THAT(object.Done, ElementsAre(11, 12, 30));
    EXPECT_TRUE(object.Initialized());
    EXPECT_TRUE(object.NextInitializationLevel());

    object.DeInit();
    object.FailingID = 11;
    object.InitializeAll(player);
    EXPECT_FALSE(object.Initialized());
    // The failed step 11 has left the list, while 12 is still waiting in it.
    EXPECT_EQ(object.InitializationList()->First()->ID, 12);

    object.FillInitializationList(player, TSlideShowObjectInitializationList::RemainingLevels);
    object.InitializationList()->DeleteID(12);
    // Filling in the remaining levels added just step 30, so with 12 deleted its duration of 10 is
    // the whole sum.
    EXPECT_EQ(object.InitializationList()->CompleteDuration(), 10);

    TPlayableSlideShowObject plain;
    // Building the list is enough for an object that has no steps: nothing is left to do, so it
    // counts as initialized.
    plain.BuildInitializationList(player, 0);
    EXPECT_TRUE(plain.Initialized());
}

TEST(Playable, PlayingSignalsNothingAndDeInitRewinds)
{
    TSlideShow show;
    TFakePlayer player(&show);
    auto& object = show.Objects.AddNew<TDummySlideShowObject>();
    auto& timer = object.CreateUsedEvents().AddNew<TSlideShowObjectEventTimer>();
    EXPECT_EQ(object.CheckEvent(TSlideShowObjectEventTimer::Class()), &timer);
    // The lookup goes by the exact class, so asking for the base class does not find the timer.
    EXPECT_EQ(object.CheckEvent(TSlideShowObjectEvent::Class()), nullptr);

    show.SlideShowProperties.DefaultDuration = 7000;
    object.SetStartTime(100);
    object.BeforeInitialization();
    EXPECT_EQ(object.Status(), psFirstLoop);
    // The object has no duration of its own yet, so the show's default applies. An object outside
    // a show has no such default and lasts 0, as the last check tells.
    EXPECT_EQ(object.Play(player, false), 7000);
    object.SetDuration(4000);
    EXPECT_EQ(object.Play(player, false), 4000);
    EXPECT_EQ(object.Status(), psRunning);
    object.Abort();
    EXPECT_TRUE(object.Ended());

    timer.Fired = true;
    object.DeInit();
    // DeInit() has to make the object and its timer ready for another run. None of the calls so
    // far may mark the show as modified, not even SetDuration().
    EXPECT_FALSE(timer.Fired || object.Ended() || show.Modified());
    EXPECT_EQ(TDummySlideShowObject().GetDuration(), 0);
}

TEST(Playable, CaptionsNameThePlaceholderAndTheGroups)
{
    TDummySlideShowObject placeholder;
    TParallelSlideShowObject parallel;
    const auto captions = [&] { return placeholder.ObjectCaption() + u'|' + parallel.ObjectCaption(); };
    EXPECT_EQ(captions(), "Dummy|Parallelobjekt");
    // The placeholder puts its text after the colon, the group its name.
    placeholder.SetText("Pause");
    parallel.SetName("Zwei");
    EXPECT_EQ(captions(), "Dummy: Pause|Parallelobjekt: Zwei");

    const auto glyph = placeholder.ObjectGlyphSmall();
    ASSERT_TRUE(glyph);
    EXPECT_TRUE(glyph->Transparent);
    EXPECT_EQ(glyph->TransparentMode(), tmAuto);
}

TEST(Events, AreExactToTheByte)
{
    TPlayableSlideShowObject object;
    auto& actions = object.CreateUsedEvents().AddNew<TSlideShowObjectEventObjectStarted>().CreateActions();
    actions.AddNew<TBeepAction>();
    auto& settings = *actions.AddNew<TExecuteProgramAction>().PropertiesAs<TExecuteProgramProperties>();
    settings.Mode = epmURL;
    settings.Target = "a";
    settings.Parameters = "b";
    object.UsedEvents()->AddNew<TSlideShowObjectEventTimer>().Delay = 3000;

    const QByteArray expected =
        BeforeEvents + Hex("02000000")
        + SubChunk(Started, Hex("02000000") + SubChunk("TBeepAction", Hex("00000000"))
                                + SubChunk("TExecuteProgramAction", Hex("01000000 02 01000000 61 01000000 62"))
                                + Hex("00000000"))
        + SubChunk("TSlideShowObjectEventTimer", Hex("00000000 00000000"));
    const auto clone = object.Clone();
    TMemoryStream memory;
    ASSERT_TRUE(clone->SaveToStream(memory));
    EXPECT_EQ(memory.Data(), expected);

    const auto delay = [](const TSlideShowObject& owner) {
        return dynamic_cast<TSlideShowObjectEventTimer&>(*dynamic_cast<const IPlayable&>(owner).UsedEvents()->Last())
            .Delay;
    };
    // A clone keeps the delay, but the record lacks it, so the loaded timer has the value -1. An
    // event stored with no actions comes back with no list at all, not with an empty one.
    EXPECT_EQ(delay(*clone), 3000);
    memory.SetPosition(0);
    ASSERT_TRUE(object.LoadFromStream(memory));
    EXPECT_EQ(delay(object), -1);
    EXPECT_EQ(object.UsedEvents()->Last()->Actions(), nullptr);

    // The source has no events, and assigning it leaves the two existing ones in place.
    object.Assign(TPlayableSlideShowObject());
    EXPECT_EQ(object.UsedEvents()->Count(), 2);
}

TEST(Events, UnknownAndWrongClassesAreSkipped)
{
    const QByteArray noSettings = SubChunk("TExecuteProgramAction", Hex("00000000"));
    // Three events are announced, but TUnknown is no known class and TBeepAction is no event, so
    // one remains. The event among that one's actions is passed over in the same way. The sizes of
    // the sub-chunks let the reader step over what it cannot use.
    const QByteArray bytes =
        BeforeEvents + Hex("03000000") + SubChunk("TUnknown", "data") + SubChunk("TBeepAction", Hex("00000000"))
        + SubChunk(Started, Hex("02000000") + SubChunk(Started, {}) + noSettings + Hex("01000000"));
    TPlayableSlideShowObject object;
    TMemoryStream memory(bytes);
    EXPECT_TRUE(object.LoadFromStream(memory));
    ASSERT_EQ(object.UsedEvents()->Count(), 1);
    TSlideShowObjectEvent& event = *object.UsedEvents()->First();
    ASSERT_EQ(event.Actions()->Count(), 1);
    EXPECT_EQ(event.Actions()->First()->Properties(), nullptr);

    const TFakeLauncher desktop;
    TFakePlayer player;
    // An action without settings has nothing to launch and must do nothing.
    object.ExecuteEvent(player, event);
    EXPECT_TRUE(desktop.Opened.isEmpty() && desktop.Started.empty());

    // A copy stores what the original stores, and takes settings again from an action that has them.
    TMemoryStream saved;
    TMemoryStream copied;
    ASSERT_TRUE(object.SaveToStream(saved) && object.Clone()->SaveToStream(copied));
    EXPECT_EQ(copied.Data(), saved.Data());
    event.Actions()->First()->Assign(TExecuteProgramAction());
    EXPECT_NE(event.Actions()->First()->Properties(), nullptr);

    // The reference event belongs to the list that this load discards, so it must not be used from
    // here on.
    memory.SetData(bytes.chopped(1));
    EXPECT_FALSE(object.LoadFromStream(memory));
    EXPECT_EQ(object.UsedEvents(), nullptr);
}

TEST(Events, FailedActionFailsTheSave)
{
    struct TUnsavableAction : TSlideShowObjectEventAction {
        bool SaveToQBFStream(TQBFStreamWinTypes&) const override { return false; }
    };
    TPlayableSlideShowObject object;
    // The action's false has to travel through its event and the object up to SaveToStream().
    object.CreateUsedEvents().AddNew<TSlideShowObjectEventTimer>().CreateActions().AddNew<TUnsavableAction>();
    TMemoryStream memory;
    EXPECT_FALSE(object.SaveToStream(memory));
}

TEST(Actions, RunInOrder)
{
    TFakePlayer player;
    TPlayableSlideShowObject object;
    TSlideShowObjectEventObjectStarted event;
    object.ExecuteEvent(player, event);
    event.CreateActions().AddNew<TPausePlayerAction>();
    object.ExecuteEvent(player, event);
    EXPECT_TRUE(player.Paused);
    event.Actions()->AddNew<TPlayPlayerAction>();
    object.ExecuteEvent(player, event);
    // The pause runs first and the play action second, so the player ends up playing. In the
    // reverse order Paused would stay true.
    EXPECT_FALSE(player.Paused);
}

TEST(Actions, LaunchBesideTheDocumentAndWithoutAShell)
{
    const TTempFolder folder;
    const QString program = folder.Write("run");
    // The execute permission is what makes run a program. The letter lacks it and goes to the
    // desktop even in program mode.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString letter = folder.Write("letter.txt");
    TSlideShow show;
    show.SetFilename(folder.Path("a.qsx"));
    auto& object = show.Objects.AddNew<TDummySlideShowObject>();

    const TFakeLauncher desktop;
    TFakePlayer player;
    TSlideShowObjectEvent event;
    TExecuteProgramAction action;
    auto& settings = *action.PropertiesAs<TExecuteProgramProperties>();
    // The quotes join a and b into one argument, and $HOME; arrives as written because no shell
    // expands or splits it.
    settings.Parameters = "\"a b\" $HOME;";
    // The expected results below follow the order of this table. Of its 19 targets one starts a
    // program, 13 go to the desktop and 5 do nothing: the one with the unknown mode 9 and four
    // that name no existing file.
    const std::pair<TExecuteProgramMode, const char*> cases[] = {
        {epmProgram, "run"},
        {epmProgram, "letter.txt"},
        {epmEMail, "anna@example.org"},
        {epmURL, "example.org"},
        {epmDocument, "run"},
        {TExecuteProgramMode(9), "run"},
        // What is neither a program nor a file goes to the desktop only as an address.
        {epmProgram, "https://example.org/a b"},
        {epmProgram, "nirgends"},
        {epmProgram, "D:\\Programme\\fehlt.exe"},
        // Blanks around an address count as little as they do for a link, and "www." begins a web address.
        {epmProgram, " http://example.org "},
        {epmProgram, "www.example.org"},
        {epmProgram, " www.example.org/a b "},
        {epmProgram, "C:\\Bilder\\a.jpg"},
        // A stored Windows path is the file that it names, when there is one.
        {epmURL, "C:\\Briefe\\LETTER.TXT"},
        {epmURL, " C:\\Briefe\\letter.txt "},
        {epmURL, "C:\\Briefe\\fehlt.txt"},
        // In a web address a backslash is a slash.
        {epmURL, "https://example.org/a\\b"},
        {epmURL, "http://example.org\\a"},
        {epmURL, " www.example.org\\a "}};
    for (const auto& [mode, target] : cases) {
        settings.Mode = mode;
        settings.Target = target;
        action.Execute(player, object, event);
    }
    EXPECT_THAT(desktop.Started, ElementsAre(Desktop::TProgramCall{program, {"a b", "$HOME;"}}));
    EXPECT_THAT(desktop.Opened,
                ElementsAre("file://" + letter, "mailto:anna@example.org", "http://example.org", "file://" + program,
                            "https://example.org/a%20b", "http://example.org", "http://www.example.org",
                            "http://www.example.org/a%20b", "file://" + letter, "file://" + letter,
                            "https://example.org/a/b", "http://example.org/a", "http://www.example.org/a"));
}

TEST(Groups, LastAsLongAsTheirEnabledChildren)
{
    TSlideShow show;
    AddObjects(show.Objects, "G(P[A B] C)");
    TSlideShowObject& b = Named(show.Objects, "B");
    b.SetDuration(3000);
    Playable(show, "B").SetOffsetTime(4000);
    // The group ends with its last child: B starts 4000 in and lasts 3000. C adds its default of
    // 5000, which makes 12000 for the show.
    EXPECT_EQ(Named(show.Objects, "P").GetDuration(), 7000);
    EXPECT_EQ(show.GetSlideshowLength(), 12000);
    b.SetDuration(MaxInt);
    // The sum stops at MaxInt, where a plain addition of the offset and of C would overflow.
    EXPECT_EQ(show.GetSlideshowLength(), MaxInt);
    b.SetEnabled(false);
    // With B disabled the group lasts as long as A, 5000, and C adds another 5000.
    EXPECT_EQ(show.GetSlideshowLength(), 10000);
    EXPECT_EQ(TParallelSlideShowObject().GetDuration(), 0);
}

TEST(Groups, ChapterInAParallelGroupStartsAtItsOffsetHoweverOftenItIsPrepared)
{
    TSlideShow show;
    AddObjects(show.Objects, "P[X G(A Y H(B C) Q[D])] K(Z)");
    Playable(show, "P").SetStartTime(10000);
    Playable(show, "X").SetOffsetTime(1500);
    Playable(show, "G").SetOffsetTime(2000);
    Playable(show, "D").SetOffsetTime(300);
    Playable(show, "K").SetStartTime(0);
    Named(show.Objects, "X").SetEnabled(false);
    Named(show.Objects, "Y").SetEnabled(false);

    // P has to come first, because G starts at P's 10000 plus its own offset of 2000. Preparing G
    // again must set the times afresh, since adding the offset twice would move G to 14000.
    for (const QChar name : QString("PGGHPGK"))
        Playable(show, name).BeforeInitialization();
    std::vector<int> starts;
    for (const QChar name : QString("XGAYBCDZ"))
        starts.push_back(Playable(show, name).GetStartTime());
    // A starts together with G at 12000. The disabled Y gets -1 and takes no time, so B and C
    // follow at 17000 and 22000. Q would start at 27000, which puts D at 27300. X gets its time
    // although it is disabled, because in a parallel group that is just start plus offset. K lies
    // in no parallel group and starts at 0, and its child Z stays at -1.
    EXPECT_THAT(starts, ElementsAre(11500, 12000, 12000, -1, 17000, 22000, 27300, -1));
}

}  // namespace
}  // namespace Lumora::Testing
