/*
 * Checks the zoom effect that brings a text in or out character by character, the effect file and
 * the duration editor. The Zoomer tests compare frames with a drawing of the text at rest,
 * counting time from the effect's first Play. The file tests build records byte by byte: a name,
 * then one sub-chunk each for blend-in and blend-out, whose length counts its own four bytes and
 * lets a reader step over contents it does not use.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Text/OutlineTools.h"
#include "Objects/Text/SimpleZoomVectorTextEffect.h"
#include "Objects/Text/VectorText.h"
#include "Objects/Text/VectorTextEffectPropertyFrame.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

#include <QTest>

namespace Lumora {
namespace {

using namespace Testing;

class Zoomer : public testing::Test {
protected:
    // The first Play comes at 700 instead of 0, so an effect that took the clock for its own
    // elapsed time would be too far on.
    static constexpr int LateStart = 700;

    Zoomer()
    {
        Text.Font.Height = -40;
        Text.FontEffect = feNone;
        Text.SetText("HHHH");
        Text.Draw(Fixed(100), Fixed(100), &AtRest, 0, false);
    }

    // The first Play after Initialize fixes the effect's start, so At(0) must come before other
    // times.
    void Start()
    {
        Effect.Initialize(AtRest.BoundsRect(), Text);
        At(0);
    }

    // Plays the same moment twice. With true the effect must leave the frame alone and still
    // return the rectangle it would touch; with false it draws, must return the same rectangle and
    // keep its ink inside. Touched holds the result for the caller.
    TBitmap32 At(int elapsed)
    {
        TBitmap32 frame(300, 250, clBlack32);
        Touched = Effect.Play(frame, Fixed(100), Fixed(100), LateStart + elapsed, true);
        EXPECT_EQ(InkBounds(frame, clBlack32), TRect{});
        EXPECT_EQ(Effect.Play(frame, Fixed(100), Fixed(100), LateStart + elapsed, false), Touched);
        EXPECT_TRUE(Covers(OutlineTools::RoundOutwards(Touched), InkBounds(frame, clBlack32)));
        return frame;
    }

    TVectorText Text;
    TBitmap32 AtRest{300, 250, clBlack32};
    TSimpleZoomVectorTextEffect Effect;
    TFixedRect Touched;
};

TEST_F(Zoomer, BlendsInFromNothingToThePlainText)
{
    Start();
    EXPECT_EQ(InkBounds(At(0), clBlack32), TRect{});
    EXPECT_FALSE(At(1800).SamePixels(AtRest));
    // The times fit steps of 2000 / (4 + 8) = 166.7 ms: characters start one step apart and take 8
    // each, so the last of the four ends after 11 steps, at 1833.3.
    EXPECT_TRUE(At(1834).SamePixels(AtRest));

    // The text now draws from ready-made bitmaps, so the picture at rest is redrawn the same way
    // before comparing.
    Text.CreateBitmaps();
    AtRest.Clear();
    Text.Draw(Fixed(100), Fixed(100), &AtRest, 0, false);
    EXPECT_TRUE(At(1834).SamePixels(AtRest));
}

TEST_F(Zoomer, BlendsOutToNothing)
{
    Effect.EnableBlendOut();
    Start();
    EXPECT_TRUE(At(0).SamePixels(AtRest));
    At(1834);
    // A vanished text touches nothing, so the rectangle is empty too.
    EXPECT_EQ(Touched, TFixedRect{});
}

TEST_F(Zoomer, ScalesAndFadesACharacterHalfWay)
{
    Effect.ZoomY = Fixed(0.5);
    Start();
    // At 667 all four characters are under way; hiding the others leaves the first one's rectangle
    // alone.
    for (int i : {1, 2, 3})
        Text.CharVectors[i]->Visible = false;
    // Half of the 8 * 166.7 = 1333 ms that one character takes.
    const TBitmap32 frame = At(667);

    const TCharVector& first = *Text.CharVectors[0];
    // The rectangle has four pixels of margin in each direction, taken off before comparing. The
    // height factor of 0.75 is midway between the 0.5 set above and full size.
    EXPECT_NEAR(double(Touched.Right - Touched.Left - Fixed(4)) / first.GetWidth(), 2.5, 0.01);
    EXPECT_NEAR(double(Touched.Bottom - Touched.Top - Fixed(4)) / first.GetHeight(), 0.75, 0.01);
    // Half-transparent white on black gives at most 127, or 7F, in each colour. The scan line
    // after the last row serves as the end of the range.
    EXPECT_EQ(*std::max_element(frame.ConstBits(), frame.ConstScanLine(frame.Height())), 0xFF7F7F7F);
}

TEST_F(Zoomer, SurvivesAnyStoredValues)
{
    // The values aim at overflow and division by zero; -4 also cancels the four characters when
    // count and overlap are added.
    for (const int value : {MinInt, -4, 0, MaxInt}) {
        Effect.Duration = Effect.Overlap = value;
        Start();
        At(1);
        // Duration and overlap return to ordinary values, so that the extreme zooms are reached
        // with the characters under way.
        Effect.Duration = 2000;
        Effect.Overlap = 8;
        Effect.ZoomX = Effect.ZoomY = value;
        At(500);
    }
}

// The name "N", an empty blend-in of 4 bytes, and a blend-out of 0x33 = 51 bytes: its length, the
// length of the class name, 27 letters and four integers.
const QByteArray OnlyBlendOut = Hex("01000000") + "N" + Hex("04000000 33000000 1B000000")
                                + "TSimpleZoomVectorTextEffect" + Hex("D0070000 08000000 00000500 00000500");

TEST(TextEffectFile, HoldsTheRecordInOneChunk)
{
    TTempFolder folder;
    TComplexVectorTextEffect saved;
    saved.Name = "N";
    saved.BlendOutEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    ASSERT_TRUE(saved.Clone()->SaveToFile(folder.Path("Weit.weg.tfx")));
    const QByteArray bytes = TFileStream(folder.Path("Weit.weg.tfx"), fmOpenRead).ReadToEnd();
    // File type 0x506 and version 0x100 stand at offsets 12 and 20, the two bytes damaged further
    // down.
    EXPECT_EQ(bytes.mid(12, 12), Hex("06050000 01000000 00010000"));
    // The chunk's length counts its 12-byte header: 12 + 60 = 72 = 0x48.
    EXPECT_EQ(bytes.mid(32), "CHNK" + Hex("00010000 48000000") + OnlyBlendOut);

    TComplexVectorTextEffect loaded;
    loaded.BlendInEffect = std::make_unique<TVectorTextEffect>();
    ASSERT_TRUE(loaded.LoadFromFile(folder.Path("Weit.weg.tfx")));
    // The name comes from the file name without its last extension, not from the stored "N".
    EXPECT_EQ(loaded.Name, "Weit.weg");
    // The empty sub-chunk removes the effect that was set before loading.
    EXPECT_FALSE(loaded.BlendInEffect);
    EXPECT_TRUE(Is<TSimpleZoomVectorTextEffect>(loaded.BlendOutEffect.get()));

    // Another file type and another version.
    for (const int offset : {12, 20}) {
        QByteArray damaged = bytes;
        --damaged[offset];
        EXPECT_FALSE(loaded.LoadFromFile(folder.Write("bad.tfx", damaged))) << offset;
        // A rejected file leaves the object as it was.
        EXPECT_EQ(loaded.Name, "Weit.weg");
        EXPECT_TRUE(loaded.BlendOutEffect);
    }
    // A sub-chunk too short for its effect's last field: the effect keeps what it could read.
    QByteArray cut = bytes;
    // Byte 53 is the low byte of the blend-out's length: 32 of file header, 12 of chunk header, 5
    // for the name and 4 for the empty blend-in come before it.
    --cut[53];
    ASSERT_TRUE(loaded.LoadFromFile(folder.Write("kurz.tfx", cut)));
    EXPECT_EQ(loaded.Name, "kurz");
    EXPECT_TRUE(Is<TSimpleZoomVectorTextEffect>(loaded.BlendOutEffect.get()));
}

TEST(TextEffectFile, TheLastRecordCountsAndOtherChunksArePassedOver)
{
    TComplexVectorTextEffect first;
    first.BlendOutEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    TComplexVectorTextEffect second;
    second.BlendInEffect = std::make_unique<TSimpleZoomVectorTextEffect>();
    second.BlendInEffect->Duration = 1234;

    TTempFolder folder;
    {
        TQBFFileWinTypes file(folder.Path("zwei.tfx"), ssStreamCreate);
        file.SetFormat(0x506);
        file.SetFileFormatVersion(0x100);
        // The later chunk of the same kind replaces this one completely, so its blend-out must not
        // survive in the loaded object.
        file.WriteChunk(0x100, [&] { return first.SaveToStream(file); });
        file.WriteChunk(0x200, [&] { file.WriteInteger(-1); });
        file.WriteChunk(0x100, [&] { return second.SaveToStream(file); });
        file.Close();
    }
    TComplexVectorTextEffect loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.Path("zwei.tfx")));
    EXPECT_FALSE(loaded.BlendOutEffect);
    ASSERT_TRUE(loaded.BlendInEffect);
    EXPECT_EQ(loaded.BlendInEffect->Duration, 1234);
}

TEST(TextEffectFile, PassesOverClassesThatAreNoEffects)
{
    const QByteArray wrongKind = Hex("1A000000 11000000") + "TTimeIntegerValue" + Hex("FF");
    // Offset 5, behind the name, holds the empty blend-in. The replacement is 0x1A = 26 bytes
    // long, including a last byte that must be skipped with it for the blend-out to be found.
    TMemoryStream stream(QByteArray(OnlyBlendOut).replace(5, 4, wrongKind));
    TComplexVectorTextEffect effect;
    ASSERT_TRUE(effect.LoadFromStream(stream));
    EXPECT_FALSE(effect.BlendInEffect);
    EXPECT_TRUE(effect.BlendOutEffect);
}

TEST(TextEffectFile, ABlendInRecordThatEndsEarlyKeepsWhatItHolds)
{
    // The blend-in record stops after its duration and its overlap; the blend-out follows whole.
    const QByteArray shortBlendIn = Hex("2B000000 1B000000") + "TSimpleZoomVectorTextEffect" + Hex("E8030000 03000000");
    TMemoryStream stream(QByteArray(OnlyBlendOut).replace(5, 4, shortBlendIn));
    TComplexVectorTextEffect effect;
    ASSERT_TRUE(effect.LoadFromStream(stream));
    const auto* blendIn = dynamic_cast<TSimpleZoomVectorTextEffect*>(effect.BlendInEffect.get());
    ASSERT_TRUE(blendIn);
    EXPECT_EQ(blendIn->Duration, 1000);
    EXPECT_EQ(blendIn->Overlap, 3);
    EXPECT_EQ(blendIn->ZoomX, TSimpleZoomVectorTextEffect().ZoomX);
    const auto* blendOut = dynamic_cast<TSimpleZoomVectorTextEffect*>(effect.BlendOutEffect.get());
    ASSERT_TRUE(blendOut);
    EXPECT_EQ(blendOut->Duration, 2000);
    EXPECT_EQ(blendOut->Overlap, 8);
}

TEST(TextEffectFrame, EditsTheDurationInSeconds)
{
    // The zoom effect offers no frame of this kind; the base class does.
    EXPECT_EQ(TSimpleZoomVectorTextEffect().GetPropertyFrameClass(), nullptr);
    TVectorTextEffect effect;
    effect.Duration = 1254;
    const auto frame = effect.GetPropertyFrameClass()->Create<TVectorTexteffectPropertyFrame>();
    frame->Effect = &effect;
    frame->UpdateFrame();
    EXPECT_EQ(frame->DurationEdit->text(), "1,25");
    // The display rounds 1.254 to two decimals, but filling the frame must not write the rounded
    // 1250 back.
    EXPECT_EQ(effect.Duration, 1254);

    frame->DurationEdit->selectAll();
    // Typed with a decimal comma; the closing Enter commits half a second as 500 ms.
    QTest::keyClicks(frame->DurationEdit, "0,5\r");
    EXPECT_EQ(effect.Duration, 500);
}

}  // namespace
}  // namespace Lumora
