/*
 * Drives a player through shows built from a seed and checks that the sounds stay in step with it.
 * The fixture's constructor draws the show, and the test draws 400 actions from the same
 * generator, so one more draw shifts all that follow. After each action the pause state of the
 * playing sounds is compared with the player's. In quiet stretches both master volumes must be
 * back at 255 and no clip may still play.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Tests/Support/Sounds.h"
#include "Tests/Support/TestPlayer.h"

#include <random>

namespace Lumora::Testing {
namespace {

using SlideShowSoundSystem::SoundSystem;

/// Shows of pictures, clips and songs under random pauses and jumps. Clips fade the music, fade out, play on and
/// overlap in groups, and one fades out into the show's final fade.
class RandomPlayback : public testing::TestWithParam<unsigned> {
protected:
    RandomPlayback() : m_random(GetParam())
    {
        Folder.Write("clip.wav", WaveFile(
                                     4000, [](double) { return 25500; }, 8000));
        Folder.Write("song.wav", ToneFile(6000));
        Folder.Write("a.mod", ModFile());
        Show.SetFilename(Folder.Path("show.qsx"));
        // With sseRepeat the show starts over at its end instead of making the player exit.
        Show.SlideShowProperties.SlideShowEnd = sseRepeat;
        Show.MusicProperties.SyncWithShow = Pick(2);
        Show.MusicProperties.PlayList.Add("song.wav");
        Show.MusicProperties.PlayList.Add("a.mod");
        Show.MusicProperties.PlayList.Add("song.wav").FadeInTime = 1000;
        for (int i = 0; i < 6; ++i) {
            Fillers.push_back(&Show.Objects.AddNew<TDummySlideShowObject>());
            // At least 3000 ms, so each picture outlasts the 1500 ms that Quiet skips at its
            // start.
            Fillers.back()->SetDuration(3000 + Pick(3000));
            TSlideShowObjectList* list = &Show.Objects;
            // In one draw of three the clip gets a partner that starts up to 2999 ms into the same
            // group, so that two lowerings of the music can overlap.
            if (Pick(3) == 0) {
                list = &Show.Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
                AddClip(*list).SetOffsetTime(Pick(3000));
            }
            TSoundSlideShowObject& clip = AddClip(*list);
            clip.DurationFromSound = Pick(2);
            if (!clip.DurationFromSound)
                clip.SetDuration(1000 + Pick(4000));
            clip.SoundEnd = TSoundEnd(Pick(3));
            clip.StartOffset = Pick(3) == 0 ? Pick(2000) : 0;
        }
    }

    // Gives 0 to count - 1. The count is a divisor and must not be 0.
    int Pick(int count) { return int(m_random() % unsigned(count)); }

    TSoundSlideShowObject& AddClip(TSlideShowObjectList& list)
    {
        auto& clip = list.AddNew<TSoundSlideShowObject>();
        clip.SetSoundFilename("clip.wav");
        clip.FadeMusic = Pick(3) != 0;
        Clips.push_back(&clip);
        return clip;
    }

    /// Far enough into a picture and away from every clip to have nothing of the clips left.
    bool Quiet(int time) const
    {
        const auto within = [&](const TPlayableSlideShowObject* object, int from, int to) {
            return time >= object->GetStartTime() + from && time < object->GetStartTime() + to;
        };
        // Both conditions must hold. The longest duration set here, 4999 ms, leaves 1201 ms of the
        // 6200 for fades.
        return std::ranges::any_of(Fillers,
                                   [&](const auto* filler) { return within(filler, 1500, filler->GetDuration()); })
               && std::ranges::none_of(Clips, [&](const auto* clip) { return within(clip, 0, 6200); });
    }

    // Members are destroyed in reverse order, so the player goes before the show and the sound
    // studio.
    TTempFolder Folder;
    TSoundStudio Studio;
    TSlideShow Show;
    std::vector<TDummySlideShowObject*> Fillers;
    std::vector<TSoundSlideShowObject*> Clips;
    TTestPlayer Player;

private:
    std::mt19937 m_random;
};

TEST_P(RandomPlayback, ClipsAndSongsKeepToTheShow)
{
    Player.Begin(Show);
    for (int step = 0; step < 400; ++step) {
        switch (Pick(8)) {
        case 0: Player.SetPaused(!Player.Paused()); break;
        case 1: Player.JumpNext(Pick(2)); break;
        case 2: Player.JumpPrevious(); break;
        default: Player.Run(Pick(2000), 10 + Pick(90)); break;
        }
        Player.Pass();
        SCOPED_TRACE(testing::Message() << "step " << step << " at " << Player.GetSlideShowTime());

        // During a step the player still counts as paused although the show moves on, so the
        // sounds must run then.
        const bool held = Player.Paused() && !Player.Stepping();
        for (const TSoundSlideShowObject* clip : Clips) {
            if (const TSlideShowSound* sound = clip->GetSound(); sound && sound->Playing()) {
                ASSERT_EQ(sound->Paused(), held);
            }
        }
        for (const auto& song : Show.MusicProperties.PlayList) {
            if (song->Sound && song->Sound->Playing()) {
                // Without SyncWithShow the songs play on through a pause.
                ASSERT_EQ(song->Sound->Paused(), held && Show.MusicProperties.SyncWithShow);
            }
        }

        // A held show may stand in the middle of a fade, so its volumes say nothing.
        if (held)
            continue;
        // Two more passes let the last action take effect before the volumes are read.
        Player.Run(20, 10);
        if (!Quiet(Player.GetSlideShowTime()))
            continue;
        ASSERT_EQ(std::pair(SoundSystem->Music.MasterVolume(), SoundSystem->Sounds.MasterVolume()),
                  std::pair(255, 255));
        for (const TSoundSlideShowObject* clip : Clips)
            ASSERT_FALSE(clip->GetSound() && clip->GetSound()->Playing());
    }
    // Whatever state the last step left, a pause included, ending the show must release the sounds
    // and leave silence.
    Player.DeinitSlideShow();
    EXPECT_EQ(std::pair(SoundSystem->Sounds.Count(), SoundSystem->Music.Count()), std::pair(0, 0));
    EXPECT_EQ(Studio.Record(100).Peak(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayback, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace Lumora::Testing
