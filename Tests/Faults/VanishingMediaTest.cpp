/*
 * Plays a show whose picture and sound files are deleted just after it starts, and checks that
 * playback passes over them to the end. The missing files are used by several kinds of objects and
 * by the song list, between a first and a last picture that stay. Player and sound recorder
 * advance by equal steps, and one pixel and the sound's peak are sampled at each.
 */
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/PlayerProperties.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Platform/Graphics/ImageFile.h"
#include "Tests/Support/FramePlayer.h"
#include "Tests/Support/Sounds.h"

namespace Lumora::Testing {
namespace {

TEST(Media, ThatVanishWhileTheShowPlaysAreSkipped)
{
    const TTempFolder folder;
    const auto picture = [&](const QString& name, TColor32 color) {
        return folder.Write(name, EncodeImage(TBitmap32(4, 3, color).Image(), "png"));
    };
    // Only this picture is red and only this sound is audible, so red or a peak above zero means
    // that a deleted file was played.
    const QString gonePicture = picture("gone.png", clRed32);
    const QString goneSound = folder.Write("gone.wav", ToneFile(1000));
    TSoundStudio studio;

    TSlideShow show;
    show.SlideShowProperties.DefaultDuration = 1000;
    // Quitting at the end is what lets the loop below finish through Exiting().
    show.SlideShowProperties.SlideShowEnd = sseQuit;
    // The song after the one that plays is open already, and so does not mind.
    const QString silence = folder.Write("silence.wav", WaveFile(500, [](double) { return 0; }));
    for (const QString& song : {silence, silence, goneSound})
        show.MusicProperties.PlayList.Add(song).PauseAfter = 0;
    TSlideShowObjectList& objects = show.Objects;
    objects.AddNew<TPicSlideShowObject>().SetFilename(picture("first.png", clWhite32));
    objects.AddNew<TExtPicSlideShowObject>().SetFilename(gonePicture);
    objects.AddNew<TSoundSlideShowObject>().SetSoundFilename(goneSound);
    objects.AddNew<TParticleSlideShowObject>().AddFilename(gonePicture);
    objects.AddNew<TMergeSlideShowObject>().CreateCollection().AddNew<TPicSlideShowObject>().SetFilename(gonePicture);
    auto& composite = objects.AddNew<TPicTextSoundCompositeSlideShowObject>();
    composite.SetFilename(gonePicture);
    composite.SetSoundFilename(goneSound);
    objects.AddNew<TPicSlideShowObject>().SetFilename(picture("last.png", clBlue32));

    TFramePlayer player;
    // Looking ahead much less than the default duration of 1000 keeps later objects from being
    // prepared before their files are gone.
    player.PlayerProperties().LookAheadTime = 200;
    player.Begin(show);
    ASSERT_TRUE(QFile::remove(gonePicture) && QFile::remove(goneSound));

    std::vector<TColor32> shown;
    // The bound of 300 passes, 30,000 in playing time, ends the test if the show hangs.
    for (int pass = 0; pass < 300 && !player.Exiting(); ++pass) {
        player.Run(100);
        shown.push_back(player.GetPaintBox()->Buffer().Pixel(48, 36));
        EXPECT_EQ(studio.Record(100).Peak(), 0);
    }
    EXPECT_TRUE(player.Exiting());
    EXPECT_EQ(shown.front(), clWhite32);
    EXPECT_THAT(shown, testing::Not(testing::Contains(clRed32)));
    EXPECT_EQ(shown.back(), clBlue32);
}

}  // namespace
}  // namespace Lumora::Testing
