/*
 * Tests the registered picture transitions: their list, their stored records, the box grids with
 * their start times, and the frames they draw. A transition is set up with Init for a rectangle
 * and a picture, then InitDrawTransition and DrawTransition are called for a time, and DeInit ends
 * it; FrameAt runs this whole path for a single moment. Numbered pictures let a test read from a
 * frame which source pixel landed where. Record and Load turn an object into bytes and back, so
 * two objects can be compared by what they store.
 */
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Objects/Transitions/BoxPatternTransitions.h"
#include "Objects/Transitions/MaskTransitions.h"
#include "Objects/Transitions/RandomTransition.h"
#include "Objects/Transitions/TransitionPluginList.h"
#include "Objects/Transitions/WipeTransitions.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Testing.h"

#include <set>

namespace Lumora::Testing {
namespace {

TTransitionPluginList AllTransitions()
{
    return TTransitionPluginList(*SlideShowGlobals::SlideShowPlugins);
}

/// Every pixel tells where it came from.
TBitmap32 Numbered(int width, int height)
{
    TBitmap32 picture(width, height);
    // Numbering starts one above black and runs row by row, so black itself stays free to mean
    // that nothing was drawn. In a picture 1024 wide, column 5 of the first row holds clBlack32 +
    // 6.
    std::iota(picture.Bits(), picture.Bits() + width * height, clBlack32 + 1);
    return picture;
}

// The frame starts black and each call begins with a new Init, so the result shows what one draw
// at that time does, without earlier frames beneath it.
TBitmap32 FrameAt(TTransitionPlugin& transition, TBitmap32 picture, int time)
{
    TBitmap32 frame(picture.Width(), picture.Height(), clBlack32);
    EXPECT_TRUE(transition.Init(frame.BoundsRect(), picture));
    transition.InitDrawTransition(time, frame);
    EXPECT_TRUE(transition.DrawTransition(time, frame));
    transition.DeInit();
    return frame;
}

QByteArray Record(const auto& owner)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    EXPECT_TRUE(owner.SaveToStream(stream));
    return memory.Data();
}

// Hands back the result instead of expecting success, because one test loads a list that has to
// report failure.
bool Load(auto& owner, const QByteArray& record)
{
    TQBFStreamWinTypes stream(std::make_unique<TMemoryStream>(record), ssSimpleStreamReadOnly);
    return owner.LoadFromStream(stream);
}

TEST(Transitions, AreRegisteredInOrderAndOnlyTheHeartIsNeverRandom)
{
    const TTransitionPluginList all = AllTransitions();
    ASSERT_EQ(all.Count(), 44);
    EXPECT_EQ(all.GetItem(0).Caption(), "Zufällige Überblendung");
    EXPECT_EQ(all.GetItem(17).Caption(), "Schieben");
    EXPECT_EQ(all.GetItem(43).Caption(), "Holz");
    for (int i = 0; i < all.Count(); ++i)
        EXPECT_EQ(all.GetItem(i).AllowRandom, i != 32) << i;

    TPlugins sorted = SlideShowGlobals::SlideShowPlugins->GetPlugins(TTransitionPlugin::Class());
    sorted.Sort(SortTransitionPlugins);
    // The random transition comes first although its caption starts with Z; the captions follow
    // from A on.
    EXPECT_EQ(sorted.GetListItem(0).PluginClass(), TRandomTransitionPlugin::Class());
    EXPECT_EQ(sorted.GetListItem(1).GetPlugin()->Caption(), "Abfluss (Scharf)");
}

TEST(Transitions, EachEndsOnExactlyThePictureAndStaysInItsRectangle)
{
    for (const QSize size : {QSize(320, 240), QSize(97, 211), QSize(4, 4), QSize(1, 1), QSize(263, 3)}) {
        for (const bool varied : {false, true}) {
            for (const auto& transition : AllTransitions()) {
                SCOPED_TRACE(testing::Message() << qPrintable(transition->ClassName()) << ' ' << size.width());
                if (varied)
                    transition->RandomProperties();
                TBitmap32 picture = Numbered(size.width(), size.height());
                // The target is larger than the largest picture: 5 + 320 = 325 of 330 and 7 + 240
                // = 247 of 250. A blue margin is left on each side, and a pixel drawn outside the
                // rectangle would change it.
                TBitmap32 expected(330, 250, clBlue32);
                TBitmap32 frame = expected;
                expected.Draw(5, 7, picture);

                ASSERT_TRUE(transition->Init(picture.BoundsRect().Moved(5, 7), picture));
                // Both times draw into the same frame, so the last draw has to complete whatever
                // the first one left. At exactly Duration the transition is not ready yet; one
                // later it is.
                for (const int time : {transition->Duration / 3, transition->Duration}) {
                    ASSERT_FALSE(transition->Ready(time));
                    transition->InitDrawTransition(time, frame);
                    transition->DrawTransition(time, frame);
                }
                EXPECT_TRUE(frame.SamePixels(expected));
                EXPECT_TRUE(transition->Ready(transition->Duration + 1));
            }
        }
    }
}

TEST(Transitions, ZerosAndEmptyTargetsAreHarmless)
{
    for (const auto& transition : AllTransitions()) {
        ASSERT_TRUE(Load(*transition, QByteArray(32, 0)));
        // The frames are dropped, since the expectations inside FrameAt do the checking: Init and
        // the draw must succeed, also for a bitmap without pixels.
        FrameAt(*transition, Numbered(30, 20), 0);
        FrameAt(*transition, {}, 0);
    }
}

TEST(Transitions, Records)
{
    // These defaults are compared byte for byte, so a changed default, field order or field width
    // shows up here.
    EXPECT_EQ(Record(TBoxRandomTransitionPlugin()), Hex("01 D0070000 E8030000 14000000 01 00 00 00"));
    EXPECT_EQ(Record(TBlindTransitionPlugin()), Hex("01 E8030000 04 0A000000 00 00"));
    EXPECT_EQ(Record(TStripeTransitionPlugin()), Hex("01 E8030000 06 50000000 00"));
    EXPECT_EQ(Record(TMovePictureTransitionPlugin()), Hex("01 EE020000 04 00 00"));

    const TTransitionPluginList varied = AllTransitions();
    for (const auto& transition : varied)
        transition->RandomProperties();
    TTransitionPluginList copy;
    copy.Assign(varied);
    EXPECT_EQ(Record(copy), Record(varied));
    TTransitionPluginList loaded = AllTransitions();
    EXPECT_TRUE(Load(loaded, Record(varied)));
    EXPECT_EQ(Record(loaded), Record(varied));
}

TEST(Transitions, ListGoesOnAfterAnItemThatFails)
{
    TTransitionPluginList list = AllTransitions();
    // An item's size counts itself, the name's length, the name and the data: 4 + 4 + 22 + 1 = 31,
    // or 1F. The data stops after its first byte, which makes this item fail.
    const QByteArray cut = Hex("1F000000 16000000") + "TBlindTransitionPlugin" + Hex("01");
    // Here it is 4 + 4 + 23 + 5 = 36, or 24 in hex, and the list holds 8 + 31 + 36 = 75, or 4B.
    // The name is in lower case and must still find its class.
    const QByteArray whole = Hex("24000000 17000000") + "trandomtransitionplugin" + Hex("01 07000000");
    EXPECT_FALSE(Load(list, Hex("4B000000 02000000") + cut + whole));
    EXPECT_EQ(list.GetItem(0).Duration, 7);
}

TEST(Transitions, ListFindsExactClassesAndKeepsWhatItIsTold)
{
    TTransitionPluginList list = AllTransitions();
    // The list holds descendants of this class but not the class itself, and a descendant does not
    // count as a match.
    EXPECT_EQ(list.GetTransition(TBoxTransitionPlugin::Class()), nullptr);
    TTransitionPlugin* blind = list.GetTransition(TBlindTransitionPlugin::Class());
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->ClassType(), TBlindTransitionPlugin::Class());

    // The argument is the one transition to keep; with nullptr the list is emptied, and blind must
    // not be used after that.
    list.FreeTransitions(blind);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(&list.GetItem(0), blind);
    list.FreeTransitions(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(RandomTransition, PicksOnlyWhatIsAllowed)
{
    TRandomTransitionPlugin random;
    random.Duration = 900;
    random.ExcludedTransitions = {TBlindTransitionPlugin::Class()};
    TBitmap32 picture(2, 2, clRed32);
    std::set<const TClass*> picked;
    // With an even choice among 41 classes, one given class is missed in 600 draws with a chance
    // of about 4 in 10 million.
    for (int i = 0; i < 600; ++i) {
        random.Init(picture.BoundsRect(), picture);
        ASSERT_EQ(random.Transition()->Duration, 900);
        picked.insert(random.Transition()->ClassType());
    }
    // The 44 registered classes less the heart and the blind would be 42; 41 fits a random
    // transition that does not pick itself.
    EXPECT_EQ(picked.size(), 41u);
    EXPECT_FALSE(picked.contains(TBoxHeartTransitionPlugin::Class())
                 || picked.contains(TBlindTransitionPlugin::Class()));

    // With nothing left to pick, Init and the draw still succeed, but the red picture never
    // appears, not even at the end.
    random.ExcludedTransitions.insert(random.ExcludedTransitions.end(), picked.begin(), picked.end());
    EXPECT_EQ(FrameAt(random, picture, 900).Pixel(0, 0), clBlack32);
}

// An even grey gives each box the same start, so the test can look at any box.
class TGreyMask : public TBoxPictureTransitionPlugin {
    TBitmap32 GetBitmap() const override { return {320, 240, Color32(128, 128, 128)}; }
};

TEST(BoxTransitions, GridsAndSchedules)
{
    TBitmap32 picture;
    TBoxTopLeftToBottomRightTransitionPlugin diagonal;
    diagonal.Init({0, 0, 1024, 768}, picture);
    // Columns and rows are rounded up so that the grid covers the rectangle: 1024 / 51 = 20.1
    // gives 21, and 768 / 51 = 15.1 gives 16.
    EXPECT_EQ(std::tuple(diagonal.BoxWidth, diagonal.Cols, diagonal.Rows), std::tuple(51, 21, 16));
    diagonal.Init({0, 0, 768, 1024}, picture);
    EXPECT_EQ(std::tuple(diagonal.BoxWidth, diagonal.Cols, diagonal.Rows), std::tuple(52, 15, 20));
    diagonal.Init({0, 0, 2, 2}, picture);
    EXPECT_THAT(diagonal.BoxData, testing::ElementsAre(0, 333, 333, 666));

    const auto start = [&](TBoxTransitionPlugin&& boxes, int row, int col, bool invert = false) {
        boxes.Invert = invert;
        boxes.Init({0, 0, 1024, 768}, picture);
        // The grid of these classes has 147 columns and 110 rows at this size, stored row by row,
        // so row 55 and column 73 lie in the middle.
        return boxes.BoxData.at(row * 147 + col);
    };
    // The sweep runs clockwise from the top in 2000: a quarter turn at the right is 500, three
    // quarters at the left 1500, and the top left corner about 37 degrees later 1704.
    EXPECT_EQ(start(TBoxRadarTransitionPlugin(), 55, 146), 500);
    EXPECT_EQ(start(TBoxRadarTransitionPlugin(), 55, 0), 1500);
    EXPECT_EQ(start(TBoxRadarTransitionPlugin(), 0, 0), 1704);
    EXPECT_EQ(start(TBoxCircleGrowTransitionPlugin(), 55, 73), 0);
    EXPECT_EQ(start(TBoxCircleGrowTransitionPlugin(), 0, 0), 2489);
    // The two starts add up to 2500: 128 / 255 of it is 1254.9, and inverted 127 / 255 is 1245.1.
    EXPECT_EQ(start(TGreyMask(), 9, 9), 1255);
    EXPECT_EQ(start(TGreyMask(), 9, 9, true), 1245);

    // Without a mask of its name the transition fails, but its grid stays until DeInit.
    TBoxPictureTransitionPlugin unnamed;
    EXPECT_THROW(unnamed.Init({0, 0, 1024, 768}, picture), EInvalidGraphic);
    EXPECT_EQ(unnamed.BoxData.size(), 147u * 110);
    unnamed.DeInit();
    EXPECT_TRUE(unnamed.BoxData.empty());
}

TEST(BoxTransitions, FineRandomSettingsComeAfterTheCoarseOnes)
{
    for (const std::uint64_t seed : {1, 7, 42, 1000}) {
        SetRandSeed(seed);
        TBoxCircleGrowTransitionPlugin fine;
        fine.RandomProperties();

        // The same seed again, with a transition that makes only the coarse draws, leaves the
        // generator where the fine one drew its BoxCount. The next number must therefore give that
        // count.
        SetRandSeed(seed);
        TBoxAllSimultaneousTransitionPlugin coarse;
        coarse.Duration = fine.Duration;
        coarse.RandomProperties();
        EXPECT_EQ(fine.BoxCount, Random(100) + 60) << seed;
    }
}

TEST(BoxTransitions, MasksDifferAndUseAllGreys)
{
    std::set<QByteArray> seen;
    for (const auto& transition : AllTransitions()) {
        if (const auto* masked = dynamic_cast<TBoxPictureTransitionPlugin*>(transition.get())) {
            const TBitmap32 mask = masked->GetBitmap();
            // The scan line after the last row serves as the end of the pixels.
            const auto [darkest, lightest] = std::minmax_element(mask.ConstBits(), mask.ConstScanLine(mask.Height()));
            EXPECT_LE(BlueComponent(*darkest), 2);
            EXPECT_GE(BlueComponent(*lightest), 253);
            // The bytes are copied into the set, as the mask is gone after this turn. Two equal
            // masks would count once and lower the total.
            seen.emplace(reinterpret_cast<const char*>(mask.ConstBits()), mask.Image().sizeInBytes());
        }
    }
    EXPECT_EQ(seen.size(), 24u);
}

TEST(Transitions, HalfwayFrames)
{
    const TBitmap32 picture = Numbered(1024, 100);
    // The picture's column that a column of the frame shows; -1 for none.
    const auto shown = [](const TBitmap32& frame, int x) { return int(frame.Pixel(x, 0) - clBlack32) - 1; };

    TBoxAllSimultaneousTransitionPlugin boxes;
    boxes.Style = btsFromLeft;
    TBitmap32 frame = FrameAt(boxes, picture, 500);
    // Boxes are 51 wide and half open: columns 0 to 24 show the picture, 25 does not, and 51
    // starts the next box.
    EXPECT_EQ(std::tuple(shown(frame, 24), shown(frame, 25), shown(frame, 51)), std::tuple(24, -1, 51));

    TMovePictureTransitionPlugin move;
    move.Style = mptsLeft;
    frame = FrameAt(move, picture, 375);
    // Halfway, the right half of the picture fills the left half of the frame: column 0 shows 512
    // and 511 shows 1023.
    EXPECT_EQ(std::tuple(shown(frame, 0), shown(frame, 511), shown(frame, 512)), std::tuple(512, 1023, -1));

    TBlindTransitionPlugin blind;
    blind.Style = btsRight;
    frame = FrameAt(blind, Numbered(1000, 2), 250);
    // At a quarter of the time, the last 25 columns of a slat of 100 are open, here 175 to 199.
    EXPECT_EQ(std::tuple(shown(frame, 174), shown(frame, 175), shown(frame, 200)), std::tuple(-1, 175, -1));

    TAlphablendingTransitionPlugin fade;
    // White half blended over black is 127.5, which is cut to 127.
    EXPECT_EQ(FrameAt(fade, {2, 2, clWhite32}, 1000).Pixel(1, 1), Color32(127, 127, 127));
}

TEST(Transitions, StripeOrders)
{
    const std::pair<TStripeTransitionStyle, QString> orders[] = {
        {stsLeft, "02431"}, {stsRight, "31024"}, {stsVert, "41230"}};
    for (const auto& [style, expected] : orders) {
        TStripeTransitionPlugin stripes;
        stripes.Style = style;
        QString order;
        for (int time = 0; time <= 1000; time += 100) {
            const TBitmap32 frame = FrameAt(stripes, {5, 1, clRed32}, time);
            // Each column is noted when it first turns red. Columns that appear in the same step
            // are noted from left to right.
            for (int x = 0; x < 5; ++x) {
                if (frame.Pixel(x, 0) == clRed32 && !order.contains(QString::number(x)))
                    order += QString::number(x);
            }
        }
        EXPECT_EQ(order, expected);
    }
}

}  // namespace
}  // namespace Lumora::Testing
