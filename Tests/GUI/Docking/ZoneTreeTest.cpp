/*
 * Drives TZoneTree through a fixture that is itself the tree's site: it supplies the site
 * rectangle and finds panes by name, while seven plain panes record the bounds the tree assigns. A
 * test changes panes or site through small helpers and compares the recorded rectangles, hit codes
 * or saved bytes. The last two tests feed in damaged streams and random operations and rely on
 * IsSound to check that the visible zones still cover the site.
 */
#include "GUI/Docking/ZoneTree.h"

#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Testing.h"

namespace Lumora {
namespace {

using namespace Testing;

// A client without a window: Rect holds the last bounds the tree assigned. Shown and Modes are
// plain fields, so a test that changes them on a docked pane has to notify the tree itself.
struct TPane final : IDockClient {
    QString Id;
    bool Shown = true;
    TViewSizeModes Modes = AllViewSizeModes;
    TRect Rect = Bounds(0, 0, 288, 208);

    QString Name() const override { return Id; }
    bool Visible() const override { return Shown; }
    TViewSizeModes GetSizeModes() const override { return Modes; }
    TRect BoundsRect() const override { return Rect; }
    void SetBoundsRect(const TRect& bounds) override { Rect = bounds; }
};

class ZoneTree : public testing::Test, public IZoneSite {
protected:
    ZoneTree()
    {
        for (char name = 'A'; TPane & pane : Panes)
            pane.Id = QChar(name++);
    }

    TRect SiteRect() const override { return Site; }
    TRect SiteToScreen(const TRect& rect) const override { return rect; }
    void InvalidateSite() override {}
    QStringList HiddenClientNames() const override { return {}; }
    void DockControl(IDockClient& control, bool) override { Tree.InsertControl(control, alNone, nullptr); }
    IDockClient* FindControl(const QString& name) const override
    {
        // Matches the current Id, so renaming a pane after Save makes its stored name unknown to
        // Load.
        const auto found = std::ranges::find(Panes, name, &TPane::Id);
        return found == Panes.end() ? nullptr : &*found;
    }

    void Dock(TPane& pane, TAlign side, const TPane* beside = nullptr)
    {
        Tree.InsertControl(pane, side, beside);
        Tree.Resize();
    }

    void Show(TPane& pane, bool shown)
    {
        pane.Shown = shown;
        Tree.ControlVisibilityChanged(pane, shown);
        Tree.Resize();
    }

    void Resize(int width, int height)
    {
        // ResetBounds is given no size, so the new one has to be in Site first, where SiteRect
        // reports it.
        Site = {0, 0, width, height};
        Tree.ResetBounds(false);
    }

    QByteArray Save() const
    {
        TMemoryStream stream;
        Tree.SaveToStream(stream);
        return stream.Data();
    }

    void Load(const QByteArray& data)
    {
        TMemoryStream stream(data);
        Tree.LoadFromStream(stream);
    }

    /// The visible zones tile the site, and each holds its pane.
    testing::AssertionResult IsSound() const
    {
        std::vector<TRect> tiles;
        int area = 0;
        for (const TPane& pane : Panes) {
            if (!pane.Shown || !Tree.FindControlZone(&pane))
                continue;
            const TRect zone = Tree.GetControlBounds(&pane);
            const auto within = [](const TRect& a, const TRect& b) {
                return b.Left <= a.Left && a.Left <= a.Right && a.Right <= b.Right && b.Top <= a.Top
                       && a.Top <= a.Bottom && a.Bottom <= b.Bottom;
            };
            if (!within(zone, Site) || !within(pane.Rect, zone)
                || std::ranges::any_of(tiles, [&](const TRect& tile) { return !tile.Intersected(zone).IsEmpty(); }))
                return testing::AssertionFailure() << qPrintable(pane.Id) << " at " << testing::PrintToString(zone);
            tiles.push_back(zone);
            area += zone.Width() * zone.Height();
        }
        // Zones inside the site that do not overlap and add up to its area leave no gap. Without a
        // visible docked pane there is nothing to cover, which counts as sound.
        return testing::AssertionResult(tiles.empty() || area == Site.Width() * Site.Height());
    }

    // Mutable because the const FindControl hands out a non-const client. Declared before Tree,
    // like Site, so that both exist when Tree is constructed and outlive it.
    mutable std::array<TPane, 7> Panes;
    TPane& A = Panes[0];
    TPane& B = Panes[1];
    TPane& C = Panes[2];
    TRect Site{0, 0, 600, 400};
    TZoneTree Tree{*this};
};

TEST_F(ZoneTree, SharesGrowWithTheSiteAndFixedSizesDoNot)
{
    Dock(A, alClient);
    EXPECT_EQ(A.Rect, Bounds(0, 14, 600, 386));
    Dock(B, alRight);
    // The site splits at 300. A loses 14 pixels to the caption above it and 4 to the splitter on
    // its right, hence 296.
    EXPECT_EQ(A.Rect, Bounds(0, 14, 296, 386));
    EXPECT_EQ(B.Rect, Bounds(300, 14, 300, 386));
    Resize(900, 400);
    EXPECT_EQ(B.Rect.Left, 450);

    // A gives up proportional width and keeps its zone of 450, so after the shrink B gets the
    // remaining 150 instead of half of 600.
    A.Modes.Exclude(vsmWidth);
    Tree.KeepExtents(A, {vsmWidth});
    Tree.UpdateProportions();
    Resize(600, 400);
    EXPECT_EQ(B.Rect.Left, 450);
}

TEST_F(ZoneTree, AFixedFirstViewMakesRoomForTheSecond)
{
    A.Modes = {};
    Dock(A, alLeft);
    Dock(B, alRight);
    Resize(900, 400);
    // A got half of 600 when B came in and, being fixed, keeps that 300. A proportional share
    // would have put B at 450.
    EXPECT_EQ(B.Rect.Left, 300);
}

TEST_F(ZoneTree, TheStoredForm)
{
    Dock(A, alClient);
    Dock(B, alRight);
    // Pins the stream byte for byte, so a changed layout fails here even if Save and Load still
    // agree with each other.
    EXPECT_EQ(Save(), Hex("00000400 00000000 58020000"
                          "00000000 02 90010000 00000000    000000000000F0BF 000000000000F0BF FFFFFFFF"
                          "01000000 00 2C010000 01000000 41 000000000000E03F 000000000000F0BF 2C010000"
                          "01000000 00 58020000 01000000 42 000000000000E03F 000000000000F0BF C8000000"
                          "FFFFFFFF"));
    B.Id.clear();
    EXPECT_THROW(Save(), Exception);
}

TEST_F(ZoneTree, AHiddenViewLeavesItsRoomToThePreviousOneAndTakesItBack)
{
    for (TPane* pane : {&A, &B, &C})
        Dock(*pane, alRight);
    Show(B, false);
    // The three zones are 200 wide. With B hidden, A's zone grows to 400, less 4 for the splitter,
    // and C stays put.
    EXPECT_EQ(A.Rect.Right, 396);
    Show(B, true);
    EXPECT_EQ(Tree.GetControlBounds(&B), Bounds(200, 0, 200, 400));
    Tree.RemoveControl(B);
    Tree.Resize();
    EXPECT_EQ(C.Rect.Left, 400);
}

TEST_F(ZoneTree, HitsAndSplitters)
{
    Dock(A, alClient);
    Dock(B, alRight);
    // C halves B's column while A keeps the full height, so (100, 198) is client area but (400,
    // 198) lies on the splitter between B and C.
    Dock(C, alBottom, &B);
    const std::pair<TPoint, TDockHitCode> hits[] = {{{290, 5}, HTCLOSE},    {{100, 5}, HTCAPTION},
                                                    {{298, 100}, HTBORDER}, {{400, 198}, HTBORDER},
                                                    {{100, 198}, HTCLIENT}, {{400, 400}, HTNOWHERE}};
    for (const auto& [point, code] : hits)
        EXPECT_EQ(Tree.InternalHitTest(point).Code, code) << point.X << ", " << point.Y;
    Tree.SetAllowDocking(false);
    EXPECT_EQ(Tree.InternalHitTest({290, 5}).Code, HTNOWHERE);

    // The position is the middle of the 4 pixel splitter: 148 - 2 = 146. Positions too far out are
    // clamped, which stops A at 46 and 584.
    for (const auto& [position, width] : {std::pair{148, 146}, {0, 46}, {900, 584}}) {
        Tree.MoveSplitter(*Tree.FindControlZone(&A), position);
        EXPECT_EQ(A.Rect.Width(), width);
    }
}

TEST_F(ZoneTree, UnknownNamesLeaveNoSpentContainers)
{
    Dock(A, alClient);
    Dock(B, alRight);
    Dock(C, alBottom, &B);
    const QByteArray stored = Save();
    C.Id = "gone";
    Load(stored);
    EXPECT_EQ(B.Rect, Bounds(300, 14, 300, 386));
    // B had taken over C's room. A container left behind around them would keep A from getting the
    // whole site now.
    Tree.RemoveControl(B);
    EXPECT_EQ(A.Rect, Bounds(0, 14, 600, 386));
}

TEST_F(ZoneTree, DamagedDataGivesASoundTreeOrAnEmptyOne)
{
    Dock(A, alClient);
    Dock(B, alRight);
    Dock(C, alBottom, &B);
    const QByteArray stored = Save();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        EXPECT_THROW(Load(stored.left(i)), EReadError);
        for (const char value : {'\0', '\1', '\2', 'A', '\x7F', '\xFF'}) {
            QByteArray damaged = stored;
            damaged[i] = value;
            if (!Succeeds([&] { Load(damaged); })) {
                // A failed load must not leave a half-built tree. Success is accepted too, since
                // some values equal the byte they replace.
                ASSERT_EQ(Tree.RootZone().GetChildCount(), 0);
            }
            Dock(Panes[3], alTop);
            ASSERT_TRUE(IsSound()) << "byte " << i << " = " << int(value);
        }
    }
}

TEST_F(ZoneTree, RandomStepsKeepTheSiteTiled)
{
    SetRandSeed(1);
    for (int step = 0; step < 20'000; ++step) {
        TPane& pane = Panes[Random(int(Panes.size()))];
        TDockZone* zone = Tree.FindControlZone(&pane);
        switch (Random(10)) {
        case 0: Tree.RemoveControl(pane); break;
        case 1:
            pane.Shown = !pane.Shown;
            Tree.ControlVisibilityChanged(pane, pane.Shown);
            break;
        case 2: Resize(Random(900), Random(700)); break;
        case 3:
            pane.Modes = TViewSizeModes::FromBits(Byte(Random(4)));
            Tree.KeepExtents(pane, AllViewSizeModes - pane.Modes);
            Tree.UpdateProportions();
            break;
        case 4:
            // A splitter belongs to the zone before it, so a zone without a visible successor has
            // none to move.
            if (zone && pane.Shown && zone->NextVisible())
                Tree.MoveSplitter(*zone, Random(900));
            break;
        case 5: Load(Save()); break;
        case 6: Tree.Resize(); break;
        // Values 7 to 9 land here, three steps in ten. The neighbour may be undocked, hidden or
        // the pane itself.
        default: Tree.InsertControl(pane, TAlign(Random(alCustom + 1)), &Panes[Random(int(Panes.size()))]);
        }
        // Checked without a Resize in between, so the operations have to leave a tiled site by
        // themselves.
        ASSERT_TRUE(IsSound()) << "step " << step;
    }
}

}  // namespace
}  // namespace Lumora
