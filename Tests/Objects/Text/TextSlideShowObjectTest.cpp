/*
 * Checks a text object on its own: scaling to the screen, position, blending, movement, fading,
 * mouse editing and its stored record. InitializeAll prepares it for Play and InitializePreview
 * for Draw; the laid-out characters and the glyph cache both live in VectorText, which the tests
 * inspect afterwards. Placements are fractions of the slide and path points are millionths of it.
 * Ink is whatever differs from the stage background.
 */
#include "Objects/Text/TextSlideShowObject.h"

#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Text/OutlineTools.h"
#include "Objects/Text/SimpleZoomVectorTextEffect.h"
#include "Tests/Support/Playing.h"

namespace Lumora {
namespace {

using namespace Testing;

class TextObject : public TStageTest {
protected:
    TextObject()
    {
        Text.SetText("Größe");
        Text.SetStartTime(0);
        Player.Frame().Clear(Background);
    }

    // Gives the text a zoom of one second at each end. It must run before the object is prepared.
    void AddEffects()
    {
        Text.TextEffect = std::make_unique<TComplexVectorTextEffect>();
        for (auto* role : {&Text.TextEffect->BlendInEffect, &Text.TextEffect->BlendOutEffect}) {
            *role = std::make_unique<TSimpleZoomVectorTextEffect>();
            (*role)->Duration = 1000;
        }
    }

    // Draws a preview at the given size and returns the bounds of the ink. The preview stays
    // initialised, so callers can look at VectorText as it was laid out for that size.
    TRect PreviewInk(int width = 1024, int height = 768)
    {
        TBitmap32 bitmap(width, height, Background);
        EXPECT_TRUE(Text.InitializePreview(bitmap));
        Text.Draw(bitmap, false);
        return InkBounds(bitmap, Background);
    }

    // A left-button event at a slide position. The slide is shown 30 pixels right and 20 down
    // within the player's frame, which serves as the editor's canvas.
    TPreviewEditorInfo Mouse(int x, int y)
    {
        return {x, y, Qt::LeftButton, {}, &Slide, &Player.Frame(), Slide.BoundsRect().Moved(30, 20)};
    }

    TTextSlideShowObject& Text = Show.Objects.AddNew<TTextSlideShowObject>();
    TBitmap32 Slide{400, 300};
};

TEST_F(TextObject, ScalesItsFontForTheScreenAndCachesOnlyWhereThatPays)
{
    // Heights are negative, as Windows counts character height. The width sets the scale: 27 *
    // 1920 / 1024 = 50.6 gives 51, whereas the height would give 38. Halving gives 13.5, rounded
    // to 14, and a tiny screen still gets 1 instead of 0.
    EXPECT_EQ(Text.CalcFontHeight(1024, 768), -27);
    EXPECT_EQ(Text.CalcFontHeight(1920, 1080), -51);
    EXPECT_EQ(Text.CalcFontHeight(512, 384), -14);
    EXPECT_EQ(Text.CalcFontHeight(4, 3), -1);

    const TRect normal = PreviewInk();
    EXPECT_FALSE(Text.VectorText().GlyphCache.empty());
    // Twice the width at an unchanged height still doubles the text.
    EXPECT_NEAR(PreviewInk(2048, 768).Width(), 2 * normal.Width(), 4);
    PreviewInk(320, 240);
    // Small letters are filled twice and go without the cache.
    EXPECT_TRUE(Text.VectorText().FillTwice);
    EXPECT_TRUE(Text.VectorText().GlyphCache.empty());
    Show.SlideShowProperties.QualityMode = ssqmNonRealtime;
    PreviewInk();
    // Without real-time playback the cache is left out even at full size.
    EXPECT_TRUE(Text.VectorText().GlyphCache.empty());
    // The previews at other sizes must not have changed the object's own font.
    EXPECT_EQ(Text.GetFont().Height, -27);

    // Without a show there is no quality mode to ask, and so no cache.
    TTextSlideShowObject detached;
    detached.SetText("Größe");
    TBitmap32 bitmap(1024, 768);
    EXPECT_TRUE(detached.InitializePreview(bitmap));
    EXPECT_FALSE(detached.VectorText().CharVectors.empty());
    EXPECT_TRUE(detached.VectorText().GlyphCache.empty());
}

TEST_F(TextObject, StandsAtItsPosition)
{
    // Only tpDesigned uses the placement, whose left edge is 0.25 * 1024 = 256. With no picture to
    // stand under, tpBelow equals tpBottom.
    for (const auto& [position, centerY] :
         {std::pair{tpTop, 10}, {tpMiddle, 381}, {tpBottom, 753}, {tpBelow, 753}, {tpDesigned, 202}}) {
        Text.SetPosition(position);
        const TRect ink = PreviewInk();
        EXPECT_NEAR((ink.Top + ink.Bottom) / 2, centerY, 3) << int(position);
        EXPECT_NEAR(ink.Left, position == tpDesigned ? 256 : 0, 2) << int(position);
    }

    // An empty placement becomes the whole slide, while one that is not a number makes the
    // preparation fail.
    Text.SetPlacement({});
    EXPECT_EQ(Text.GetDrawRect(Slide), OutlineTools::FixedRect(Slide.BoundsRect()));
    EXPECT_EQ(Text.Placement(), (TDoubleRect{0, 0, 1, 1}));
    Text.SetPlacement({0, 0, NAN, 1});
    EXPECT_FALSE(Text.Initialize(Player, TTextSlideShowObject::TextLevel));
}

TEST_F(TextObject, FillsInVariablesWhenItIsPrepared)
{
    Text.SetText("100%% %unbekannt%");
    Text.InitializeAll(Player);
    // A doubled percent sign becomes one, and an unknown variable stays as written. The
    // description keeps the raw text.
    EXPECT_EQ(Text.VectorText().Text(), "100% %unbekannt%");
    EXPECT_EQ(Text.ObjectDescription(), "Text: 100%% %unbekannt%");
    EXPECT_TRUE(Player.Benchmark().FindBenchmark("itxt") && Player.Benchmark().FindBenchmark("etxt"));
}

TEST_F(TextObject, BlendsInStandsAndBlendsOut)
{
    AddEffects();
    Text.InitializeAll(Player);
    struct TPass {
        int Time;
        int Result;
        bool Visible;
    };
    // The blend-in covers the first second and the blend-out the last of five. In between the text
    // stands still, so at 1001 Play returns the 4000 - 1001 = 2999 ms until the blend-out; during
    // the blends it returns -1.
    for (const TPass& pass : {TPass{0, -1, false},
                              {1000, -1, true},
                              {1001, 2999, true},
                              {4000, 0, true},
                              {4001, -1, true},
                              {5000, -1, false}}) {
        EXPECT_EQ(Pass(Text, pass.Time), pass.Result) << pass.Time;
        EXPECT_EQ(CountPixels(Player.Frame(), clWhite32) > 0, pass.Visible) << pass.Time;
    }
}

TEST_F(TextObject, LeavesNoTrailOnItsPathButKeepsItsLastFrame)
{
    AddEffects();
    // On the 320 x 240 stage the box is 128 x 48 pixels, so its centre lies 64 and 24 from its
    // corner.
    Text.SetPlacement({0, 0, 0.4, 0.2});
    Text.CreateMoveable();
    // 1.1 times the width: the path ends beyond the right edge, so the text is also clipped on its
    // way.
    Text.GetMoveable()->AddKey(5000, {1'100'000, 900'000});
    Text.SetFont({.Name = "Arial", .Height = -90});
    TFakePlayer player(&Show, {320, 240});
    player.Frame().Clear(Background);
    for (const TFontEffect effect : {feNone, feBorder, fe3D, feShadow}) {
        // Prepared anew for each font effect, as border, depth and shadow change how far the ink
        // reaches.
        Text.DeInit();
        Text.SetFontEffect(effect);
        Text.InitializeAll(player);
        for (player.Time = 0; player.Time < 5000; player.Time += 137) {
            EXPECT_EQ(Text.Play(player, false), -1);
            // RestoreBackground relies on this rectangle: ink outside it would stay behind as a
            // trail, which the count below would find.
            EXPECT_TRUE(Covers(Text.RectAffected().Inflated(1, 1), InkBounds(player.Frame(), Background)));
            Text.RestoreBackground(player);
            ASSERT_EQ(CountPixels(player.Frame(), Background), 320 * 240) << player.Time;
        }
    }

    player.Time = 2500;
    // With true this is the last frame, and the following RestoreBackground leaves it standing.
    Text.Play(player, true);
    Text.RestoreBackground(player);
    const TVector2D center = Text.GetMoveable()->GetValue(2500, 320, 240);
    const TRect ink = InkBounds(player.Frame(), Background);
    EXPECT_NEAR(ink.Left, center.X - 64, 2);
    EXPECT_NEAR(ink.Top, center.Y - 24, 2);
}

TEST_F(TextObject, FadesAwayAndIsBackInTheNextPreview)
{
    Text.SetFontEffect(feBorder);
    Text.CreateTransparency();
    // Opaque at the start and fully transparent after one second.
    Text.GetTransparency()->AddKey(0, 255);
    Text.GetTransparency()->AddKey(1000, 0);
    const TRect ink = PreviewInk();
    Text.InitializeAll(Player);
    Pass(Text, 0);
    EXPECT_EQ(InkBounds(Player.Frame(), Background), ink);
    // Fully faded, the text paints nothing and reports an empty rectangle, so there is nothing to
    // restore.
    EXPECT_EQ(Pass(Text, 1000), -1);
    EXPECT_EQ(InkBounds(Player.Frame(), Background), TRect{});
    EXPECT_EQ(Text.RectAffected(), TRect{});

    Text.DeInit();
    EXPECT_FALSE(Text.PreviewInitialized());
    // The faded state of the playback must not carry over: the new preview is opaque and in the
    // same place.
    EXPECT_EQ(PreviewInk(), ink);
    EXPECT_FALSE(Text.VectorText().GlyphCache.empty());
    Text.DeInitPreview();
    EXPECT_FALSE(Text.PreviewInitialized());
    EXPECT_TRUE(Text.VectorText().CharVectors.empty());
    EXPECT_TRUE(Text.VectorText().GlyphCache.empty());
}

TEST_F(TextObject, DraggingWrapsTheTextAnewAndTakesThePathAlong)
{
    Text.SetText("eins zwei drei vier");
    Text.CreateMoveable();
    Text.InitializePreview(Slide);
    int redraws = 0;
    Text.SetOnObjectNeedRedraw([&](IPreviewEditor*) { ++redraws; });
    Show.SetModified(false);

    // The press is on the right edge, 300 / 400 = 0.75, and moves it to 150 / 400 = 0.375. The
    // left edge stays.
    EXPECT_TRUE(Drag(Text, Mouse(300, 150), Mouse(150, 150)));
    EXPECT_EQ(Text.Placement(), (TDoubleRect{0.25, 0.25, 0.375, 0.75}));
    // The path's first point follows the centre of the box: (0.25 + 0.375) / 2 = 0.3125.
    EXPECT_EQ(Text.GetMoveable()->Key(0).Value, (TVector2D{312'500, 500'000}));
    EXPECT_EQ(Text.GetMouseCursor(Mouse(150, 100)), Qt::SizeHorCursor);
    EXPECT_GT(redraws, 0);
    EXPECT_FALSE(Show.Modified());
    Text.Draw(Slide, false);
    // The box is now 50 pixels wide, so the last character has moved to a lower line.
    EXPECT_GT(Text.VectorText().CharVectors.back()->Y, 0);

    Text.AfterDrawObject(Mouse(0, 0));
    // The box starts at (100, 75) on the slide, which is (130, 95) on the canvas; the frame drawn
    // around it reaches 3 pixels further out.
    EXPECT_EQ(InkBounds(Player.Frame(), Background).TopLeft(), (TPoint{127, 92}));
}

TEST_F(TextObject, PressesAtAFixedPositionMoveNothingAndEnd)
{
    Text.SetPosition(tpTop);
    Text.CreateMoveable();
    Text.GetMoveable()->AddKey(1000, {900'000, 900'000});
    // The press lands on the second path point, 0.9 * 400 = 360 and 0.9 * 300 = 270, and selects
    // it even though the text has a fixed position.
    EXPECT_TRUE(Drag(Text, Mouse(360, 270), Mouse(360, 270)));
    EXPECT_EQ(Text.GetSelectedMovePoint(), 1);
    Text.Assign(*Text.Clone());
    // The selection belongs to editing, so assigning from a copy clears it.
    EXPECT_EQ(Text.GetSelectedMovePoint(), -1);

    EXPECT_TRUE(Drag(Text, Mouse(120, 100), Mouse(10, 10)));
    Text.SetPosition(tpDesigned);
    // The drag ended with its release. A later move must not resume it, even now that the position
    // could be dragged.
    Text.MouseMove(Mouse(20, 20));
    EXPECT_EQ(Text.Placement(), (TDoubleRect{0.25, 0.25, 0.75, 0.75}));
}

TEST_F(TextObject, StoredRecord)
{
    const QByteArray looks = Hex("FFFFFFFF 000000FF 03 00 01 03");
    // Four little-endian doubles: 0.25, 0.25, 0.75 and 0.75.
    const QByteArray placement = Hex("000000000000D03F 000000000000D03F 000000000000E83F 000000000000E83F");
    const QByteArray bytes = RecordOf(Text);
    // The text is stored with one byte per character, F6 for ö and DF for ß. The five closing
    // sub-chunks are empty: a length of 4 counts just itself.
    const QByteArray tail = Hex("05000000 4772F6DF65 16000000 16000000 080000FF 05000000 417269616C 14000000 00")
                            + looks + placement + Hex("04000000").repeated(5);
    EXPECT_EQ(bytes.right(tail.size()), tail);

    AddEffects();
    Text.CreateZoomable();
    Text.CreateMoveable();
    Text.SetFont({"Serif", -40, clRed, {fsBold}});
    Text.SetFontColor(1);
    Text.SetBorderColor(2);
    Text.SetFontEffect(fe3D);
    Text.SetAlignment(taCenter);
    Text.SetAntiAliasing(false);
    Text.SetPosition(tpMiddle);
    TTextSlideShowObject loaded;
    ASSERT_TRUE(LoadRecord(loaded, RecordOf(*Text.Clone())));
    EXPECT_EQ(RecordOf(loaded), RecordOf(Text));

    // Unknown ordinals give the defaults, and empty sub-chunks take away what was there.
    ASSERT_TRUE(LoadRecord(loaded, QByteArray(bytes).replace(looks, Hex("FFFFFFFF 000000FF 04 03 01 05"))));
    EXPECT_EQ(RecordOf(loaded), bytes);
    // One byte short, the last sub-chunk's length is incomplete and the load fails.
    EXPECT_FALSE(LoadRecord(loaded, bytes.chopped(1)));
}

}  // namespace
}  // namespace Lumora
