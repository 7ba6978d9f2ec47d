/*
 * Writes a small picture container with two chunks and reads a picture back out of it, after
 * taking apart references that name a container and an offset inside it. Of the combinations
 * tried, the reader accepts only format 0x503 with version 0x101, and it hands out a picture only
 * for the offset at which the picture's chunk starts.
 */
#include "Chore/Document/FileDecrypter.h"

#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

QString WriteContainer(const TTempFolder& folder, int format, int version)
{
    TQBFFile file(folder.Path("bilder.dat"), ssStreamCreate);
    file.SetFormat(format);
    file.SetFileFormatVersion(version);
    for (const int id : {0x201, 0x202}) {
        file.WriteChunk(id, [&] {
            file.WriteString(u"n6.wct");
            file.WriteByte(0);
            file.WriteData("pixels", 6);
        });
    }
    file.Close();
    return folder.Path("bilder.dat");
}

TEST(PictureContainer, ReferencesAreTakenApart)
{
    QString container;
    Int64 offset = 0;
    ASSERT_TRUE(GetInfoFromEncryptedFilename(R"(?..\ovyqre.qng?6579)", container, offset));
    EXPECT_EQ(container, R"(..\bilder.dat)");
    EXPECT_EQ(offset, 1024);
    // The outputs still hold the result of the successful call above, so the first refusal also
    // shows that they are cleared.
    for (const char* other : {"", "?", "?ovyqre.qng", "a?b?5"}) {
        EXPECT_FALSE(GetInfoFromEncryptedFilename(other, container, offset));
        EXPECT_TRUE(container.isEmpty() && offset == 0);
    }
    // The shape is right here, but the part after the second question mark gives no number, which
    // throws instead of returning false.
    EXPECT_THROW(GetInfoFromEncryptedFilename("?a?b", container, offset), EConvertError);
}

TEST(PictureContainer, GivesExactlyThePicturesBytes)
{
    const TTempFolder folder;
    EXPECT_THROW(TFileDecrypter(WriteContainer(folder, 0x501, 0x101)), Exception);
    EXPECT_THROW(TFileDecrypter(WriteContainer(folder, 0x503, 0x100)), Exception);

    TFileDecrypter container(WriteContainer(folder, 0x503, 0x101));
    QString name;
    const auto picture = container.GetFileStream(32, name);
    // 33 lies inside the first chunk. 61 is where the second one starts (32 + 12 + 4 + 6 + 1 + 6),
    // but its id is 0x202 instead of 0x201. These refusals must also leave name alone, as it is
    // checked afterwards.
    for (const Int64 offset : {Int64(-1), Int64(33), Int64(61), std::numeric_limits<Int64>::max()})
        EXPECT_FALSE(container.GetFileStream(offset, name)) << offset;
    ASSERT_TRUE(picture);
    EXPECT_EQ(name, "a1.jpg");
    EXPECT_EQ(picture->ReadToEnd(), "pixels");
}

}  // namespace
}  // namespace Lumora::Testing
