/*
 * Checks that the table of file formats follows the classes registered when it is built, with two
 * small viewer classes supplying the extensions, and that a file name is sorted into picture,
 * sound or unknown by its extension.
 */
#include "Chore/Document/SupportedFileFormats.h"

#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using namespace SupportedFileFormats;

class TFirstViewer : public TSlideShowObject {
    LUMORA_CLASS(TFirstViewer, TSlideShowObject)
public:
    QStringList SupportedFileFormats() const override { return {"zzz", "zza", "ZZZ"}; }
};

class TSecondViewer : public TSlideShowObject {
    LUMORA_CLASS(TSecondViewer, TSlideShowObject)
public:
    QStringList SupportedFileFormats() const override { return {"ZZZ"}; }
};

TEST(SupportedFileFormats, TableFollowsTheRegisteredClasses)
{
    const auto rows = [] {
        BuildSlideShowObjectFormats();
        QStringList found;
        for (const TFileFormatInfo& row : SlideShowObjectFileFormats)
            found << row.Extension + u' ' + row.ObjectClass->Name();
        return found.filter("Viewer");
    };
    {
        // Extensions are put in upper case and sorted, and the zzz and ZZZ of one class make one
        // row. Where two classes share ZZZ, the one registered first comes first.
        const TRegistration registration{TSecondViewer::Class(), TFirstViewer::Class()};
        EXPECT_EQ(rows(), (QStringList{"ZZA TFirstViewer", "ZZZ TSecondViewer", "ZZZ TFirstViewer"}));
        EXPECT_EQ(SlideShowObjectFileExts.filter("ZZ"), (QStringList{"ZZA", "ZZZ"}));
    }
    // The table is built anew here, after registration has gone out of scope.
    EXPECT_TRUE(rows().isEmpty());
}

TEST(SupportedFileFormats, ClassifyByExtension)
{
    // Case does not matter, and a dot in a directory name starts no extension: "a.jpg/b" is
    // unknown.
    const std::pair<const char*, TFileFormatType> cases[] = {{"a.jpeg", fftPicture}, {"a.wmv", fftPicture},
                                                             {"a.Mp3", fftSound},    {"a.rmi", fftSound},
                                                             {"a.txt", fftUnknown},  {"a.jpg/b", fftUnknown}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(GetFileFormatTypeFilename(name), type) << name;

    const QString all = AllSupportedFormatsFilter.section(u'|', 1, 1);
    EXPECT_TRUE(AllSupportedFormatsFilter.startsWith("Alle unterstützten Formate"));
    EXPECT_TRUE(all.contains("*.png") && all.contains("*.wav") && all.contains("*.mid")) << all.toStdString();
}

}  // namespace
}  // namespace Lumora::Testing
