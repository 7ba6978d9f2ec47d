/*
 * Plays a red picture with a white caption, a sound and an entry transition on a test stage and
 * checks pixels, times, dragging and the stored bytes. Preparing comes before Play, whose result
 * is the number of milliseconds until the object next has to act, or -1 while something is moving.
 * Colours tell the parts apart: red is the picture, white the caption, and the stage background is
 * whatever was left unpainted. Playback and preview are prepared separately, and a change of
 * picture file ends both.
 */
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"

#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Text/OutlineTools.h"
#include "Tests/Support/Playing.h"
#include "Tests/Support/Sounds.h"

namespace Lumora {
namespace {

using namespace Testing;

/// Draws nothing while it runs.
class TBlankTransition : public TTransitionPlugin {
public:
    // Set to false, it makes Init fail before the base class is reached, standing in for a
    // transition that cannot start.
    bool Works = true;

    bool Init(const TRect& destRect, TBitmap32& bitmap) override
    {
        return Works && TTransitionPlugin::Init(destRect, bitmap);
    }
};

class Composite : public TStageTest {
protected:
    Composite()
    {
        Object.SetFilename(PictureFile("red.bmp", 40, 30, clRed32));
        Object.SetText("Überall");
        // A new object brings a transition with it; while that ran, Play would return -1 instead
        // of the display time.
        Object.FreeTransition();
    }

    // The frame is cleared first, so that pixels from an earlier case are not taken for this
    // one's. Returns what Play reports at the player's current time.
    int PrepareAndPlay()
    {
        Player.Frame().Clear(Background);
        EXPECT_TRUE(Prepare(Object));
        return Object.Play(Player, false);
    }

    /// Where the letters' white is.
    static TRect CaptionIn(const TBitmap32& bitmap) { return ColorBounds(bitmap, clWhite32); }

    TPicTextSoundCompositeSlideShowObject& Object = Show.Objects.AddNew<TPicTextSoundCompositeSlideShowObject>();
};

TEST_F(Composite, ShowsItsCaptionAtTheSamePlaceInPlaybackAndPreview)
{
    // On the 1024 x 768 stage the picture covers x 256 to 768 and y 192 to 576, and the designed
    // caption area starts at (512, 96).
    Object.SetPlacement({0.25, 0.25, 0.75, 0.75});
    Object.SetTextPlacement({0.5, 0.125, 1, 0.25});
    struct TCase {
        TTextPosition Position;
        TPoint Corner;
    };
    for (const bool fillBorder : {true, false}) {
        // Each corner is that of the white ink, a few pixels inside its area: tpDesigned gives 512
        // + 2 and 96 + 4, while tpBelow starts under the picture at 256 + 2 and 576 + 4.
        for (const TCase& test : {TCase{tpTop, {2, 4}},
                                  {tpMiddle, {2, 373}},
                                  {tpBottom, {2, 742}},
                                  {tpDesigned, {514, 100}},
                                  {tpBelow, {258, 580}}}) {
            SCOPED_TRACE(testing::Message() << fillBorder << int(test.Position));
            Object.SetFillBorder(fillBorder);
            Object.SetTextPosition(test.Position);
            EXPECT_EQ(PrepareAndPlay(), 5000);
            const TRect played = CaptionIn(Player.Frame());
            EXPECT_NEAR(played.Left, test.Corner.X, 2);
            EXPECT_NEAR(played.Top, test.Corner.Y, 4);
            // Column 767 is the picture's last and 768 the first beside it, which turns black only
            // if the border is filled.
            EXPECT_EQ(Pixel(767, 192), clRed32);
            EXPECT_EQ(Pixel(768, 192), fillBorder ? clBlack32 : Background);

            // As a collage draws its prepared children.
            TBitmap32 bitmap(1024, 768, Background);
            Object.Draw(bitmap, true);
            EXPECT_TRUE(bitmap.SamePixels(Player.Frame()));

            Object.DeInit();
            bitmap.Clear(Background);
            ASSERT_TRUE(Object.InitializePreview(bitmap));
            Object.Draw(bitmap, true);
            // With true, Draw takes the caption from the playback preparation, which DeInit has
            // dropped, so just the picture appears. With false it draws the preview's caption.
            EXPECT_EQ(CaptionIn(bitmap), TRect{});
            Object.Draw(bitmap, false);
            // Preview letters may differ by a pixel at the edges, but the line must be equally
            // wide.
            EXPECT_TRUE(Covers(played.Inflated(1, 1), CaptionIn(bitmap)));
            EXPECT_EQ(CaptionIn(bitmap).Width(), played.Width());
        }
    }
}

TEST_F(Composite, CaptionBelowAFullPictureEndsWithTheScreen)
{
    const TRect screen{0, 0, 2048, 1536};
    Object.SetTextPosition(tpBelow);
    Object.InitText({0, 0, 4, 3}, {0, 0, 1024, 768});
    const TFixed normalHeight = Object.VectorText().MaxCharHeight;
    Object.InitText({0, 0, 4, 3}, screen);
    // Twice the screen gives letters twice as high. The scaling stays in the vector text; the
    // object's own font keeps its size of 20.
    EXPECT_NEAR(Object.VectorText().MaxCharHeight, 2 * normalHeight, FixedOne / 8);
    EXPECT_EQ(Object.GetFont().Size(), 20);
    const TFixed height = Object.TextRect().Bottom - Object.TextRect().Top;
    // The picture fills the screen and leaves no room below, so the caption is moved up until its
    // lower edge is at 1536.
    EXPECT_EQ(Object.GetDrawRect(screen, screen), (TFixedRect{0, Fixed(1536) - height, Fixed(2048), Fixed(1536)}));

    Object.ShowText = false;
    PrepareAndPlay();
    // A 4:3 picture fills the stage, so a single caption pixel would lower the count.
    EXPECT_EQ(CountPixels(Player.Frame(), clRed32), 1024 * 768);
}

TEST_F(Composite, EntersWithItsTransitionUnlessTheShowHasThemOff)
{
    Object.SetTransition(std::make_unique<TBlankTransition>());
    // The transition is running but has drawn nothing, hence the untouched background.
    EXPECT_EQ(PrepareAndPlay(), -1);
    EXPECT_EQ(Pixel(9, 9), Background);
    Player.Time = 2001;
    // The transition's time is part of the display time: 5000 - 2001 = 2999 remain.
    EXPECT_EQ(Object.Play(Player, false), 2999);
    EXPECT_EQ(Pixel(9, 9), clRed32);

    Player.Time = 0;
    Show.SlideShowProperties.TransitionsOff = true;
    // The object keeps its transition, but the show's switch makes it appear at once for the full
    // time.
    EXPECT_EQ(PrepareAndPlay(), 5000);

    dynamic_cast<TBlankTransition&>(*Object.Transition()).Works = false;
    EXPECT_FALSE(Object.Initialize(Player, TEntryTransition::Level));
    EXPECT_TRUE(Object.LoadError());
}

TEST_F(Composite, AnotherFileEndsItsTransitionAndItsPreview)
{
    Object.SetTransition(std::make_unique<TBlankTransition>());
    EXPECT_EQ(PrepareAndPlay(), -1);
    Object.SetFilename(PictureFile("blue.png", 4, 3, clBlue32));
    // The old transition would have returned -1 at time 0; the new picture stands immediately.
    EXPECT_EQ(Pass(Object, 0), 5000);

    ASSERT_TRUE(Object.InitializePreview(Player.Frame()));
    Object.SetFilename("red.bmp");
    EXPECT_FALSE(Object.PreviewInitialized());
}

TEST_F(Composite, TransitionGetsTheWholeScaledPicture)
{
    // Scaled to 1000 x 64, which fitted once more would be a pixel lower.
    Object.SetFilename(PictureFile("wide.png", 93, 6, clRed32));
    Object.SetPlacement({0, 0, 1000.0 / 1024, 1});
    Object.SetFillBorder(false);
    Object.ShowText = false;
    Object.SetTransition(std::make_unique<TBlankTransition>());
    PrepareAndPlay();
    // By now the transition is over and the picture itself is on the frame, so its red area can be
    // compared with the rectangle the transition was given.
    Pass(Object, 2001);
    EXPECT_EQ(Object.Transition()->GetDestRect(), AreaOf(clRed32));
}

TEST_F(Composite, LastsAsLongAsItsSoundWhichAChildPlays)
{
    const TSoundStudio studio;
    Folder.Write("tone.wav", ToneFile(10000));
    Object.SetSoundFilename("tone.wav");
    // The duration follows the sound: its 10000 ms plus 600.
    EXPECT_EQ(Object.GetDuration(), 10600);
    EXPECT_TRUE(Object.GetSoundCopy());

    Object.DurationFromSound = false;
    Object.SetDuration(5000);
    Object.SetStartTime(70);
    Object.Volume = 99;
    // The same 600 are added to a duration set by hand, and the child below adds them once more:
    // 5000 + 600 + 600 = 6200.
    EXPECT_EQ(Object.GetDuration(), 5600);
    auto& child = dynamic_cast<TSoundSlideShowObject&>(*Object.CreateChildren()->First());
    EXPECT_EQ(child.GetDuration(), 6200);
    EXPECT_EQ(child.GetStartTime(), 70);
    EXPECT_EQ(child.Volume, 99);
    child.InitializeAll(Player);
    // Preparing the child opens the sound that the parent hands out, and DeInitPlayer on the
    // parent lets go of it.
    EXPECT_TRUE(Object.GetSound() && Object.GetSound()->Initialized());
    Object.DeInitPlayer();
    EXPECT_FALSE(Object.GetSound());

    EXPECT_EQ(Object.GetAllFilenames(), (QStringList{Folder.Path("red.bmp"), Folder.Path("tone.wav")}));
    // The name to replace is a full path, although the object holds the bare "tone.wav"; the new
    // name is stored as given.
    Object.ChangeFilename(Folder.Path("tone.wav"), "moved.wav");
    EXPECT_EQ(Object.GetAllRawFilenames(), (QStringList{"red.bmp", "moved.wav"}));
    Object.SetSoundFilename("missing.wav");
    EXPECT_EQ(Object.SoundLength(), -1);

    // Without a show the sound can still be measured through its full path.
    TPicTextSoundCompositeSlideShowObject detached;
    detached.SetSoundFilename(Folder.Path("tone.wav"));
    EXPECT_EQ(detached.GetDuration(), 10600);
}

TEST_F(Composite, PictureAndCaptionAreDraggedApart)
{
    TBitmap32 slide(400, 300);
    Object.InitializePreview(slide);
    // 40 of 400 pixels move the picture by 0.1. The caption is not at tpDesigned, so the drag
    // takes the picture.
    EXPECT_TRUE(Drag(Object, MouseAt(slide, 200, 150), MouseAt(slide, 240, 150)));
    EXPECT_EQ(Object.Placement(), (TDoubleRect{0.1, 0, 1.1, 1}));

    // Any rewriting of the picture's placement, even rounding, would show in this odd value.
    const TDoubleRect offGrid{0.0001, 0, 1, 1};
    Object.SetPlacement(offGrid);
    Object.SetTextPosition(tpDesigned);
    Object.SetTextPlacement({0.25, 0.25, 0.75, 0.75});
    // The press hits caption and picture alike, and the caption takes it: -100 of 400 and -75 of
    // 300 pixels are -0.25 each way.
    EXPECT_TRUE(Drag(Object, MouseAt(slide, 200, 150), MouseAt(slide, 100, 75)));
    EXPECT_EQ(Object.TextPlacement(), (TDoubleRect{0, 0, 0.5, 0.5}));
    EXPECT_EQ(Object.Placement(), offGrid);
    EXPECT_TRUE(Object.PreviewInitialized());
}

TEST_F(Composite, StoredRecord)
{
    Object.SetText("A");
    Object.SetSoundFilename("s");
    // Integers are little-endian, and a sub-chunk's length counts its own four bytes. The empty
    // transition is thus 8 long, the text 0x50 = 80 and the sound 0x18 = 24.
    const QByteArray noTransition = Hex("08000000 00000000");
    const QByteArray text = Hex("50000000 01000000 41 16000000 16000000 080000FF 05000000 417269616C 14000000 00"
                                "FFFFFFFF 000000FF 03 00 01 02")
                            + QByteArray(32, 0) + Hex("01");
    const QByteArray sound = Hex("18000000 01000000 73 FFFFFFFF 01 01 FF000000 01 E8030000");
    const QByteArray bytes = RecordOf(Object);
    const QByteArray tail = noTransition + text + sound;
    EXPECT_EQ(bytes.right(tail.size()), tail);

    Object.SetTransition(TPicTextSoundCompositeSlideShowObject().Transition()->Clone());
    Object.ShowText = Object.DurationFromSound = Object.FadeMusic = false;
    Object.Volume = Object.FadeTime = 7;
    Object.SoundEnd = seFadeOut;
    TPicTextSoundCompositeSlideShowObject loaded;
    // Goes through Clone, the writer and the loader; a value lost in Clone or on loading makes the
    // two records differ.
    ASSERT_TRUE(LoadRecord(loaded, RecordOf(*Object.Clone())));
    EXPECT_EQ(RecordOf(loaded), RecordOf(Object));

    // A known class, but not a transition: it is passed over, and the transition loaded before is
    // dropped, so the record equals the one without any.
    const QByteArray wrongKind = Hex("1D000000 01000000 11000000") + "TTimeIntegerValue";
    ASSERT_TRUE(LoadRecord(loaded, bytes.chopped(tail.size()) + wrongKind + text + sound));
    EXPECT_EQ(RecordOf(loaded), bytes);

    // The transition's own record breaks off after its first value; the text and sound behind it still count.
    const QByteArray damaged = Hex("24000000 01000000 17000000") + "TRandomTransitionPlugin" + Hex("01");
    // The load reports failure, yet the length of 0x24 = 36 bytes still marks where the text
    // begins.
    EXPECT_FALSE(LoadRecord(loaded, bytes.chopped(tail.size()) + damaged + text + sound));
    EXPECT_EQ(loaded.GetText(), "A");
    EXPECT_EQ(loaded.GetAllRawFilenames().constLast(), "s");
}

}  // namespace
}  // namespace Lumora
