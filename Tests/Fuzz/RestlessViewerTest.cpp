/*
 * Plays seed documents while random commands disturb the player, then lets each show run out and
 * checks that its objects are still there and that no sound is left playing. A TFuzzStage supplies
 * the seeds and the folder. The test loads a seed afresh for each of three rounds, Fidget drives
 * the player, and the same player then runs on until it exits. Fixed random seeds make a failing
 * run repeatable.
 */
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/Timeline.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Tests/Fuzz/Seeds.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FramePlayer.h"

#include <random>

namespace Lumora::Testing {
namespace {

class TViewer : public TFramePlayer {
public:
    using TSlideShowPlayer::JumpTo;
    using TSlideShowPlayer::RepeatSlideShow;
};

/// Pauses, steps, jumps and repeats at random moments, as an impatient viewer does. Meanwhile nothing plays before its
/// start or after its end.
void Fidget(TViewer& player, const TSlideShowObjectRefList& objects, std::mt19937& random, TFuzzStage& stage)
{
    for (int i = 0; i < 120 && !player.Exiting(); ++i) {
        // Values 6 to 11 fall to the default, so about half of the steps move time on. The repeat
        // needs a second draw of one in ten and thus comes about once in 120 steps.
        switch (random() % 12) {
        case 0: player.JumpNext(false); break;
        case 1: player.JumpPrevious(); break;
        case 2: player.SetPaused(!player.Paused()); break;
        case 3: player.JumpNext(true); break;
        case 4:
            // The modulo needs a list that is not empty; the test skips a show without objects.
            if (TSlideShowObject* object = objects.GetItem(int(random() % objects.Count()));
                Is<IPlayable>(object) && object->Enabled())
                player.JumpTo(*object, random() % 2 != 0);
            break;
        case 5:
            if (random() % 10 == 0)
                player.RepeatSlideShow();
            break;
        default: player.Run(int(random() % 700) + 1, int(random() % 180) + 20);
        }
        stage.Studio.Record(1);
        const int now = player.GetSlideShowTime();
        for (TSlideShowObject* object : player.ActiveList()) {
            EXPECT_LE(Timeline::StartOf(*object), now) << qPrintable(object->ObjectCaption());
            EXPECT_GE(Timeline::EndOf(*object), now) << qPrintable(object->ObjectCaption());
        }
    }
}

// Whatever the viewer did, the show then plays to its end, and the document and the sound system are left as they
// were before the playback.
TEST(RestlessViewer, ShowStillEndsAndLeavesDocumentAndSoundsAsBefore)
{
    TFuzzStage stage;
    ASSERT_TRUE(SlideShowSoundSystem::SoundSystem);
    const TSoundSystem& sounds = *SlideShowSoundSystem::SoundSystem;
    int shows = 0;
    for (const QByteArray& seed : Seeds::Documents(stage)) {
        for (int round = 0; round < 3; ++round) {
            TSlideShow show;
            show.SetFilename(stage.Folder.Path("show.qsx"));
            if (const auto result = LoadBytes(show, seed); result == sslrError || result == sslrOldVersion)
                continue;
            // Counts loads over all rounds, so the first seed gives 1, 2 and 3 if each load
            // succeeds. The number also enters the random seed: round 2 at the third load starts
            // from 2 * 7919 + 3 = 15841.
            ++shows;
            show.MusicProperties.SyncWithShow = round == 1;
            TSlideShowObjectRefList objects;
            objects.AddObjectsFlat(show.Objects);
            if (objects.Empty())
                continue;
            std::mt19937 random(round * 7919 + shows);
            {
                // The player lives in this block alone, so it is destroyed before the counts below
                // are taken.
                TViewer player;
                player.StartPaused = round == 2;
                player.Begin(show, round == 1 ? objects.GetItem(int(objects.Count() / 2)) : nullptr);
                Fidget(player, objects, random, stage);

                // Set after the fidgeting, so the document's own ending applies until then. The
                // loop below stops after 600 passes, which turns a show that never exits into a
                // failed expectation instead of a hang.
                show.SlideShowProperties.SlideShowEnd = sseQuit;
                // Some shows pause themselves; the viewer continues them.
                for (int second = 0; second < 600 && !player.Exiting(); ++second) {
                    player.SetPaused(false);
                    player.Run(1000, 250);
                }
                EXPECT_TRUE(player.Exiting()) << "seed " << shows << ", round " << round;
            }
            TSlideShowObjectRefList left;
            left.AddObjectsFlat(show.Objects);
            EXPECT_EQ(left.Count(), objects.Count()) << "seed " << shows << ", round " << round;
            EXPECT_EQ(sounds.Sounds.Count(), 0) << "seed " << shows << ", round " << round;
            EXPECT_EQ(sounds.Music.Count(), 0) << "seed " << shows << ", round " << round;
        }
    }
    EXPECT_GT(shows, 0);
}

}  // namespace
}  // namespace Lumora::Testing
