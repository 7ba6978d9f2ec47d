/*
 * Checks how variables between percent signs are replaced in a text, with values from the object,
 * its show and the metadata of its picture. TPhoto supplies fixed metadata and a raw file name,
 * and Replaced passes the text through with the global plugins. Three outcomes are kept apart: a
 * known variable with a value, a known one that is empty, and an unknown name, which stays in the
 * text as written.
 */
#include "Chore/Document/Variables.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Media/Exif.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using SlideShowGlobals::SlideShowPlugins;

class TPhoto : public TDummySlideShowObject, public IEXIF, public IFilename {
public:
    TSlideShowObjectExif Metadata;

    bool HasExif() override { return true; }
    TSlideShowObjectExif* GetExif() override { return &Metadata; }
    bool ReloadEXIF() override { return false; }

    // The resolved name below is empty, so %path% and %filename% can get their values from this
    // raw name alone.
    QString GetRawFilename() const override { return "Bilder\\a.jpg"; }
    QString GetFilename() const override { return {}; }
    void SetFilename(const QString&) override {}
    QStringList GetAllFilenames() const override { return {}; }
    void ChangeFilename(const QString&, const QString&) override {}
    QStringList GetAllRawFilenames() const override { return {}; }
    void AddFilename(const QString&) override {}
    int AcceptedFileCount() const override { return 1; }
};

// Puts a two-byte length before the payload. The length counts its own two bytes, so 10 bytes of
// payload give 00 0C. The high byte is fixed at 0, which limits a payload to 253 bytes.
QByteArray Segment(const QByteArray& payload)
{
    return Hex("00") + char(payload.size() + 2) + payload;
}

QString Replaced(TObject* info, const QString& text)
{
    return Variables::ReplaceVariables(SlideShowPlugins.get(), info, text);
}

TEST(Variables, AreFilledFromObjectDocumentAndMetadata)
{
    TSlideShow show;
    show.SetFilename("C:\\Shows\\Urlaub.qsx");
    show.InfoProperties.Author = "Anna";
    show.InfoProperties.Description = "Herbst";
    show.InfoProperties.Copyright = "frei";
    auto& photo = show.Objects.AddNew<TPhoto>();
    photo.SetKeywords("50% %date%");
    // Reaches %text% from inside the text itself. The expected "Anna und %TEXT%" shows that
    // variables in the text are replaced once, without running into an endless recursion.
    photo.Text = "%autor% und %TEXT%";
    photo.Metadata.Container = {
        .Exif = Segment("Exif"
                        + Hex("0000 49492A00 08000000 0200  0F01 0200 04000000 58595A00"
                              "3201 0200 14000000 26000000  00000000")
                        + "2004:05:06 07:08:09" + '\0'),
        .IPTC = Segment("Photoshop 3.0" + Hex("00 3842494D 0404 0000 0000000A 1C025A 0005") + "Trier"),
        .Comment = "Abend"};

    // "%%" stands for one percent sign and is recognised before a name can start there, so
    // "%date%%time%" becomes "%date%time%" with neither part replaced. Inserted values are not
    // searched again, as the keywords show. Names match in either case. The show has no title, so
    // its file name without the folder serves as one.
    const std::pair<const char*, const char*> cases[] = {
        {"Preis: 100%%", "Preis: 100%"},
        {"%unbekannt% 5%", "%unbekannt% 5%"},
        {"%date%%time%", "%date%time%"},
        {"%Keywords%", "50% %date%"},
        {"%text%", "Anna und %TEXT%"},
        {"%lumoratitel% %beschreibung% %copyright% %position%", "Urlaub.qsx Herbst frei 1"},
        {"%path%|%filename%", "Bilder\\|a.jpg"},
        {"%captureyear% %capturemonth% %captureday% %capturehour% %captureminute% %capturesecond%", "2004 5 6 7 8 9"},
        {"%aufnahmedatum% %capturetime%", "06.05.2004 07:08:09"},
        {"%comment%|%exifcomment%|%EXIFMake%|%exifmodel%|%iptccity%", "Abend||XYZ||Trier"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Replaced(&photo, text), expected);
    // These values are not fixed by the test, so their form alone is compared.
    EXPECT_THAT(Replaced(&photo, "%datum% %uhrzeit%").toStdString(),
                testing::MatchesRegex(R"([0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2})"));
}

// A photo without a date gives -1 as its year but an empty date and time, while the bare object
// gives an empty year. Without an object or without plugins the text comes back untouched, and
// even "%%" is not reduced.
TEST(Variables, AreEmptyWhereTheObjectKnowsNothing)
{
    TPhoto undated;
    TSlideShowObject bare;
    EXPECT_EQ(Replaced(&undated, "%captureyear%|%capturedate%|%capturetime%|%slideshowtitle%"), "-1|||");
    EXPECT_EQ(Replaced(&bare, "%captureyear%|%text%|%keywords%|%path%|%exifmake%"), "||||");
    EXPECT_EQ(Replaced(nullptr, "%date%"), "%date%");
    EXPECT_EQ(Variables::ReplaceVariables(nullptr, &bare, "%% %date%"), "%% %date%");
}

// The lookup itself does not change the case of a name; ReplaceVariables accepts both cases, so
// callers of this function have to pass lower case. An empty string means known but without a
// value, and nullopt means not found, which includes a missing object.
TEST(Variables, SingleValuesAreFoundByLowerCaseNames)
{
    TDummySlideShowObject object;
    object.Text = "Hallo";
    EXPECT_EQ(Variables::GetVariableValue(SlideShowPlugins.get(), &object, "text"), "Hallo");
    EXPECT_EQ(Variables::GetVariableValue(SlideShowPlugins.get(), &object, "exifmake"), "");
    EXPECT_EQ(Variables::GetVariableValue(SlideShowPlugins.get(), &object, "Text"), std::nullopt);
    EXPECT_EQ(Variables::GetVariableValue(SlideShowPlugins.get(), nullptr, "text"), std::nullopt);
}

}  // namespace
}  // namespace Lumora::Testing
