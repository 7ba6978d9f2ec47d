/*
 * Checks the player's high-priority events and the background music: fades, the order of songs,
 * following the show, and what playback leaves behind in the document. The Music fixture builds a
 * show of three probes of 10000 each and a song of 6000, so times in the tests can be worked out
 * from these numbers. Tests add songs, start with Begin and move time on with Run, then look at
 * which songs play and how loud. Volumes run up to 255.
 */
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Tests/Chore/Player/Probe.h"
#include "Tests/Support/Sounds.h"

#include <QSemaphore>

namespace Lumora::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs a function as an event. The function returns true when the event is done and should leave
// the list, and false to be run again.
class TCallbackEvent : public THighPriorityEvent {
public:
    std::function<bool()> Work;

    TCallbackEvent(TSlideShowPlayer& player, std::function<bool()> work)
        : THighPriorityEvent(player), Work(std::move(work))
    {
    }

    bool Execute() override { return Work(); }
};

// The last event added destroys the victim, whose own work must not run. This holds because the
// list is worked through from the newest event back and copes with an entry vanishing meanwhile.
TEST(HighPriorityEvents, MayRemoveEachOther)
{
    TTestPlayer player;
    auto victim = std::make_unique<TCallbackEvent>(player, [] {
        ADD_FAILURE();
        return false;
    });
    TCallbackEvent stays(player, [] { return false; });
    player.HighPriorityEvents.Add(stays);
    // Adding the same event twice has no effect, which the count of 1 below relies on.
    player.HighPriorityEvents.Add(stays);
    player.HighPriorityEvents.Add(*victim);
    player.HighPriorityEvents.Add(std::make_unique<TCallbackEvent>(player, [&] {
        victim.reset();
        return true;
    }));
    player.DoHighPriorityEvents();
    EXPECT_EQ(player.HighPriorityEvents.Count(), 1);
    player.HighPriorityEvents.Clear();
    // The event was added by reference, so clearing the list leaves it alive and usable.
    EXPECT_FALSE(stays.Execute());
}

// The thread starts suspended, so no run is counted before Resume. Two acquired runs show that an
// event returning false is repeated.
TEST(HighPriorityEvents, RunOnTheirThreadUntilItEnds)
{
    TTestPlayer player;
    QSemaphore runs;
    TCallbackEvent event(player, [&] {
        runs.release();
        return false;
    });
    player.HighPriorityEvents.Add(event);
    // Declared last and so destroyed first, while the event, the semaphore and the player that it
    // uses still exist.
    THighPriorityEventsThread thread(player, true);
    EXPECT_EQ(runs.available(), 0);
    thread.Resume();
    EXPECT_TRUE(runs.tryAcquire(2, 30'000));
}

struct Music : testing::Test {
    // The order of the members matters: the studio comes before the reference to the sound system,
    // the show before the reference to its settings, and the player last, so that it goes before
    // the show it plays.
    const TSoundStudio Studio;
    TSoundSystem& System = *SlideShowSoundSystem::SoundSystem;
    const TTempFolder Folder;
    TSlideShow Show;
    TMusicProperties& Settings = Show.MusicProperties;
    TTestPlayer Subject;

    Music()
    {
        Show.SetFilename(Folder.Path("show.qsx"));
        Show.SlideShowProperties.SlideShowEnd = sseQuit;
        Folder.Write("song.wav", ToneFile(6000));
        for (int i = 0; i < 3; ++i)
            AddProbe(Show.Objects, 10000);
    }

    TMusicPlayListItem& AddSong(const char* name = "song.wav") { return Settings.PlayList.Add(name); }

    // Gives the playlist positions of the songs being heard. A song without a sound, such as one
    // that is missing, is passed over.
    std::vector<int> Playing() const
    {
        std::vector<int> indices;
        for (int i = 0; i < Settings.PlayList.Count(); ++i) {
            if (const auto& sound = Settings.PlayList.GetItem(i).Sound; sound && sound->Playing())
                indices.push_back(i);
        }
        return indices;
    }
};

TEST_F(Music, ChannelFadesAreLinearAndGoOnInAPause)
{
    Subject.Begin(Show);
    Subject.SetPaused(true);
    Subject.FadeSoundAndMusicTo(0, 1000);
    Subject.Pass();
    // A linear fade from 255 to 0 in 1000 is at 191.25 after 250 and at 127.5 after 500, rounded
    // to 191 and 128.
    for (const int volume : {191, 128}) {
        Subject.Run(250);
        EXPECT_EQ(System.Sounds.MasterVolume(), volume);
        EXPECT_EQ(System.Music.MasterVolume(), volume);
    }
    // Takes over from the fade still running: from 128 towards 28, half the time gives 78. The
    // music goes to 200 at once, as its fade has no duration.
    Subject.FadeSoundTo(28, 1000);
    Subject.FadeMusicTo(200, 0);
    Subject.Pass();
    Subject.Run(500);
    EXPECT_EQ(System.Sounds.MasterVolume(), 78);
    EXPECT_EQ(System.Music.MasterVolume(), 200);
    Subject.Run(500);
    EXPECT_EQ(Subject.HighPriorityEvents.Count(), 0);
}

TEST_F(Music, SongsFollowEachOtherAndRepeat)
{
    const TMusicPlayListItem& first = AddSong();
    const TMusicPlayListItem& second = AddSong();
    Subject.Begin(Show);
    EXPECT_THAT(Playing(), ElementsAre(0));
    // The next song is prepared while the first one plays.
    EXPECT_TRUE(second.Sound && second.Sound->Initialized());
    Subject.Run(6000);
    EXPECT_THAT(Playing(), IsEmpty());
    Subject.Run(1000);
    EXPECT_THAT(Playing(), ElementsAre(1));
    // One single step from 7000 to 13500. The second song began at 7000 and ended at 13000, so the
    // first has to be 500 in, although no step stopped at the change.
    Subject.Run(6500, 6500);
    ASSERT_THAT(Playing(), ElementsAre(0));
    EXPECT_NEAR(first.Sound->GetTime(), 500, 1);

    Settings.RepeatPlayList = false;
    // 12500 is what remains: 5500 of the first song, 1000 of pause and 6000 of the second. With
    // repeating off, no event is left behind.
    Subject.Run(12500);
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_EQ(Subject.HighPriorityEvents.Count(), 0);
}

TEST_F(Music, SongFadesInToItsLevelAndOutAgain)
{
    Settings.Volume = 128;
    TMusicPlayListItem& song = AddSong();
    song.Volume = 200;
    song.FadeInTime = song.FadeOutTime = 2000;
    Subject.Begin(Show);
    // The full level is 200 * 128 / 255, about 100. The fade in reaches it at 2000, and the fade
    // out starts at 4000, so 5000 is half way down again. Small steps keep the volume close to the
    // exact value.
    for (const int volume : {0, 50, 100, 100, 100, 50}) {
        EXPECT_NEAR(song.Sound->GetVolume(), volume, 1) << Subject.GetMusicTime();
        Subject.Run(1000, 10);
    }
}

TEST_F(Music, MissingSongIsLeftOutAndTheShowEnds)
{
    AddSong("missing.wav");
    AddSong();
    AddSong();
    Subject.Begin(Show);
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_EQ(Subject.InitializingList().Count(), 1);
    Subject.Run(1000);
    EXPECT_THAT(Playing(), ElementsAre(1));
    // Goes past the 30000 of the probes, so the show ends and sseQuit makes the player exit.
    Subject.Run(31200);
    EXPECT_TRUE(Subject.Exiting());
    Subject.DeinitSlideShow();
    EXPECT_EQ(System.Music.Count(), 0);
    EXPECT_EQ(Show.Objects.Count(), 3);
}

TEST_F(Music, EachShowGetsItsOwnFadeOutAndKeepsNoneOfIt)
{
    AddSong();
    TSlideShow other;
    other.Assign(Show);
    Subject.Begin(Show);
    // The fourth object is the fade-out that the player adds to a show with music. It has to go
    // again when the player moves to another show or is shut down.
    EXPECT_EQ(Show.Objects.Count(), 4);

    // A host changes the show between playbacks.
    Subject.SetSlideShow(other, false);
    EXPECT_EQ(Show.Objects.Count(), 3);
    Subject.Begin(other);
    EXPECT_EQ(other.Objects.Count(), 4);
    Subject.DeinitSlideShow();
    EXPECT_EQ(other.Objects.Count(), 3);
}

TEST_F(Music, FollowsTheShowWhenAskedTo)
{
    Settings.SyncWithShow = true;
    AddSong();
    const TMusicPlayListItem& second = AddSong();
    Subject.Begin(Show);
    Subject.JumpNext(false);
    Subject.Pass();
    ASSERT_THAT(Playing(), ElementsAre(1));
    // The jump leads to 10000 in the show. The second song starts at 7000, after 6000 of the first
    // and 1000 of pause, so it has to be 3000 in.
    EXPECT_NEAR(second.Sound->GetTime(), 3000, 1);
    Subject.SetPaused(true);
    Subject.Run(20000);
    EXPECT_TRUE(second.Sound->Paused());
}

TEST_F(Music, JumpOutOfTheFinalFadeBringsTheVolumesBack)
{
    AddSong();
    Subject.Begin(Show);
    Subject.FadeMusicTo(200, 0);
    // 31200 lies behind the last probe, in the added fade-out, where the music has dropped from
    // 200 to half.
    Subject.Run(31200);
    EXPECT_EQ(System.Music.MasterVolume(), 100);
    Subject.JumpPrevious();
    Subject.Run(3000);
    // The volume returns to the 200 set before the fade, not to the full 255.
    EXPECT_EQ(System.Music.MasterVolume(), 200);
    EXPECT_EQ(System.Sounds.MasterVolume(), 255);
}

}  // namespace
}  // namespace Lumora::Testing
