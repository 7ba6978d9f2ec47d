/*
 * Checks the layout and drawing of vector text through a fixture that owns one text object.
 * Measure lays a string out without a bitmap, Lines turns the laid-out characters into a readable
 * string, and Render draws the current text into a fresh bitmap. Render also stores the bounds
 * that the draw returned in Covered, so a test must compare them before it renders again.
 */
#include "Objects/Text/VectorText.h"

#include "Objects/Text/OutlineTools.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

namespace Lumora {
namespace {

using namespace Testing;

class VectorText : public testing::Test {
protected:
    VectorText() { Text.Font.Height = -40; }

    TFixedRect Measure(const QString& text, int width)
    {
        Text.SetText(text);
        Text.ForceMeasure();
        return Text.DrawRect({0, 0, Fixed(width), 0}, nullptr, true);
    }

    /// The visible characters, with "|" between lines.
    QString Lines(const QString& text, int width)
    {
        Measure(text, width);
        QString result;
        TFixed lineY = 0;
        for (const auto& character : Text.CharVectors) {
            if (!character->Visible)
                continue;
            // The exchange stores the new Y and gives back the old one, so a bar goes in where two
            // successive visible characters differ in Y. As lineY starts at 0, the first line must
            // lie at Y 0, or the result would begin with a bar.
            if (std::exchange(lineY, character->Y) != character->Y)
                result += u'|';
            result += QString::fromUcs4(&character->Char, 1);
        }
        return result;
    }

    TBitmap32 Render(TColor32 background = Background)
    {
        TBitmap32 bitmap(400, 200, background);
        // The fractions put the text between whole pixels, so the bounds are rounded outwards to
        // take in pixels that are only partly covered.
        Covered = OutlineTools::RoundOutwards(Text.Draw(Fixed(20.4), Fixed(20.7), &bitmap, Fixed(300), false));
        return bitmap;
    }

    TVectorText Text;
    TRect Covered;
};

TEST_F(VectorText, BreaksLines)
{
    EXPECT_EQ(Lines("HH HH", 200), "HH HH");
    EXPECT_EQ(Lines("HH HH", 100), "HH|HH");
    EXPECT_EQ(Lines("HH-HH", 110), "HH-|HH");
    EXPECT_EQ(Lines("HHHHH", 100), "HHH|HH");
    // A lone line feed neither breaks the line nor shows, while the pair \r\n further down breaks
    // it once.
    EXPECT_EQ(Lines("A\nB", 100), "AB");
    EXPECT_EQ(Lines("Ł\U0001D538", 100), "Ł\U0001D538");
    EXPECT_EQ(Lines("A\r\nB", 100), "A|B");
    EXPECT_EQ(Text.LineBreakCount, 1);
    // The second line starts 1.2 character heights below the first: a height of 50 would give 50 +
    // 10 = 60.
    EXPECT_EQ(Text.CharVectors.back()->Y, Text.MaxCharHeight + Text.MaxCharHeight / 5);

    // A rectangle 1 px less than empty makes a wrap width of 0, which wraps nothing, with any effect.
    for (const TFontEffect effect : {feNone, feBorder, fe3D, feShadow}) {
        Text.FontEffect = effect;
        EXPECT_EQ(Lines("HH HH-HH", -1), "HH HH-HH") << int(effect);
    }
}

TEST_F(VectorText, EmptyBoundsShowTheWrapWidthOfEachEffect)
{
    EXPECT_EQ(Measure("", 100), (TFixedRect{Fixed(-2), Fixed(-2), Fixed(2), Fixed(2)}));
    Text.Alignment = taRightJustify;
    // Right-justified, the empty bounds sit around the wrap width, so their left edge reveals it:
    // 101 - 2 = 99 without an effect, 99 - 2 = 97 with a shadow.
    for (const auto& [effect, wrapWidth] : {std::pair{feNone, 101}, {feBorder, 100}, {fe3D, 100}, {feShadow, 99}}) {
        Text.FontEffect = effect;
        EXPECT_EQ(Measure("", 100).Left, Fixed(wrapWidth - 2));
    }
}

TEST_F(VectorText, CentringIgnoresClosingSpacesAndOnlyTheFirstOverhangIsPushedIn)
{
    Measure("j\rj", 200);
    // Index 1 is the line break, so 0 and 2 are the letters. The first j is moved right by what
    // reaches left of its origin; the second stays at 0.
    EXPECT_EQ(Text.CharVectors[0]->X, -Text.CharVectors[0]->Metrics.gmptGlyphOrigin.X);
    EXPECT_GT(Text.CharVectors[0]->X, 0);
    EXPECT_EQ(Text.CharVectors[2]->X, 0);

    Text.Alignment = taCenter;
    Measure("H\rH  ", 200);
    EXPECT_NEAR(FixedToFloat(Text.GlyphCenter(*Text.CharVectors[0], {}).X), 100, 1.5);
    EXPECT_EQ(Text.CharVectors[2]->X, Text.CharVectors[0]->X);
}

TEST_F(VectorText, StaysInsideItsBoundsAndFadesCompletely)
{
    for (const bool cached : {false, true}) {
        for (const TFontEffect effect : {feNone, feBorder, fe3D, feShadow}) {
            for (const TTextAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
                SCOPED_TRACE(testing::Message() << cached << int(effect) << int(alignment));
                Text.FreeData();
                Text.FontEffect = effect;
                Text.Alignment = alignment;
                Text.SetText("jÄ\"ß€ Łódź_ fjord-gy");
                if (cached)
                    Text.CreateBitmaps();

                Text.MasterAlpha = 255;
                const TBitmap32 shown = Render();
                EXPECT_TRUE(Covers(Covered, InkBounds(shown, Background)));
                // A blank picture would fit inside any bounds, so enough white pixels must be
                // there as well.
                EXPECT_GT(CountPixels(shown, clWhite32), 500);
                Text.MasterAlpha = 0;
                EXPECT_EQ(InkBounds(Render(), Background), TRect{});
            }
        }
    }
}

TEST_F(VectorText, CachedGlyphsShareABaselineAndHaveNoFringe)
{
    Text.FontEffect = feNone;
    Text.FontColor = clBlack32;
    Text.Font.Height = -27;
    Text.SetText("Hxzil");
    Render();  // moves the polygons, which the cache must not inherit
    Text.CreateBitmaps();
    EXPECT_EQ(InkBounds(Render(clBlack32), clBlack32), TRect{});

    const TBitmap32 bitmap = Render();
    for (const auto& character : Text.CharVectors) {
        TBitmap32 column(FixedCeil(character->GetWidth()), bitmap.Height());
        column.Draw(-FixedFloor(Text.GlyphCorner(*character, {Fixed(20), 0}).X), 0, bitmap);
        // None of these letters goes below the baseline, so the ink of each column must end in the
        // same row.
        EXPECT_EQ(InkBounds(column, Background).Bottom, FixedFloor(Fixed(20.7) + Text.MaxCharHeight));
    }
}

TEST_F(VectorText, RaisedRingsAreRoundAndOpen)
{
    Text.Font.Height = -300;
    Text.FontEffect = feNone;
    Text.SetText("°");
    TBitmap32 bitmap(100, 100, Background);
    TCharVector& ring = *Text.CharVectors[0];
    Text.DrawGlyph(bitmap, ring, {Fixed(50), Fixed(50)}, {clWhite32, 0, 0});
    // The middle of the ring must stay unpainted.
    EXPECT_EQ(bitmap.Pixel(50, 50), Background);
    for (const TArrayOfFixedPoint& contour : ring.Polygon->Points) {
        for (std::size_t i = 1; i < contour.size(); ++i)
            EXPECT_LE(OutlineTools::Distance(contour[i - 1], contour[i]), Fixed(8));
    }
}

TEST_F(VectorText, HugeFontsAreNotCached)
{
    // MinInt has no positive counterpart in an int, which makes it the hardest height to handle.
    Text.Font.Height = MinInt;
    Text.SetText("WWWWWWWW");
    Text.CreateBitmaps();
    EXPECT_TRUE(Text.GlyphCache.empty());
    Render();
}

}  // namespace
}  // namespace Lumora
