#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"

#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Text/OutlineTools.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/FakePlayer.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Sounds.h"

namespace Lumora {
namespace {

using namespace Testing;

constexpr TColor32 Background = 0xFF406080;

/// Draws nothing while it runs.
class TBlankTransition : public TTransitionPlugin {
public:
    bool Works = true;

    bool Init(const TRect& destRect, TBitmap32& bitmap) override
    {
        return Works && TTransitionPlugin::Init(destRect, bitmap);
    }
};

class Composite : public testing::Test {
protected:
    Composite()
    {
        TBitmap(TBitmap32(40, 30, clRed32)).SaveToFile(Folder.Path("red.bmp"));
        Show.SetFilename(Folder.Path("show.qsx"));
        Object.SetFilename("red.bmp");
        Object.SetText("Überall");
        Object.SetStartTime(0);
        Object.FreeTransition();
    }

    int PrepareAndPlay()
    {
        Object.DeInit();
        Player.Frame().Clear(Background);
        Object.InitializeAll(Player);
        return Object.Play(Player, false);
    }

    /// Where the letters' white is.
    static TRect CaptionIn(TBitmap32 bitmap)
    {
        std::replace_if(
            bitmap.Bits(), bitmap.ScanLine(bitmap.Height()), [](TColor32 pixel) { return pixel != clWhite32; }, 0);
        return InkBounds(bitmap, 0);
    }

    static QByteArray Saved(const TSlideShowObject& object)
    {
        TMemoryStream stream;
        EXPECT_TRUE(object.SaveToStream(stream));
        return stream.Data();
    }

    TTempFolder Folder;
    TSlideShow Show;
    TPicTextSoundCompositeSlideShowObject& Object = Show.Objects.AddNew<TPicTextSoundCompositeSlideShowObject>();
    TFakePlayer Player{&Show};
};

TEST_F(Composite, ShowsItsCaptionAtTheSamePlaceInPlaybackAndPreview)
{
    Object.SetPlacement({0.25, 0.25, 0.75, 0.75});
    Object.SetTextPlacement({0.5, 0.125, 1, 0.25});
    struct TCase {
        TTextPosition Position;
        TPoint Corner;
    };
    for (const bool fillBorder : {true, false}) {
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
            EXPECT_EQ(Player.Frame().Pixel(767, 192), clRed32);
            EXPECT_EQ(Player.Frame().Pixel(768, 192), fillBorder ? clBlack32 : Background);

            // As a collage draws its prepared children.
            TBitmap32 bitmap(1024, 768, Background);
            Object.Draw(bitmap, true);
            EXPECT_TRUE(bitmap.SamePixels(Player.Frame()));

            Object.DeInit();
            bitmap.Clear(Background);
            ASSERT_TRUE(Object.InitializePreview(bitmap));
            Object.Draw(bitmap, true);
            EXPECT_EQ(CaptionIn(bitmap), TRect{});
            Object.Draw(bitmap, false);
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
    EXPECT_NEAR(Object.VectorText().MaxCharHeight, 2 * normalHeight, FixedOne / 8);
    EXPECT_EQ(Object.GetFont().Size(), 20);
    const TFixed height = Object.TextRect().Bottom - Object.TextRect().Top;
    EXPECT_EQ(Object.GetDrawRect(screen, screen), (TFixedRect{0, Fixed(1536) - height, Fixed(2048), Fixed(1536)}));

    Object.ShowText = false;
    PrepareAndPlay();
    EXPECT_EQ(CountPixels(Player.Frame(), clRed32), 1024 * 768);
}

TEST_F(Composite, EntersWithItsTransitionUnlessTheShowHasThemOff)
{
    Object.SetTransition(std::make_unique<TBlankTransition>());
    EXPECT_EQ(PrepareAndPlay(), -1);
    EXPECT_EQ(Player.Frame().Pixel(9, 9), Background);
    Player.Time = 2001;
    EXPECT_EQ(Object.Play(Player, false), 2999);
    EXPECT_EQ(Player.Frame().Pixel(9, 9), clRed32);

    Player.Time = 0;
    Show.SlideShowProperties.TransitionsOff = true;
    EXPECT_EQ(PrepareAndPlay(), 5000);

    dynamic_cast<TBlankTransition&>(*Object.Transition()).Works = false;
    EXPECT_FALSE(Object.Initialize(Player, TEntryTransition::Level));
    EXPECT_TRUE(Object.LoadError());
}

TEST_F(Composite, LastsAsLongAsItsSoundWhichAChildPlays)
{
    const TSoundStudio studio;
    Folder.Write("tone.wav", ToneFile(10000));
    Object.SetSoundFilename("tone.wav");
    EXPECT_EQ(Object.GetDuration(), 10600);
    EXPECT_TRUE(Object.GetSoundCopy());

    Object.DurationFromSound = false;
    Object.SetDuration(5000);
    Object.SetStartTime(70);
    Object.Volume = 99;
    EXPECT_EQ(Object.GetDuration(), 5600);
    auto& child = dynamic_cast<TSoundSlideShowObject&>(*Object.CreateChildren()->First());
    EXPECT_EQ(child.GetDuration(), 6200);
    EXPECT_EQ(child.GetStartTime(), 70);
    EXPECT_EQ(child.Volume, 99);
    child.InitializeAll(Player);
    EXPECT_TRUE(Object.GetSound() && Object.GetSound()->Initialized());
    Object.DeInitPlayer();
    EXPECT_FALSE(Object.GetSound());

    EXPECT_EQ(Object.GetAllFilenames(), (QStringList{Folder.Path("red.bmp"), Folder.Path("tone.wav")}));
    Object.ChangeFilename(Folder.Path("tone.wav"), "moved.wav");
    EXPECT_EQ(Object.GetAllRawFilenames(), (QStringList{"red.bmp", "moved.wav"}));
    Object.SetSoundFilename("missing.wav");
    EXPECT_EQ(Object.SoundLength(), -1);

    TPicTextSoundCompositeSlideShowObject detached;
    detached.SetSoundFilename(Folder.Path("tone.wav"));
    EXPECT_EQ(detached.GetDuration(), 10600);
}

TEST_F(Composite, PictureAndCaptionAreDraggedApart)
{
    TBitmap32 slide(400, 300);
    const auto drag = [&](TPoint from, TPoint to) {
        const auto at = [&](TPoint p) {
            return TPreviewEditorInfo{p.X, p.Y, Qt::LeftButton, {}, &slide, &slide, slide.BoundsRect()};
        };
        EXPECT_TRUE(Object.MouseDown(at(from)));
        EXPECT_TRUE(Object.MouseMove(at(to)));
        Object.MouseUp(at(to));
    };
    Object.InitializePreview(slide);
    drag({200, 150}, {240, 150});
    EXPECT_EQ(Object.Placement(), (TDoubleRect{0.1, 0, 1.1, 1}));

    const TDoubleRect offGrid{0.0001, 0, 1, 1};
    Object.SetPlacement(offGrid);
    Object.SetTextPosition(tpDesigned);
    Object.SetTextPlacement({0.25, 0.25, 0.75, 0.75});
    drag({200, 150}, {100, 75});
    EXPECT_EQ(Object.TextPlacement(), (TDoubleRect{0, 0, 0.5, 0.5}));
    EXPECT_EQ(Object.Placement(), offGrid);
    EXPECT_TRUE(Object.PreviewInitialized());
}

TEST_F(Composite, StoredRecord)
{
    Object.SetText("A");
    Object.SetSoundFilename("s");
    const QByteArray noTransition = Hex("08000000 00000000");
    const QByteArray text = Hex("50000000 01000000 41 16000000 16000000 080000FF 05000000 417269616C 14000000 00"
                                "FFFFFFFF 000000FF 03 00 01 02")
                            + QByteArray(32, 0) + Hex("01");
    const QByteArray sound = Hex("18000000 01000000 73 FFFFFFFF 01 01 FF000000 01 E8030000");
    const QByteArray bytes = Saved(Object);
    const QByteArray tail = noTransition + text + sound;
    EXPECT_EQ(bytes.right(tail.size()), tail);

    Object.SetTransition(TPicTextSoundCompositeSlideShowObject().Transition()->Clone());
    Object.ShowText = Object.DurationFromSound = Object.FadeMusic = false;
    Object.Volume = Object.FadeTime = 7;
    Object.SoundEnd = seFadeOut;
    TPicTextSoundCompositeSlideShowObject loaded;
    TMemoryStream changed(Saved(*Object.Clone()));
    ASSERT_TRUE(loaded.LoadFromStream(changed));
    EXPECT_EQ(Saved(loaded), Saved(Object));

    const QByteArray wrongKind = Hex("1D000000 01000000 11000000") + "TTimeIntegerValue";
    TMemoryStream foreign(bytes.chopped(tail.size()) + wrongKind + text + sound);
    ASSERT_TRUE(loaded.LoadFromStream(foreign));
    EXPECT_EQ(Saved(loaded), bytes);
}

}  // namespace
}  // namespace Lumora
