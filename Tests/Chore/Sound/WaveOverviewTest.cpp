/*
 * Checks the overview of a sound, from its making to its picture. Generated files are loaded into
 * TSoundWaveData, which keeps one signed peak for each slice of time; the thumbnail helper stores
 * such a wave as a record and tells whether it still fits its file; the viewer draws it into a
 * bitmap whose pixels are then examined. Expected values follow from the sample rate, the slice
 * count and the size of the drawing area, so a change to one of these constants changes the
 * numbers in the tests.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Sound/SoundThumbnailHelper.h"
#include "Chore/Sound/SoundWaveViewer.h"
#include "Tests/Support/Sounds.h"

namespace Lumora::Testing {
namespace {

using testing::Each;

constexpr int OverviewRate = 4000;

// Both bounds are limited to the number of samples, so the defaults give the whole wave and a
// start behind the end gives an empty vector.
std::vector<int> Values(const TSoundWaveData& wave, int from = 0, int to = MaxInt)
{
    return {wave.Samples().begin() + std::min(from, wave.Count()), wave.Samples().begin() + std::min(to, wave.Count())};
}

TEST(WaveOverview, HasAHundredSlicesASecondWithinLimits)
{
    const TTempFolder folder;
    // 180 seconds give 100 slices each, 18000 in all. Five seconds would give 500 and are raised
    // to 1000. A tenth of a second has just 400 frames at this rate, and there are no more slices
    // than frames.
    for (const auto& [duration, slices] : {std::pair(180'000, 18000), {5000, 1000}, {100, 400}}) {
        TSoundWaveData wave;
        ASSERT_TRUE(wave.LoadSamplesFromFile(folder.Write("a.wav", ToneFile(duration, 440, OverviewRate))));
        EXPECT_EQ(std::pair(wave.Duration, wave.Count()), std::pair(duration, slices));
    }
}

TEST(WaveOverview, EachSliceHoldsThePeakOfExactlyItsTime)
{
    // Slices of 4.5 frames fit neither the frames nor the mixer's blocks.
    const std::map<int, int> clicks{{0, 32767}, {4, -20000}, {5, -32768}, {80, 2560},
                                    {81, 512},  {82, -512},  {4499, -256}};
    const auto click = [&](double time) {
        // The time is turned back into a frame number; rounding keeps a tiny error in the division
        // from missing a click.
        const auto found = clicks.find(Round(time * OverviewRate));
        return found != clicks.end() ? found->second : 0;
    };
    const TTempFolder folder;
    TSoundWaveData wave;
    ASSERT_TRUE(wave.LoadSamplesFromFile(folder.Write("a.wav", WaveFile(1125, click, OverviewRate))));
    // 1125 ms at 4000 frames a second are 4500 frames for 1000 slices. Frame 4 falls into slice 0,
    // where the larger peak of frame 0 wins, and frame 5 into slice 1. Frame 80 is in slice 17 (80
    // / 4.5 = 17.8), but 81 starts slice 18. There 512 and -512 are equally strong and the first
    // one stays. Samples are divided by 256, so 2560 becomes 10.
    std::vector<int> expected(1000);
    expected[0] = 127;
    expected[1] = -128;
    expected[17] = 10;
    expected[18] = 2;
    expected[999] = -1;
    EXPECT_EQ(Values(wave), expected);
}

TEST(WaveOverview, CoversTheAskedDurationWithinTheSoundAndKeepsTheTreble)
{
    const TTempFolder folder;
    TSoundWaveData wave;
    // Twice the sound's length is asked for, and the duration is cut to the ten seconds that
    // exist. A tone of 7130 Hz must keep its level of about 64 in each slice; mixing at a low rate
    // would lose it.
    ASSERT_TRUE(wave.LoadSamplesFromFile(folder.Write("a.wav", ToneFile(10'000, 7130)), 20'000));
    for (const int peak : Values(wave, 0, 1000))
        ASSERT_NEAR(std::abs(peak), 64, 3);
    EXPECT_THAT(Values(wave, 1001), Each(0));
    EXPECT_EQ(std::pair(wave.Duration, wave.Count()), std::pair(10'000, 1000));
    ASSERT_TRUE(wave.LoadSamplesFromFile(folder.Path("a.wav"), 8000));
    EXPECT_EQ(std::pair(wave.Duration, wave.Count()), std::pair(8000, 1000));

    const QString song = folder.Write("a.mod", ModFile());
    // A song loads when a duration is given and is refused without one, as the failing call below
    // shows.
    ASSERT_TRUE(wave.LoadSamplesFromFile(song, 1000));
    EXPECT_THAT(Values(wave, 100), testing::Contains(testing::Gt(10)));

    // Each refused load must leave the earlier samples untouched: a song without a duration, a
    // file name ending in Rmi even though its content is a wave, a missing file and a duration too
    // large to handle.
    const std::vector<int> before = Values(wave);
    EXPECT_FALSE(wave.LoadSamplesFromFile(song));
    EXPECT_FALSE(wave.LoadSamplesFromFile(folder.Write("a.Rmi", ToneFile(100))));
    EXPECT_FALSE(wave.LoadSamplesFromFile(folder.Path("missing.wav")));
    EXPECT_FALSE(wave.LoadSamplesFromFile(folder.Path("a.wav"), MaxInt));
    EXPECT_EQ(Values(wave), before);
}

bool Load(TSoundThumbnailHelper& thumbnail, const QByteArray& bytes)
{
    // The stream takes ownership of the memory here, while Saved lends its own and reads it
    // afterwards.
    TQBFStreamWinTypes stream(std::make_unique<TMemoryStream>(bytes), ssSimpleStreamReadOnly);
    return thumbnail.LoadFromStream(stream);
}

QByteArray Saved(const TSoundThumbnailHelper& thumbnail)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    EXPECT_TRUE(thumbnail.SaveToStream(stream));
    return memory.Data();
}

TEST(SoundThumbnail, RecordIsExactToTheByte)
{
    const QByteArray record = Hex("2A000000 17000000 0C000000 E8030000 03000000 07000000 7F0080");
    TSoundThumbnailHelper thumbnail;
    // Without a wave the second part of the record is nothing but its own length, 4.
    EXPECT_EQ(Saved(thumbnail), Hex("00000000 04000000"));
    ASSERT_TRUE(Load(thumbnail, record));
    EXPECT_EQ(Values(*thumbnail.Wave), (std::vector{127, 0, -128}));
    EXPECT_EQ(Saved(*thumbnail.Clone()), record);

    // A record with an empty wave part loads successfully and keeps the samples already there, so
    // saving gives the full record again. A record that lacks its last byte is refused.
    EXPECT_TRUE(Load(thumbnail, Hex("2A000000 04000000")));
    EXPECT_EQ(Saved(thumbnail), record);
    EXPECT_FALSE(Load(thumbnail, record.chopped(1)));
}

TEST(SoundThumbnail, IsUpToDateWhileTheFileStaysTheSame)
{
    const TTempFolder folder;
    const QString name = folder.Write("a.wav", ToneFile(100));
    TSoundThumbnailHelper thumbnail;
    // The name denotes a file inside another one. Once a checksum exists it counts as up to date
    // even after the file on disk has changed, whereas the plain name is compared with the disk.
    const QString contained = "?pictures.qcx|a.wav";
    ASSERT_TRUE(thumbnail.CreateWave(name, -1));
    EXPECT_TRUE(thumbnail.IsUpToDate(name, 0, 0));
    // Invalidating gives up the checksum but not the picture, so the thumbnail can still be shown
    // until it is made anew.
    thumbnail.Invalidate();
    EXPECT_TRUE(thumbnail.ThumbnailAvailable());
    EXPECT_FALSE(thumbnail.IsUpToDate(name, 0, 0) || thumbnail.IsUpToDate(contained, 0, 0));
    thumbnail.CreateCheckSum(name, 0, 0);
    folder.Write("a.wav", "no sound");
    EXPECT_FALSE(thumbnail.IsUpToDate(name, 0, 0));
    EXPECT_TRUE(thumbnail.IsUpToDate(contained, 0, 0));

    const auto copy = thumbnail.Clone();
    // A thumbnail of another kind has no wave to give, so assigning it empties the copy.
    copy->Assign(TPictureThumbnailHelper());
    EXPECT_FALSE(copy->ThumbnailAvailable());
    // The file no longer holds a sound. The failed attempt must also drop the old wave, or an
    // outdated picture would remain; the order of the two operands matters for this.
    EXPECT_FALSE(thumbnail.CreateWave(name, -1) || thumbnail.ThumbnailAvailable());
}

class WaveViewer : public testing::Test {
protected:
    // The area is smaller than the bitmap, so pixels drawn beyond its right or lower edge can be
    // noticed. Its middle row is 32, and a peak of 64, half of the full 128, reaches 16 rows away
    // from it, to row 48 or 16.
    static constexpr TRect Area{0, 0, 100, 64};

    /// One second: a peak of 64 in its first half, of -64 in its second.
    void Fill(int count)
    {
        Wave.Duration = 1000;
        Wave.CreateSamples(count);
        for (int i = 0; i < count; ++i)
            Wave.SetSamples(i, i < count / 2 ? 64 : -64);
    }

    void Draw(const TSoundWaveTimes& times, const TTimeToIntegerValue* volumes = nullptr, const TRect& clip = Area)
    {
        Bitmap.Clear(0);
        TSoundWaveViewer().DrawWaveData(Bitmap, Area, clip, false, &Wave, times, volumes);
    }

    /// The first and last column that is drawn in the row.
    std::pair<int, int> Extent(int y) const
    {
        std::pair extent(-1, -1);
        for (int x = 0; x < Bitmap.Width(); ++x) {
            if (Bitmap.Pixel(x, y) != 0)
                extent = {extent.first < 0 ? x : extent.first, x};
        }
        return extent;
    }

    // Matches an extent with some tolerance at both ends, since a slice need not end where a
    // column does. Spans(0, 49) accepts a start from 0 to 2 and an end from 46 to 50.
    static auto Spans(int first, int last)
    {
        return testing::Pair(testing::AllOf(testing::Ge(first), testing::Le(first + 2)),
                             testing::AllOf(testing::Ge(last - 3), testing::Le(last + 1)));
    }

    TBitmap32 Bitmap{110, 70};
    TSoundWaveData Wave;
};

TEST_F(WaveViewer, ShowsTheWindowWithPositivePeaksBelow)
{
    // One count is below the 100 columns and one above, so slices are both stretched over columns
    // and gathered into them.
    for (const int count : {60, 1000}) {
        SCOPED_TRACE(count);
        Fill(count);
        Draw({});
        EXPECT_THAT(Extent(48), Spans(0, 49));
        EXPECT_THAT(Extent(16), Spans(49, 99));
        EXPECT_EQ(Extent(32), std::pair(0, 99));

        // Of 1000 ms on 100 columns, the lead takes the first 20 and the trail the last 40. The
        // whole sound is squeezed into columns 20 to 59, with its change of sign at 40.
        Draw({.LeadTime = 200, .TrailTime = 400, .TotalTime = 1000});
        EXPECT_THAT(Extent(48), Spans(20, 39));
        EXPECT_EQ(Extent(32), std::pair(20, 59));

        // The window starts at the negative half and runs 500 ms past the end of the sound, so no
        // positive peak appears and the right half stays empty.
        Draw({.FromTime = 500, .ToTime = 1500});
        EXPECT_EQ(Extent(48).first, -1);
        EXPECT_THAT(Extent(16), Spans(0, 49));
    }
}

TEST_F(WaveViewer, CurveOfTheWholeOverviewReachesItsLastKey)
{
    Fill(1000);
    TTimeToIntegerValue curve;
    curve.AddKey(200, 16);
    curve.AddKey(800, 239);
    Draw({}, &curve);
    // Column 5 is at 50 ms, before the first key, and column 95 at 950 ms, after the last; the
    // curve keeps the nearest key's value there. A value of 16 lies near the bottom and 239 near
    // the top.
    EXPECT_EQ(Bitmap.Pixel(5, 59), Color32(clHighlight));
    EXPECT_EQ(Bitmap.Pixel(95, 4), Color32(clHighlight));
    EXPECT_EQ(Extent(0), std::pair(77, 83));  // the last key's marker
}

TEST_F(WaveViewer, StaysInsideTheClipWhateverItIsGiven)
{
    TSoundThumbnailHelper overstated;
    // The record claims 0x7FFFFFFF samples but holds two. It loads all the same, and drawing must
    // then go by what is really there.
    ASSERT_TRUE(Load(overstated, Hex("00000000 16000000 0C000000 E8030000 FFFFFF7F 06000000 7F80")));
    Wave.Assign(*overstated.Wave);
    TTimeToIntegerValue curve;
    // The distance between these keys exceeds the range of an int, in time as well as in value.
    curve.AddKey(MinInt, MaxInt);
    curve.AddKey(MaxInt, MinInt);
    const TRect clip{10, 20, 40, 50};
    for (const int duration : {1000, 0, -1}) {
        Wave.Duration = duration;
        for (const TSoundWaveTimes& times : std::vector<TSoundWaveTimes>{
                 {}, {1, 0}, {900, 100}, {2000, 3000}, {MinInt, MaxInt, MinInt, MinInt, 1}, {0, 0, 50, 50, 0}}) {
            TSoundWaveViewer().Draw(Bitmap, Area, clip, true, &Wave, times, &curve);
            // The first check proves that something was drawn. Clearing the clip must then leave a
            // blank bitmap, as anything still set would have been drawn outside.
            EXPECT_NE(Bitmap.Pixel(10, 20), 0u);
            Bitmap.FillRectS(clip, 0);
            EXPECT_TRUE(Bitmap.SamePixels({110, 70}));
        }
    }
    // Drawing narrows the bitmap's clip for a while and has to restore it.
    EXPECT_EQ(Bitmap.ClipRect(), Bitmap.BoundsRect());
}

TEST_F(WaveViewer, BackgroundIsAFramedGradient)
{
    for (const auto& [selected, middle] : {std::pair(true, clHighlight), {false, clBtnShadow}}) {
        Bitmap.Clear(0);
        TSoundWaveViewer().Draw(Bitmap, Area, Bitmap.BoundsRect(), selected, nullptr);
        EXPECT_EQ(Bitmap.Pixel(99, 10), Color32(clBtnShadow));
        // The pure colour stands in the middle row and depends on the selection, while the frame
        // has the same colour in both cases. Column 100 is the first outside the area.
        EXPECT_EQ(Bitmap.Pixel(50, 32), Color32(middle));
        EXPECT_EQ(Bitmap.Pixel(100, 10), 0u);
    }
    TSoundWaveViewer().Draw(Bitmap, Area, Bitmap.BoundsRect(), true, nullptr);
    EXPECT_GT(Intensity(Bitmap.Pixel(50, 1)), 240);
}

}  // namespace
}  // namespace Lumora::Testing
