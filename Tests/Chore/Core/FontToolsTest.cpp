/*
 * Checks the drawing and measuring of text with effects by the ink left on a white bitmap, and the
 * other font helpers by their results for given names and sizes. The file lookup needs Liberation
 * Serif to be installed.
 */
#include "Chore/Core/FontTools.h"

#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

namespace Lumora::FontTools {
namespace {

using namespace Testing;

const TFont Font{.Name = "Arial", .Height = -40, .Color = clRed};

TEST(FontTools, EffectsWidenTheText)
{
    const auto draw = [](TTextEffect effect) {
        TBitmap32 bitmap(80, 60, clWhite32);
        TCanvas canvas(bitmap);
        DrawTextWithEffects(canvas, Font, {5, 5, 80, 60}, -1, "H", DT_LEFT, effect, clBlue, clLime);
        // The canvas must let go of the bitmap before it is returned.
        canvas.end();
        return bitmap;
    };
    const TRect plain = InkBounds(draw(teNone), clWhite32);
    for (const TTextEffect effect : {teShadow, teBorder, teBorder3D}) {
        const TBitmap32 bitmap = draw(effect);
        // An effect adds two pixels at the right and the bottom and none at the left or top: ink
        // of 10 by 20 becomes 12 by 22.
        EXPECT_EQ(InkBounds(bitmap, clWhite32), plain.United(plain.Moved(2, 2)));
        EXPECT_GT(CountPixels(bitmap, clRed32), 0);
        // Lime, the last colour passed, shows in the 3D border only.
        EXPECT_EQ(CountPixels(bitmap, clLime32) > 0, effect == teBorder3D);
    }
}

TEST(FontTools, MeasuringDrawsNothingAndAllowsForTheBorder)
{
    TBitmap32 bitmap(200, 100, clWhite32);
    TCanvas canvas(bitmap);
    // Starts without height, so the height that comes out was measured: two lines of 23 make about
    // 46.
    TRect plain{5, 5, 200, 5};
    TRect bordered = plain;
    CustomDrawTextWithEffects(canvas, Font, plain, 23, "a\r\nb", DT_CALCRECT, teNone, clBlue, clLime);
    CustomDrawTextWithEffects(canvas, Font, bordered, 23, "a\r\nb", DT_CALCRECT, teBorder, clBlue, clLime);
    EXPECT_NEAR(plain.Height(), 2 * 23, 4);
    EXPECT_EQ(bordered, plain.Moved(1, 1));
    EXPECT_EQ(InkBounds(bitmap, clWhite32), TRect{});
}

TEST(FontTools, AssignFontGoesThroughThePointSize)
{
    TFont dest = Font;
    // Null leaves the target as it was.
    AssignFont(dest, nullptr);
    EXPECT_EQ(dest, Font);
    // 14 pixels are 10.5 points, stored as 11, which are 15 pixels again.
    const TFont source{"Serif", -14, clBlue, {fsItalic}};
    AssignFont(dest, &source);
    EXPECT_EQ(dest, (TFont{"Serif", -15, clBlue, {fsItalic}}));
}

// A match scores the number of words in the name, so 1 is the closest. Case, outer blanks and a
// note in brackets do not count; 99 stands for a name that differs in its spaces, and 0 for no
// match.
TEST(FontTools, NameScores)
{
    EXPECT_EQ(FontNameScore("ARIAL (TrueType)", " Arial"), 1);
    EXPECT_EQ(FontNameScore("Arial Bold (TrueType)", "Arial"), 2);
    EXPECT_EQ(FontNameScore("Times New Roman Bold", "Times New Roman"), 4);
    EXPECT_EQ(FontNameScore("TimesNewRoman Bold", "Times New Roman"), 99);
    EXPECT_EQ(FontNameScore("Courier (Arial)", "Arial"), 0);
}

TEST(FontTools, FindsTheFilesOfInstalledFonts)
{
    const QString family = "Liberation Serif";
    const auto file = [&](TFontStyles style) { return GetFontFilename(family, style).section(u'-', -1); };
    EXPECT_EQ(file({}), "Regular.ttf");
    EXPECT_EQ(file({fsBold}), "Bold.ttf");
    // Underlining has no file of its own and does not affect the choice.
    EXPECT_EQ(file({fsItalic, fsUnderline}), "Italic.ttf");
    EXPECT_EQ(file({fsBold, fsItalic}), "BoldItalic.ttf");
    EXPECT_EQ(GetFontFilename("Nirgendwo", {}), "");

    // Without styles, the overload for a TFont gives the regular file and not the bold one.
    EXPECT_TRUE(GetFontFilename(TFont{family}).contains(GetFontFilename(family, {})));
    EXPECT_FALSE(GetFontFilename(TFont{family}).contains(GetFontFilename(family, {fsBold})));
    EXPECT_TRUE(GetFontFilename(TFont{"Nirgendwo"}).isEmpty());
}

}  // namespace
}  // namespace Lumora::FontTools
