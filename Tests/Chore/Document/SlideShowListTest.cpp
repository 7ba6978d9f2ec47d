/*
 * Adds picture-show files to a list by name, saves one entry and the whole list, then reloads the
 * list and expects the names back unchanged, including a Windows path and letters outside Latin-1.
 */
#include "Chore/Document/SlideShowList.h"

#include "Chore/Document/ObjectStream.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

TEST(SlideShowList, KeepsFileNamesAsGiven)
{
    const QString windowsName = R"(C:\Shows\Urlaub 2004.qsx)";
    TSlideShowList list;
    ASSERT_TRUE(list.AddFiles({windowsName}) && list.AddFiles({}) && list.AddFiles({"Łódź.qsx"}));
    // The views learn of the entries, but adding them is no step to undo.
    EXPECT_EQ(list.SlideShow->UpdateList.Count(), 2);
    EXPECT_FALSE(list.SlideShow->UndoList.UndoAvailable());
    TMemoryStream record;
    ASSERT_TRUE(SaveSlideShowObjectToStream(*list.SlideShow->Objects.First(), record));
    // Lengths precede the text: 0x19 is 25, the class name's length, and 0x18 is 24, the path's.
    EXPECT_EQ(record.Data(),
              Hex("19000000") + "TSlideShowSlideShowObject" + Hex("01 18000000") + windowsName.toLatin1());

    const QByteArray bytes = SavedBytes(*list.SlideShow);
    list.Clear();
    ASSERT_EQ(LoadBytes(*list.SlideShow, bytes), sslrOk);

    const TSlideShowObjectList& entries = list.SlideShow->Objects;
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(dynamic_cast<TSlideShowSlideShowObject&>(*entries.First()).Filename, windowsName);
    EXPECT_EQ(entries.First()->ObjectCaption(), "Urlaub 2004.qsx");
    EXPECT_EQ(entries.Last()->ObjectCaption(), "Łódź.qsx");
}

}  // namespace
}  // namespace Lumora::Testing
