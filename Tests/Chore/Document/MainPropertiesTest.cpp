/*
 * Loads the main properties from a handmade record and saves them again, comparing the bytes. The
 * record stores classes by name, so what a load yields depends on which classes are registered at
 * that moment and on whether they are of the kind that the field expects. A name that cannot be
 * used leaves its field without that class but does not make the load fail.
 */
#include "Chore/Core/QBFStream.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/MainPropertiesUnit.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

class TWave : public TDoubleClickPlugin {
    LUMORA_CLASS(TWave, TDoubleClickPlugin)
public:
    void Execute() override {}
};

QByteArray Record(const TMainProperties& properties)
{
    TMemoryStream record;
    EXPECT_TRUE(properties.SaveToStream(record, SlideShowFileFormat, SlideShowFileFormatVersion));
    return record.Data();
}

bool Load(TMainProperties& properties, const QByteArray& bytes)
{
    TMemoryStream record(bytes);
    return properties.LoadFromStream(record, SlideShowFileFormat, SlideShowFileFormatVersion);
}

// A block's size counts its own four bytes: the first is 4 + 4 flags + 4 + 1 = 13, or 0x0D.
// Strings carry just their length. The one-letter folders and texts all differ, so fields read in
// the wrong order show up.
QByteArray RecordOfChoices()
{
    return Hex("0D000000 01000100 010000004D  40000000 08 00 15000000") + "TDummySlideShowObject"
           + Hex("00000000 00000000 0100000031 0100000032 0100000033 0100000034 0100000035  0D000000 05000000")
           + "TWave"
           + Hex("09000000 0100000056  09000000 0100000036  13000000 0100000061 0100000062 0100000063  05000000 01");
}

TEST(MainProperties, ReadAndWriteEveryField)
{
    const TRegistration registration{TDummySlideShowObject::Class(), TWave::Class()};
    TMainProperties p;
    EXPECT_TRUE(Record(p).contains(Hex("03 01 25000000") + "TPicTextSoundCompositeSlideShowObject" + Hex("15000000")
                                   + "TSoundSlideShowObject" + Hex("00000000")));

    ASSERT_TRUE(Load(p, RecordOfChoices()));
    EXPECT_EQ(Record(p), RecordOfChoices());
    EXPECT_TRUE(p.MainFlag1 && !p.MainFlag2 && p.MainFlag3 && !p.MainFlag4 && !p.MainFlag5 && p.FollowFocusedObject);
    EXPECT_EQ(p.MainFolder + p.Folder1 + p.Folder5 + p.Folder6 + p.ViewsFolder + p.MainText1 + p.MainText3, "M156Vac");
    EXPECT_EQ(p.ObjectClass1.Class(), TDummySlideShowObject::Class());
    EXPECT_TRUE(Is<TWave>(p.GetSlideShowObjectDoubleClickHandler()));
    EXPECT_FALSE(Load(p, RecordOfChoices().chopped(1)));
}

TEST(MainProperties, ForgetWhatIsNoLongerRegistered)
{
    TMainProperties properties;
    {
        // TWave is known while the record is loaded and has to be forgotten when this block ends.
        // TDummySlideShowObject is unknown even during the load, which must succeed all the same.
        const TRegistration registration{TWave::Class()};
        ASSERT_TRUE(Load(properties, RecordOfChoices()));
    }
    EXPECT_FALSE(Is<TWave>(properties.GetSlideShowObjectDoubleClickHandler()));
    EXPECT_FALSE(Record(properties).contains("TDummy") || Record(properties).contains("TWave"));
}

TEST(MainProperties, DoubleClickNameOfAnotherKindGivesNone)
{
    const TRegistration registration{TWave::Class(), TDummySlideShowObject::Class()};
    QByteArray record = RecordOfChoices();
    // The block grows from 4 + 4 + 5 = 13 to 4 + 4 + 21 = 29 bytes, or 0x1D, so the fields behind
    // it are still found. The class is registered but is no double-click plug-in.
    record.replace(Hex("0D000000 05000000") + "TWave", Hex("1D000000 15000000") + "TDummySlideShowObject");
    TMainProperties properties;
    ASSERT_TRUE(Load(properties, record));
    EXPECT_EQ(properties.DoubleClickPlugin, nullptr);
    EXPECT_TRUE(properties.FollowFocusedObject);
}

}  // namespace
}  // namespace Lumora::Testing
