/*
 * Runs the translation lookup, the language settings and the picture exchange on buttons against
 * small dictionaries and files made on the spot. A TFakeLanguage stands in for the host while it
 * lives, and its Files folder is where dictionaries, translations and pictures are looked up.
 * Lookups follow one order: load a dictionary, load the translation for one name, then ask for
 * texts with a fallback.
 */
#include "Chore/Core/LanguagePropertiesUnit.h"
#include "Chore/Core/LanguageTools.h"
#include "Chore/Core/SimpleTranslation.h"
#include "Platform/Graphics/ImageFile.h"
#include "Tests/Support/FakeLanguage.h"

#include <QToolButton>

namespace Lumora::Testing {
namespace {

TEST(SimpleTranslation, ReadsASectionOfTheDictionary)
{
    TSimpleTranslation translation;
    // An entry splits at its first equals sign, so the value of Sum keeps "=b,c". The part after
    // the comma in "Title,3" is not needed to find Title.
    translation.SetDictionary({"[a.txt]", "Title,3=Titel", "", "Empty=", "Sum=a=b,c", "[b.txt]", "Other=x", "[c.txt]"});
    // Folder and case are dropped before the section is sought: C:\x\A.TXT finds [a.txt].
    ASSERT_TRUE(translation.LoadTranslation(R"(C:\x\A.TXT)", false, true, false));
    EXPECT_EQ(translation.Translate("title", "X"), "Titel");
    EXPECT_EQ(translation.Translate("Sum", "X"), "a=b,c");
    // An empty translation counts as none and gives the fallback.
    EXPECT_EQ(translation.Translate("Empty", "X"), "X");
    EXPECT_EQ(translation.Translate("Other", "X"), "X");

    // The section of c.txt is empty and d.txt has none. Both loads fail and also drop the texts
    // loaded before.
    for (const char* name : {"c.txt", "d.txt"})
        EXPECT_FALSE(translation.LoadTranslation(name, true, true, true));
    EXPECT_EQ(translation.Translate("title", "X"), "X");
    EXPECT_EQ(TSimpleTranslation::ParseEntry("a,b=c"), (TTranslationEntry{"a", "c", "b"}));
}

TEST(SimpleTranslation, PrefersTheHostsFileWhoseVersionsStay)
{
    const TFakeLanguage language;
    language.Files.Write("all.txt", "[a.txt]\nTitle=Dictionary\n[b.txt]\nTitle=Dictionary");
    // Here the name keeps its ",2", so plain Name gives X and "Name,2" gives Value, joined below
    // to XValue. The byte FC must arrive as ü.
    language.Files.Write("a.txt", "Title=Gr\xFCn\r\nName,2=Value\r\n");
    TSimpleTranslation translation;
    EXPECT_FALSE(translation.LoadDictionary("none.txt", true, false));
    ASSERT_TRUE(translation.LoadDictionary("all.txt", true, false));

    ASSERT_TRUE(translation.LoadTranslation("a.txt", true, true, true));
    EXPECT_EQ(translation.Translate("Title", {}), "Grün");
    EXPECT_EQ(translation.Translate("Name", "X") + translation.Translate("Name,2", "X"), "XValue");
    // The host has no b.txt, so the dictionary's section is used.
    ASSERT_TRUE(translation.LoadTranslation("b.txt", true, true, true));
    EXPECT_EQ(translation.Translate("Title", {}), "Dictionary");
}

TEST(LanguageProperties, OfferAPageAndSwitchOnlyThroughAHost)
{
    TLanguageProperties properties;
    properties.SwitchLanguage();
    EXPECT_EQ(properties.PropertyEditorClassName(), "");
    const TFakeLanguage language;
    properties.SwitchLanguage();
    EXPECT_EQ(language.LanguageID, BaseLanguageID);
    EXPECT_EQ(properties.PropertyEditorClassName(), "\r\nTLanguagePropertyEditorFrame");
}

TEST(LanguageTools, ReplaceAButtonsPictureOrChangeNothing)
{
    const TFakeLanguage language;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Magenta is the colour passed as transparent below, so this pixel must end with alpha 0.
    image.setPixelColor(0, 0, Qt::magenta);
    image.save(language.Files.Path("bold.bmp"));
    language.Files.Write("broken.bmp", "BM");

    QToolButton button;
    const auto pixel = [&](int x) { return button.icon().pixmap(16).toImage().pixelColor(x, 0); };
    // A button without an icon has nothing to replace.
    EXPECT_FALSE(LanguageTools::LocalizeToolBtnImage(&button, "bold.bmp", clFuchsia));
    // Swapping red and blue makes the old icon blue, which tells it apart from the red file.
    button.setIcon(QPixmap::fromImage(image.rgbSwapped()));
    EXPECT_FALSE(LanguageTools::LocalizeToolBtnImage(&button, "broken.bmp", clFuchsia));
    EXPECT_EQ(pixel(1), Qt::blue);
    EXPECT_TRUE(LanguageTools::LocalizeToolBtnImage(&button, "bold.bmp", clFuchsia));
    EXPECT_EQ(pixel(1), Qt::red);
    EXPECT_EQ(pixel(0).alpha(), 0);

    // A PNG whose every row is there is shown, whatever chunk follows its image data.
    image.fill(Qt::green);
    QByteArray png = EncodeImage(image, "png");
    // The closing IEND chunk takes 12 bytes, so the extra chunk of length zero lands just before
    // it.
    png.insert(png.size() - 12, Hex("00000000 5A7A5A7A 00000000"));
    language.Files.Write("bold.png", png);
    EXPECT_TRUE(LanguageTools::LocalizeToolBtnImage(&button, "bold.png", clNone));
    EXPECT_EQ(pixel(1), Qt::green);
}

}  // namespace
}  // namespace Lumora::Testing
