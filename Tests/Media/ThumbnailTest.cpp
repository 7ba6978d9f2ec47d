/*
 * Checks thumbnails from the reduced decoding of a JPEG file to the stored record, and the
 * settings they are made with. FastPictureThumbnail gives a bitmap at least as large as needed,
 * SetBitmap shrinks and encodes it, and CreateCheckSum ties the result to its file and size, which
 * IsUpToDate compares later. Records are written as hexadecimal, with numbers of four bytes, low
 * byte first.
 */
#include "Media/Thumbnail.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QFile>

namespace Lumora::Testing {

TEST(Thumbnail, CheckSumIsMadeOfDateSizeAndTwoNumbers)
{
    const TTempFolder folder;
    QFile file(folder.Write("a", QByteArray(1000, 'x')));
    file.open(QIODevice::ReadOnly);
    // QFile sets the time only of an open file. The time is fixed because it goes into the
    // expected sum, as do the 1000 bytes.
    file.setFileTime(QDateTime({2004, 5, 6}, {7, 8, 10}), QFile::FileModificationTime);
    EXPECT_EQ(TThumbnailHelper::CalcCheckSum(file.fileName(), 120, 80), 816201140);
    EXPECT_EQ(TThumbnailHelper::CalcCheckSum(folder.Path("missing"), 120, 80), -1);
    EXPECT_EQ(TThumbnailHelper::CalcCheckSum(folder.Path(), 120, 80), -1);
}

TEST(Thumbnail, IsMadeFromAFileAndGoesOutOfDate)
{
    const TTempFolder folder;
    const QString name = folder.Write("a.JPE", JPEGFile(4000, 3000));
    std::optional<TBitmap> reduced;
    ASSERT_TRUE(Thumbnail::FastPictureThumbnail(name, reduced, 120, 80));
    // An eighth of 4000 x 3000, the smallest scale a JPEG decoder commonly offers, still covers
    // 120 x 80.
    EXPECT_EQ(SizeOf(reduced.value()), QSize(500, 375));

    TPictureThumbnailHelper helper;
    ASSERT_TRUE(helper.SetBitmap(*reduced, *TThumbnailProperties().SavePlugin, 120, 80));
    // The height limits the size: 80 rows allow 106.67 columns, which are cut to 106.
    EXPECT_EQ(SizeOf(helper.GetBitmap().value()), QSize(106, 80));
    EXPECT_THAT(helper.GetBitmap()->Pixel(105, 79), IsAbout(clRed));
    EXPECT_FALSE(helper.IsUpToDate("?contained", 120, 80));
    helper.CreateCheckSum(name, 120, 80);
    EXPECT_TRUE(helper.IsUpToDate(name, 120, 80));
    EXPECT_FALSE(helper.IsUpToDate(name, 121, 80));
    // Once there is a check sum, this name passes at any size, while the real file fails at a
    // width of 121.
    EXPECT_TRUE(helper.IsUpToDate("?contained", 121, 80));

    TPicFormatSavePlugin withoutEncoder;
    EXPECT_FALSE(helper.SetBitmap(*reduced, withoutEncoder));
    // A failed SetBitmap also drops the earlier thumbnail and its check sum, so no old picture
    // stays behind.
    EXPECT_FALSE(helper.ThumbnailAvailable());
    EXPECT_EQ(helper.CheckSum, 0);

    EXPECT_FALSE(Thumbnail::FastPictureThumbnail("a.png", reduced, 120, 80));
    EXPECT_TRUE(reduced);
    // True does not promise a bitmap: a broken JPEG empties the optional, whereas the false above
    // left it alone. Callers have to look at both.
    EXPECT_TRUE(Thumbnail::FastPictureThumbnail(folder.Write("bad.jpg", "text"), reduced, 120, 80));
    EXPECT_FALSE(reduced);
}

TEST(Thumbnail, HasAtLeastOneRowAndNeverAHugeSize)
{
    const TBitmap strip(1000, 2, pf24bit);
    const TThumbnailProperties settings;
    TPictureThumbnailHelper helper;
    ASSERT_TRUE(helper.SetBitmap(strip, *settings.SavePlugin, 120, 80));
    // In proportion the strip would be 0.24 rows high, so the height is raised to one.
    EXPECT_EQ(SizeOf(helper.GetBitmap().value()), QSize(120, 1));
    ASSERT_TRUE(helper.SetBitmap(strip, *settings.SavePlugin, 60'000, 60'000));
    EXPECT_EQ(helper.GetBitmap()->Width(), 4096);
    EXPECT_FALSE(helper.SetBitmap(strip, *settings.SavePlugin, -1, 80));
}

TEST(Thumbnail, RecordHoldsCheckSumAndBytes)
{
    TPictureThumbnailHelper helper;
    const auto load = [&](const char* digits) {
        TMemoryStream memory(Hex(digits));
        TQBFStreamWinTypes stream(memory, ssSimpleStream);
        return helper.LoadFromStream(stream);
    };
    // A record is the check sum, the count of bytes and the bytes. AABB is no picture, yet it is
    // copied and saved unchanged; only GetBitmap comes back empty.
    for (const char* record : {"07000000 02000000 AABB", "09000000 00000000"}) {
        ASSERT_TRUE(load(record));
        TPictureThumbnailHelper copy;
        copy.Assign(helper);
        TMemoryStream memory;
        TQBFStreamWinTypes stream(memory, ssSimpleStream);
        EXPECT_TRUE(copy.SaveToStream(stream));
        EXPECT_EQ(memory.Data(), Hex(record));
        EXPECT_FALSE(copy.GetBitmap());
    }
    // The counts are -1 and 2147483647, the latter with just two bytes behind it.
    EXPECT_FALSE(load("07000000 FFFFFFFF"));
    EXPECT_FALSE(load("07000000 FFFFFF7F AABB"));
}

TEST(ThumbnailProperties, StoreSizeAndOptionsButIgnoreTheStoredClass)
{
    TThumbnailProperties settings;
    TMemoryStream memory;
    ASSERT_TRUE(settings.SaveToStream(memory, 0, 0));
    // After width 120 and height 80 comes the length of the rest, which counts itself: 45 is 4 for
    // the length, 4 for the name's length, 24 for the name and 13 for the options.
    EXPECT_EQ(memory.Data(), Hex("78000000 50000000 2D000000 18000000") + "TPicFormatSaveJPEGPlugin"
                                 + Hex("02 50000000 02 01 00000000 00 01"));

    // The stored class is named X, but the options still go to the JPEG plug-in; 0x21 is 33.
    memory.SetData(Hex("0A000000 14000000 16000000 01000000 58 01 21000000 00 00 00000000 01 01"));
    ASSERT_TRUE(settings.LoadFromStream(memory, 0, 0));
    EXPECT_EQ(QSize(settings.Width, settings.Height), QSize(10, 20));
    EXPECT_EQ(dynamic_cast<TPicFormatSaveJPEGPlugin&>(*settings.SavePlugin).Quality, 33);

    // Another plug-in's shorter record is no damage, and reading goes on behind it.
    TMemoryStream shorter(Hex("0A000000 14000000 0E000000 01000000 58 01 2C000000 FFFFFFFF"));
    TQBFStreamWinTypes stream(shorter, ssSimpleStreamReadOnly);
    settings.LoadFromQBFStream(stream);
    EXPECT_EQ(dynamic_cast<TPicFormatSaveJPEGPlugin&>(*settings.SavePlugin).Quality, 44);
    EXPECT_FALSE(stream.Damaged());
    // The length 14 ends behind the quality, so the next number read is the FFFFFFFF that follows
    // the record.
    EXPECT_EQ(stream.ReadInteger(), -1);

    struct TFailing : TPicFormatSavePlugin {
        bool SaveOptions(TQBFStream&) const override { return false; }
    };
    settings.SavePlugin = std::make_unique<TFailing>();
    EXPECT_FALSE(settings.SaveToStream(memory, 0, 0));
}

}  // namespace Lumora::Testing
