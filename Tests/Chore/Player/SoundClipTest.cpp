/*
 * Checks sound clips by what can be heard: the fixture writes wave files, plays a show through the
 * test player and reads the recorded samples and the master volumes. The clip file has a constant
 * level, so a sample tells the volume directly. The tests cover a clip's duration, the lowering
 * and return of the music, the ways a sound can end, jumps, volume curves, missing files, and what
 * is saved in the document. The expected values allow for passes 20 ms apart.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Chore/Player/FadeSoundAction.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Sounds.h"
#include "Tests/Support/TestPlayer.h"

namespace Lumora::Testing {
namespace {

using SlideShowSoundSystem::SoundSystem;

class SoundClip : public testing::Test {
protected:
    SoundClip()
    {
        // Ten seconds at a level of 100 for each step of volume.
        Folder.Write("clip.wav", WaveFile(
                                     10'000, [](double) { return 25500; }, 8000));
        // Relative sound names such as clip.wav are looked up in the folder of the show.
        Show.SetFilename(Folder.Path("show.qsx"));
    }

    TSoundSlideShowObject& AddClip(TSlideShowObjectList& list)
    {
        auto& clip = list.AddNew<TSoundSlideShowObject>();
        clip.SetSoundFilename("clip.wav");
        return clip;
    }

    TSoundSlideShowObject& AddClip(int duration, TSoundEnd end, bool fadeMusic)
    {
        TSoundSlideShowObject& clip = AddClip(Show.Objects);
        // Otherwise the length of the file would decide, and not the duration given here.
        clip.DurationFromSound = false;
        clip.SetDuration(duration);
        clip.SoundEnd = end;
        clip.FadeMusic = fadeMusic;
        return clip;
    }

    TDummySlideShowObject& AddFiller()
    {
        auto& filler = Show.Objects.AddNew<TDummySlideShowObject>();
        filler.SetDuration(60'000);
        return filler;
    }

    // Expects a time that still lies ahead, as it runs for the difference to the current show
    // time.
    void RunTo(int time) { Player.Run(time - Player.GetRealTimeSlideShowTime(), 20); }
    // Turns the last recorded sample into a volume from 0 to 255: at volume 200 the file's 25500
    // becomes 20000, which gives 200.
    int Heard() { return Round(Studio.Record(20).Samples.back() / 100.0); }
    static int MusicVolume() { return SoundSystem->Music.MasterVolume(); }

    // The player is declared last and so destroyed first, while the show, the sounds and the files
    // still exist.
    TTempFolder Folder;
    TSoundStudio Studio;
    TSlideShow Show;
    TTestPlayer Player;
};

TEST_F(SoundClip, DurationFollowsTheFile)
{
    TSoundSlideShowObject& clip = AddClip(Show.Objects);
    // The file's 10000 ms plus 600 for the music to go down and come back, 300 each.
    EXPECT_EQ(clip.GetDuration(), 10600);
    EXPECT_EQ(clip.ObjectDescription(), "Sound: " + Folder.Path("clip.wav"));
    EXPECT_TRUE(clip.SupportsFileExt("rmi") && clip.GetSoundCopy());
    // Neither finding the length nor making a copy may leave a sound behind in the sound system.
    EXPECT_EQ(SoundSystem->Sounds.Count(), 0);
    clip.StartOffset = 12000;
    // The offset lies past the end of the file. The sound's share is then 0, not negative, and
    // only the fades remain.
    EXPECT_EQ(clip.GetDuration(), 600);
    clip.StartOffset = 8000;
    clip.DurationFromSound = clip.FadeMusic = false;
    clip.SetDuration(3000);
    // From 8000 the file has 2000 ms left, which caps the 3000 asked for.
    EXPECT_EQ(clip.GetDuration(), 2000);

    std::vector<TUpdateItemMoreInfo> changes;
    clip.OnChange = [&](TSlideShowObject*, TUpdateItemMoreInfo more, TObject*) { changes.push_back(more); };
    clip.SetFilename("clip.wav");
    clip.SetFilename("missing.wav");
    // One entry with three flags: setting the same file again reports nothing, and the new one
    // reports all its changes at once.
    EXPECT_EQ(changes, (std::vector{TUpdateItemMoreInfo{uimDurationChanged, uimContentChanged, uimThumbnailChanged}}));
    EXPECT_EQ(clip.SoundLength, -1);
    EXPECT_FALSE(clip.GetSoundCopy());
}

TEST_F(SoundClip, LowersTheMusicAroundItsSound)
{
    TSoundSlideShowObject& clip = AddClip(Show.Objects);
    clip.Volume = 200;
    clip.StartOffset = 1000;
    AddFiller();
    Player.Begin(Show);
    RunTo(160);
    // The music goes from 255 to 40 in 300 ms. After 140 of them it is at about 155, after 160 at
    // about 140, so the tolerance covers a pass of lag.
    EXPECT_NEAR(MusicVolume(), 150, 10);
    EXPECT_EQ(Heard(), 0);
    RunTo(300);
    // The clip's sound begins only when the music is down, and at the start offset.
    EXPECT_EQ(std::pair(MusicVolume(), clip.GetSound()->GetTime()), std::pair(40, 1000));
    RunTo(9280);
    EXPECT_EQ(Heard(), 200);
    // From 300 the remaining 9000 ms of the file are played, so the sound is over at 9300 and the
    // music can rise until 9600.
    RunTo(9300);
    EXPECT_EQ(Heard(), 0);
    RunTo(9460);
    EXPECT_NEAR(MusicVolume(), 140, 10);
    // A single pass leaps over the end at 9600, so the clip's closing call has to bring the volume
    // all the way back.
    Player.Run(160, 160);
    EXPECT_EQ(std::pair(MusicVolume(), SoundSystem->Sounds.Count()), std::pair(255, 0));
}

TEST_F(SoundClip, JumpOutBringsBothChannelsBack)
{
    Show.MusicProperties.SoundFadesBoth = true;
    AddClip(Show.Objects);
    TDummySlideShowObject& filler = AddFiller();
    Player.Begin(Show);
    RunTo(1000);
    // SoundFadesBoth lowers the channel of the sounds as well, yet the clip that causes this is
    // still heard at full volume.
    EXPECT_EQ(std::tuple(MusicVolume(), SoundSystem->Sounds.MasterVolume(), Heard()), std::tuple(40, 40, 255));
    // The jump cuts the clip short, so its own fade back never runs and both volumes must be
    // restored at once.
    Player.JumpTo(filler, false);
    Player.Run(100);
    EXPECT_EQ(std::tuple(MusicVolume(), SoundSystem->Sounds.MasterVolume(), Heard()), std::tuple(255, 255, 0));
}

TEST_F(SoundClip, JumpBackOutOfTheFinalFadeForgetsALoweringThatHasEnded)
{
    // The clip fades out into the show's final fade, which thus begins with the music lowered.
    Folder.Write("song.wav", WaveFile(
                                 60'000, [](double) { return 0; }, 8000));
    Show.MusicProperties.PlayList.Add("song.wav");
    Show.MusicProperties.SoundFadesBoth = true;
    Show.Objects.AddNew<TDummySlideShowObject>().SetDuration(2000);
    AddClip(3000, seFadeOut, true);
    Player.Begin(Show);
    RunTo(7000);
    // Below the 40 of the clip's lowering, so the final fade has already gone on from there.
    ASSERT_LT(MusicVolume(), 40);
    Player.JumpPrevious();
    EXPECT_EQ(std::pair(MusicVolume(), SoundSystem->Sounds.MasterVolume()), std::pair(255, 255));
}

TEST_F(SoundClip, OverlappingClipsRestoreTheFirstVolume)
{
    TSlideShowObjectList& group = Show.Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
    AddClip(group);
    AddClip(group).SetOffsetTime(2000);
    AddFiller();
    Player.Begin(Show);
    RunTo(5000);
    // The second clip starts at 2000, when the music is already at 40. If it restored what it
    // found, the music would stay there for good.
    EXPECT_EQ(MusicVolume(), 40);
    RunTo(13000);
    EXPECT_EQ(MusicVolume(), 255);
}

// The two numbers are the volumes heard at 3500 and 9000. The fade is about half-way 500 ms after
// the clip's end, seBreak is silent at once, and seContinuePlaying is still at full volume while
// the file lasts.
TEST_F(SoundClip, EndsAsToldWhileTheNextObjectStartsOnTime)
{
    const std::tuple<TSoundEnd, int, int> cases[] = {
        {seFadeOut, 132, 0}, {seBreak, 0, 0}, {seContinuePlaying, 255, 255}};
    TSoundSlideShowObject& clip = AddClip(3000, seBreak, false);
    const TDummySlideShowObject& next = AddFiller();
    for (const auto& [end, halfWay, later] : cases) {
        SCOPED_TRACE(int(end));
        clip.SoundEnd = end;
        Player.Begin(Show);
        RunTo(2980);
        EXPECT_EQ(Heard(), 255);
        RunTo(3500);
        EXPECT_NEAR(Heard(), halfWay, 1);
        // A sound that lasts beyond its clip must not push back the next object.
        EXPECT_EQ(next.GetStartTime(), 3000);
        RunTo(9000);
        EXPECT_EQ(Heard(), later);
        Player.DeinitSlideShow();
        // Playing on must not lengthen the clip, neither in the stored duration nor in the
        // reported one.
        EXPECT_EQ(std::pair(clip.StoredDuration(), clip.GetDuration()), std::pair(3000, 3000));
    }
}

TEST_F(SoundClip, PlayingOnShiftsNothingAfterAJump)
{
    AddFiller().SetDuration(2000);
    TSlideShowObjectList& group = Show.Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
    TSlideShowObjectList& chapter = group.AddNew<TContainerSlideShowObject>().CreateCollection();
    TSoundSlideShowObject& clip = AddClip(chapter);
    clip.DurationFromSound = clip.FadeMusic = false;
    clip.SetDuration(3000);
    clip.SoundEnd = seContinuePlaying;
    const auto& next = chapter.AddNew<TDummySlideShowObject>();
    Player.Begin(Show);
    Player.JumpNext(false);
    RunTo(2100);
    // The clip starts at 2000 and lasts 3000, so the next object belongs at 5000, even when the
    // group is entered by a jump and the sound will go on.
    EXPECT_EQ(std::pair(next.GetStartTime(), Heard()), std::pair(5000, 255));
}

TEST_F(SoundClip, FadesOutAfterAFadeAction)
{
    TSoundSlideShowObject& clip = AddClip(3000, seFadeOut, true);
    TDummySlideShowObject& filler = AddFiller();
    Player.Begin(Show);
    RunTo(1000);
    TFadeSoundAction action;
    auto& fade = *action.PropertiesAs<TFadeSoundProperties>();
    fade.Mode = sfmCurrentSound;
    fade.Volume = 100;
    TSlideShowObjectEvent event;
    // The filler has no sound of its own, and running the action on it must do no harm to the
    // clip.
    action.Execute(Player, filler, event);
    // Right after one pass, a duration of -1 has not changed the volume yet, while 0 puts it at
    // 100 at once.
    for (const auto& [duration, heard] : {std::pair(-1, 255), {0, 100}}) {
        fade.Duration = duration;
        action.Execute(Player, clip, event);
        Player.Pass();
        EXPECT_EQ(Heard(), heard);
    }
    RunTo(3820);
    // Half of 100: the closing fade goes down from the volume that the action left, not from 255.
    EXPECT_EQ(Heard(), 50);
}

TEST_F(SoundClip, FollowsItsCurveOverThePositionInTheFile)
{
    AddFiller().SetDuration(1000);
    TSoundSlideShowObject& clip = AddClip(5000, seBreak, false);
    clip.StartOffset = 2000;
    clip.CreateVolumes();
    // The keys count in the file's time, so the start offset of 2000 falls on the first key.
    clip.Volumes->AddKey(2000, 0);
    clip.Volumes->AddKey(4000, 200);
    Player.Begin(Show);
    RunTo(2000);
    // At 2000 the clip has run for 1000 ms and stands at 3000 in the file, half-way between the
    // keys for 0 and 200.
    EXPECT_EQ(Heard(), 100);
    clip.SlideShowTimeChanged(4000);
    // 4000 - 1000 for the clip's start + 2000 for the offset.
    EXPECT_EQ(clip.GetSound()->GetTime(), 5000);
}

TEST_F(SoundClip, PassesInSilenceWithoutFileOrSoundSystem)
{
    TSoundSlideShowObject& clip = AddClip(1000, seBreak, true);
    const TDummySlideShowObject& next = AddFiller();
    clip.ChangeFilename(Folder.Path("clip.wav"), "missing.wav");
    for (const bool soundSystem : {true, false}) {
        Player.Begin(Show);
        RunTo(500);
        // With a sound system the clip has a sound object even though the file is missing; without
        // one it has none. It runs its time in both cases.
        EXPECT_EQ(std::pair(clip.Status(), clip.GetSound() != nullptr), std::pair(psRunning, soundSystem));
        RunTo(1700);
        EXPECT_EQ(std::pair(clip.Status(), next.Status()), std::pair(psNone, psRunning));
        Player.DeinitSlideShow();
        // Closed only after the player has let go of the show. The second round then runs without
        // a sound system.
        SlideShowSoundSystem::DeInitSoundSystem();
    }
}

TEST_F(SoundClip, RecordGrewWithTheVersions)
{
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    const auto saved = [](const TSlideShowObject& object) {
        TMemoryStream memory;
        TQBFStreamWinTypes stream(memory, ssSimpleStream);
        EXPECT_TRUE(object.SaveToQBFStream(stream));
        return memory.Data();
    };
    const QByteArray record =
        saved(TPlayableSlideShowObject())
        + Hex("01000000 61 10270000 00 00 C8000000 02 F4010000 64000000 26000000 01000000 11000000")
        + "TTimeIntegerValue" + Hex("0A000000 01 C8000000");
    // The same bytes are read as three versions. Fields that a version does not know keep their
    // defaults: 0x301 ignores the stored fade time of 500, and 0x303 still ignores the offset of
    // 100.
    for (const auto& [version, fadeTime, offset] : {std::tuple(0x301, 1000, 0), {0x303, 500, 0}, {0x304, 500, 100}}) {
        TQBFStreamWinTypes stream(std::make_unique<TMemoryStream>(record), ssSimpleStreamReadOnly);
        stream.SetFileFormatVersion(version);
        TSoundSlideShowObject clip;
        ASSERT_TRUE(clip.LoadFromQBFStream(stream));
        EXPECT_EQ(std::tuple(clip.SoundLength, clip.Volume, clip.SoundEnd, clip.FadeTime, clip.StartOffset),
                  std::tuple(10000, 200, seContinuePlaying, fadeTime, offset));
        // Saving writes the newest form, so only the object read as 0x304 gives back the same
        // bytes. Going through Clone checks that a copy keeps each saved field.
        EXPECT_EQ(saved(*clip.Clone()) == record, version == 0x304);
    }
}

TEST_F(SoundClip, OverviewIsKeptInTheDocument)
{
    TSoundSlideShowObject& clip = AddClip(Show.Objects);
    TSlideShowThumbnailInfo request;
    request.Init(clip);
    EXPECT_FALSE(clip.ThumbNail(0, 0) || clip.IsThumbnailUpToDate(request));
    ASSERT_TRUE(clip.CreateThumbnail(request));

    TSlideShow loaded;
    // The picture has to survive both the copying of the show and the way through its file format.
    ASSERT_EQ(LoadBytes(loaded, SavedBytes(*Show.Clone())), sslrOk);
    auto& copy = dynamic_cast<TSoundSlideShowObject&>(*loaded.Objects.GetItem(0));
    // Holds without a call of CreateThumbnail on the loaded clip, so the picture came from the
    // document.
    EXPECT_TRUE(copy.IsThumbnailUpToDate(request));
    const TBitmap32 picture = copy.Thumbnail32(0, 0).value();
    EXPECT_EQ(picture.BoundsRect(), (TRect{0, 0, 120, 80}));
    EXPECT_EQ(picture.Pixel(60, 71), Color32(clHighlight));
    EXPECT_EQ(picture.Pixel(60, 10), Color32(clWindow));
    copy.InvalidateThumbnail();
    EXPECT_FALSE(copy.IsThumbnailUpToDate(request));
}

}  // namespace
}  // namespace Lumora::Testing
