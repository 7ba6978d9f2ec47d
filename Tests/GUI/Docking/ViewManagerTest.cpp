/*
 * Puts a view manager through docking, floating, tabbing, closing, saving and loading, with mouse
 * input sent as events. The fixture owns the manager and supplies views by name through OnNeedView
 * when a layout asks for them. Add, Drag and Load end in Settle, because posted events finish the
 * placing and freeing of views. IsSound is the shared check after disturbing steps. Layouts come
 * either from saving an arrangement or are written chunk by chunk.
 */
#include "GUI/Docking/ViewManager.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "GUI/Docking/FloatingViewForm.h"
#include "GUI/Docking/PageControlJoinView.h"
#include "GUI/Docking/ViewPlugin.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Registry.h"
#include "Tests/Support/Testing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTest>

namespace Lumora {
namespace {

using namespace Testing;

// Caption_ returns the object name, so window titles and container captions spell out which views
// are inside, as in "A, B".
class TNoteView : public TView {
    LUMORA_CLASS(TNoteView, TView)
public:
    bool FailsToSave = false;

    QString Caption() const override { return "Notiz"; }
    QString Caption_() const override { return Name(); }
    void SetTree(std::unique_ptr<IDockManager> tree) { SetDockManager(std::move(tree)); }
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override
    {
        return Inherited::SaveToQBFStream(stream) && !FailsToSave;
    }
};

/// Keeps what it is given to read.
class TReadingDockManager : public IDockManager {
public:
    explicit TReadingDockManager(QByteArray& read) : m_read(read) {}

    void BeginUpdate() override {}
    void EndUpdate() override {}
    void InsertControl(IDockClient&, TAlign, const IDockClient*) override {}
    void RemoveControl(IDockClient&) override {}
    void SetReplacingControl(const IDockClient*) override {}
    void ControlVisibilityChanged(IDockClient&, bool) override {}
    void ResetBounds(bool) override {}
    TRect GetControlBounds(const IDockClient*) const override { return {}; }
    TRect PositionDockRect(const IDockClient*, TAlign) const override { return {}; }
    void SaveToStream(TStream&) const override {}
    void LoadFromStream(TStream& stream) override { m_read = stream.ReadToEnd(); }

private:
    QByteArray& m_read;
};

class TNoteViewPlugin : public TViewPlugin {
public:
    const TClass* ViewClass() const override { return TNoteView::Class(); }
};

void Settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
    // Outside an event loop the calls above hold deferred deletions back, so they have to be asked
    // for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Qt takes two button arguments: first the button that changed, none for a move, then the buttons
// held afterwards, none after the release. A move therefore still reports the left button as down.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint screenPoint)
{
    QMouseEvent event(type, widget.mapFromGlobal(screenPoint), screenPoint,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QCoreApplication::sendEvent(&widget, &event);
}

class ViewManager : public testing::Test {
protected:
    ViewManager()
    {
        m_previousHandler = SetExceptionHandler([](const QString& message) { ADD_FAILURE() << qPrintable(message); });
        Manager.setGeometry(0, 0, 600, 400);
        Manager.show();
        // Null means that the view is unknown. The preset "-" matches no view used here, so no
        // name is refused until a test sets Unknown.
        Manager.OnNeedView = [this](TObject*, const QString& className, const QString& name) {
            return className == "TNoteView" && name != Unknown ? Create(name) : nullptr;
        };
    }

    ~ViewManager() override { SetExceptionHandler(m_previousHandler); }

    TView* Create(const QString& name)
    {
        TView* view = TNoteViewPlugin().CreateView(&Manager);
        view->setObjectName(name);
        return view;
    }

    TView* Add(const QString& name, TDockControl* site = nullptr, TAlign side = alRight)
    {
        TView* view = Create(name);
        Manager.Views.Add(view);
        view->ManualDock(site ? site : &Manager, nullptr, side);
        Settle();
        return view;
    }

    TView* Find(const QString& name) const { return Manager.FindView("tnoteview", name); }
    TPageControlJoinView* Tabs() const
    {
        return static_cast<TPageControlJoinView*>(Manager.FindViewClass(TPageControlJoinView::Class()));
    }

    void Drag(QWidget& source, QPoint from, QPoint to)
    {
        SendMouse(source, QEvent::MouseButtonPress, source.mapToGlobal(from));
        SendMouse(source, QEvent::MouseMove, Manager.mapToGlobal(to));
        SendMouse(source, QEvent::MouseButtonRelease, Manager.mapToGlobal(to));
        Settle();
    }

    /// A, B beside each other, C and D as tabs below them, and E floating.
    void Arrange()
    {
        Add("A");
        Add("B")->SetSizeModes({vsmHeight});
        TView* c = Add("C", nullptr, alBottom);
        Add("D", c, alClient);
        // D was added last; with C in front, the active page is not simply the newest one when a
        // layout is compared.
        c->Reveal();
        Add("E")->ManualFloat(Bounds(50, 60, 220, 180));
        Settle();
    }

    QByteArray Save() const
    {
        TMemoryStream stream;
        EXPECT_TRUE(Manager.SaveToStream(stream));
        return stream.Data();
    }

    bool Load(const QByteArray& data)
    {
        TMemoryStream stream(data);
        const bool loaded = Manager.LoadFromStream(stream);
        Settle();
        return loaded;
    }

    // A visible view needs a host, even when it floats, and a tab container needs two views.
    // Visible views docked directly in the manager must also lie inside it without overlap: taken
    // collects the areas so far, and each further view is held against them. Views that float, sit
    // in a container or have an empty size skip that part.
    testing::AssertionResult IsSound() const
    {
        QRegion taken;
        for (const TView* view : Manager.Views) {
            // Only tab containers give up when they are left with one view.
            const auto* container = dynamic_cast<const TPageControlJoinView*>(view);
            if ((view->Visible() && !view->HostDockSite()) || (container && container->GetViewCount() < 2))
                return testing::AssertionFailure() << qPrintable(view->Name()) << " is left over";
            if (!view->Visible() || view->HostDockSite() != &Manager || view->size().isEmpty())
                continue;
            if (!Manager.rect().contains(view->geometry()) || taken.intersects(view->geometry()))
                return testing::AssertionFailure() << qPrintable(view->Name()) << " is out of place";
            taken += view->geometry();
        }
        return testing::AssertionSuccess();
    }

    TViewManager Manager;
    QString Unknown = "-";

private:
    TExceptionHandler m_previousHandler;
};

TEST_F(ViewManager, AViewIsDividedIntoFifthsAndHasARecordOfTwentyBytes)
{
    TNoteView view;
    view.setGeometry(1, 2, 100, 100);
    // A fifth of 100 is 20: x = 19 is still left, 20 already centre. At (80, 0) right wins over
    // top, and 100 is outside, since the last pixel is 99.
    const std::pair<TPoint, TAlign> cases[] = {{{19, 50}, alLeft}, {{20, 50}, alClient}, {{20, 19}, alTop},
                                               {{80, 0}, alRight}, {{50, 80}, alBottom}, {{100, 50}, alNone}};
    for (const auto& [point, align] : cases)
        EXPECT_EQ(view.ComputeDockingRect(point).Align, align) << point.X << ", " << point.Y;

    view.ResizeWidthAction->trigger();
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    EXPECT_TRUE(view.SaveToQBFStream(stream));
    // After two leading bytes come the edges as 32-bit numbers, low byte first: 1, 2, 101 (0x65)
    // and 102 (0x66), right and bottom being 1 + 100 and 2 + 100. Two more bytes make 2 + 16 + 2 =
    // 20.
    EXPECT_EQ(memory.Data(), Hex("01 00 01000000 02000000 65000000 66000000 01 02"));
    EXPECT_EQ(TNoteViewPlugin().Caption(), "Notiz");
}

TEST_F(ViewManager, DraggingDocksToASideFormsTabsAndDissolvesThem)
{
    TView* a = Add("A");
    TView* b = Add("B");
    // A caption bar of 14 pixels stands above each docked view, so y = 5 grabs one, and 386 of the
    // 400 pixels are left. The first move covers 9 pixels, too few to count as a drag.
    Drag(Manager, {400, 5}, {409, 5});
    Drag(Manager, {400, 5}, {450, 200});
    EXPECT_EQ(b->BoundsRect(), Bounds(300, 14, 300, 386)) << "neither a twitch nor its own centre moves it";

    // The drop hits the bottom fifth of A, so B goes below it at full width. Each gets 200 of the
    // 400 pixels, and B's own area starts at 200 + 14.
    Drag(Manager, {400, 5}, {150, 390});
    EXPECT_EQ(b->BoundsRect(), Bounds(0, 214, 600, 186));

    Drag(Manager, {100, 205}, {300, 100});
    ASSERT_TRUE(Tabs());
    EXPECT_EQ(Tabs()->Caption_(), "A, B");
    EXPECT_TRUE(b->isVisible() && !a->isVisible());
    b->SetSizeModes({vsmWidth});
    EXPECT_EQ(a->GetSizeModes(), TViewSizeModes{vsmWidth});

    auto* bar = Tabs()->findChild<QTabBar*>();
    Drag(*bar, bar->tabRect(0).center(), {300, 200});
    ASSERT_EQ(Manager.Views.Count(), 3) << "a tab stays when dropped on its own container";
    // This target lies outside the 600 x 400 manager, so A floats; the container is left with B
    // alone and gives way to it.
    Drag(*bar, bar->tabRect(0).center(), {700, 450});
    EXPECT_TRUE(a->Floating());
    EXPECT_FALSE(Tabs());
    EXPECT_EQ(b->BoundsRect(), Bounds(0, 14, 600, 386));

    Drag(*a->window(), {40, 12}, {10, 200});
    EXPECT_EQ(a->BoundsRect(), Bounds(0, 14, 296, 386));
}

TEST_F(ViewManager, TheFocusStaysWithAViewThatMoves)
{
    TView* a = Add("A");
    TView* b = Add("B");
    QWidget* editA = new QLineEdit(a);
    QWidget* editB = new QLineEdit(b);
    editA->show();
    editB->show();
    QString entered;
    a->OnEnter = b->OnEnter = [&](TObject* view) { entered = static_cast<TView*>(view)->Name(); };
    Manager.activateWindow();
    // Without an active window no widget reports hasFocus, and the checks below would fail for the
    // wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Manager));

    Drag(Manager, {100, 5}, {590, 200});
    EXPECT_EQ(a->BoundsRect(), Bounds(300, 14, 300, 386));
    EXPECT_TRUE(editA->hasFocus());
    EXPECT_EQ(entered, "A");

    // A now stands on the right, so the same grab point takes B this time and drops it on A's
    // centre, which makes tabs.
    Drag(Manager, {100, 5}, {450, 200});
    EXPECT_TRUE(editB->hasFocus());
    a->hide();
    Settle();
    EXPECT_FALSE(Tabs());
    EXPECT_TRUE(editB->hasFocus()) << "also when its container is dissolved";
}

TEST_F(ViewManager, CaptionBarsAndSplittersAnswerTheMouse)
{
    const TGuardedPtr<TView> a = Add("A");
    const TGuardedPtr<TView> b = Add("B");
    // The splitter covers x 296 to 299; moving it 150 to the left takes A from 296 to 146.
    Drag(Manager, {298, 200}, {148, 200});
    EXPECT_EQ(a->width(), 146);

    // With docking off, the click closes nothing and the double click floats nothing; both take
    // effect further down, once it is allowed again.
    Manager.SetAllowDocking(false);
    QTest::mouseClick(&Manager, Qt::LeftButton, {}, {595, 5});
    QTest::mouseDClick(&Manager, Qt::LeftButton, {}, {50, 5});
    EXPECT_TRUE(b->Visible() && !a->Floating());

    // The second press of a double click floats the view and starts no drag, even when the pointer moves on.
    Manager.SetAllowDocking(true);
    const QPoint caption = Manager.mapToGlobal(QPoint(50, 5));
    SendMouse(Manager, QEvent::MouseButtonPress, caption);
    SendMouse(Manager, QEvent::MouseButtonRelease, caption);
    SendMouse(Manager, QEvent::MouseButtonPress, caption);
    SendMouse(Manager, QEvent::MouseButtonDblClick, caption);
    ASSERT_TRUE(a->Floating());
    const QPoint floatingAt = a->window()->pos();
    // The pointer ends 40 pixels right of and below the press, well beyond a twitch, so a drag
    // left running would move the floating window.
    QMouseEvent held(QEvent::MouseMove, QPointF(90, 45), caption + QPoint(40, 40), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&Manager, &held);
    SendMouse(Manager, QEvent::MouseButtonRelease, caption + QPoint(40, 40));
    EXPECT_EQ(a->window()->pos(), floatingAt);
    QTest::mouseClick(&Manager, Qt::LeftButton, {}, {595, 5});
    EXPECT_TRUE(b) << "it is freed only later";
    Settle();
    EXPECT_FALSE(b);
    ASSERT_TRUE(a->Floating());
    EXPECT_EQ(a->window()->windowTitle(), "A");
    // Closing the floating window frees the view at once, with no Settle in between, unlike the
    // click on the caption bar.
    a->window()->close();
    EXPECT_FALSE(a);
    EXPECT_EQ(Manager.Views.Count(), 0);
}

TEST_F(ViewManager, ContainersMergeFloatAndGiveUpTheirViews)
{
    TView* a = Add("A");
    Add("B", a, alClient);
    TPageControlJoinView* first = Tabs();
    TView* c = Add("C");
    Add("D", c, alClient);
    // A container refuses to go into its own page control. The next line docks the second
    // container, the newest in the list, into the first; it hands over C and D and disappears, so
    // four views and one container remain.
    EXPECT_FALSE(first->ManualDock(first->PageControl, nullptr, alClient));
    Manager.Views.GetItem(Manager.Views.Count() - 1)->ManualDock(first, nullptr, alClient);
    first->ManualFloat(Bounds(10, 10, 300, 200));
    Settle();
    EXPECT_EQ(Manager.Views.Count(), 5);
    EXPECT_EQ(first->window()->windowTitle(), "A, B, C, D");

    Manager.ClearOwnViews();
    Settle();
    EXPECT_EQ(Manager.Views.Count(), 4);
    EXPECT_TRUE(std::ranges::all_of(Manager.Views, &TView::Floating));
}

TEST_F(ViewManager, ALayoutComesBackFromAStreamAFileAndTheSettings)
{
    Arrange();
    const QByteArray layout = Save();
    const TTempFolder folder;
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Views", true));
    EXPECT_FALSE(Manager.LoadFromRegistry(registry, "Layout"));
    ASSERT_TRUE(Manager.SaveToFile(folder.Path("a.view")) && Manager.SaveToRegistry(registry, "Layout"));

    // A failed save must leave the earlier file untouched. The flag goes with the old B when the
    // first load creates a new one; otherwise Save in the loop would report a failure.
    static_cast<TNoteView*>(Find("B"))->FailsToSave = true;
    EXPECT_FALSE(Manager.SaveToFile(folder.Path("a.view")));
    EXPECT_EQ(ReadFileBytes(folder.Path("a.view")), layout);

    for (int source = 0; source < 3; ++source) {
        EXPECT_TRUE(source == 0   ? Load(layout)
                    : source == 1 ? Manager.LoadFromFile(folder.Path("a.view"))
                                  : Manager.LoadFromRegistry(registry, "Layout"));
        Settle();
        EXPECT_EQ(Save(), layout);
        EXPECT_EQ(Tabs()->PageControl->ActivePage(), Find("C"));
        EXPECT_EQ(Find("E")->HostDockSite()->BoundsRect(), Bounds(50, 60, 220, 180));
    }

    TMemoryStream memory(layout);
    TQBFStreamWinTypes stream(memory, ssStreamOpenRead);
    std::vector<int> chunks{stream.Header.Format, stream.Header.FileFormatVersion};
    stream.ReadChunks([&](const TQBFChunkHeader& chunk) { chunks.push_back(chunk.Id); });
    // After the format number comes the version, which is also 0x100. The other six are the
    // records of the five views and their tab container, followed by one 0x101 and one 0x103
    // chunk.
    EXPECT_THAT(chunks, testing::ElementsAre(0xC01, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x100, 0x101, 0x103));
}

TEST_F(ViewManager, AStoredJoinViewIsRefilledAndAFarWindowBroughtBack)
{
    auto* join = new TJoinView(&Manager);
    join->setObjectName("ViewManagerInternalView7000");
    Manager.Views.Add(join);
    join->ManualDock(&Manager);
    for (const char* name : {"A", "B"})
        Add(name)->Dock(join, nullptr, alBottom);
    TView* far = Add("C");
    far->ManualDock(nullptr);
    far->window()->move(20'000, -9'000);

    ASSERT_TRUE(Load(Save()));
    EXPECT_EQ(Manager.FindViewClass("TJoinView")->Caption_(), "A, B");
    EXPECT_LT(Find("A")->BoundsRect().Right, Find("B")->BoundsRect().Left);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(Find("C")->window()->geometry()));
    // A new name must not clash with one that came in with a layout, so counting goes on after
    // 7000.
    EXPECT_EQ(UniqueViewName(), "ViewManagerInternalView7001");
}

TEST_F(ViewManager, ContainersThatLostTheirViewsGiveWayOuterOnesToo)
{
    // The outer container is listed first, so it is spent only when the inner one is gone.
    auto* join = new TJoinView(&Manager);
    join->setObjectName(UniqueViewName());
    Manager.Views.Add(join);
    join->ManualDock(&Manager);
    Add("A")->Dock(join, nullptr, alBottom);
    TView* c = Add("C");
    Add("D", c, alClient);
    Tabs()->Dock(join, nullptr, alBottom);
    Settle();
    ASSERT_EQ(Manager.Views.Count(), 5);

    const QByteArray layout = Save();
    // A alone is supplied again. The tab container is left without views and dissolves, the join
    // view then holds just A and dissolves too, and A ends up in the manager itself.
    Manager.OnNeedView = [this](TObject*, const QString&, const QString& name) {
        return name == "A" ? Create(name) : nullptr;
    };
    ASSERT_TRUE(Load(layout));
    EXPECT_EQ(Manager.FindViewClass(TSubView::Class()), nullptr);
    EXPECT_EQ(Manager.Views.Count(), 1);
    EXPECT_EQ(Find("A")->HostDockSite(), &Manager);
    EXPECT_TRUE(IsSound());
}

TEST_F(ViewManager, AViewThatIsStoredTwiceIsListedOnceAndLetGoWhenRemoved)
{
    const TView* stored = Add("A");
    TMemoryStream layout;
    TQBFStreamWinTypes stream(layout, ssStreamCreate);
    stream.SetFormat(0x0C01);
    // The last announces an inner dock tree, for a view that has none.
    for (const int id : {0x100, 0x100, 0x102}) {
        stream.WriteChunk(id, [&] {
            stream.WriteString(u"TNoteView");
            stream.WriteString(u"A");
            return stored->SaveToQBFStream(stream);
        });
    }
    stream.Close();
    ASSERT_TRUE(Load(layout.Data()));
    ASSERT_EQ(Manager.Views.Count(), 1);

    const TView* view = Manager.Views.First();
    // Clearing the list lets go of the view without freeing it, so the pointer stays valid.
    // FillViews then finds it, still docked in the manager, and lists it again.
    Manager.Views.Clear();
    EXPECT_EQ(view->ViewManager, nullptr);
    Manager.FillViews(Manager, false);
    EXPECT_EQ(view->ViewManager, &Manager);
}

TEST_F(ViewManager, ALayoutOfMoreViewsThanAnEditorHasIsDamaged)
{
    // Names repeat after the given number of views, so views sets how many different ones there
    // are and records how many chunks are written: layout(1, 2) stores "0" twice.
    const auto layout = [](int views, int records) {
        TMemoryStream data;
        TQBFStreamWinTypes stream(data, ssStreamCreate);
        stream.SetFormat(0x0C01);
        for (int i = 0; i < records; ++i) {
            stream.WriteChunk(0x100, [&] {
                stream.WriteString(u"TNoteView");
                stream.WriteString(QString::number(i % views));
                stream.WriteBool(true);
                stream.WriteData(Hex("01 00000000 00000000 64000000 64000000 01 03").constData(), 19);
            });
        }
        stream.Close();
        return data.Data();
    };
    constexpr int Most = TViewManager::MaxViews;
    const struct {
        int Views, Records;
        bool Loads;
    } cases[] = {{Most, Most, true}, {Most + 1, Most + 1, false}, {1, 2, true}, {1, 4 * Most, false}};
    // Repeats are tolerated, as two records of one view show, but the number of records is bounded
    // as well: 4 * Most of them fail although they name a single view.
    for (const auto& [views, records, loads] : cases) {
        EXPECT_EQ(Load(layout(views, records)), loads) << views << " in " << records;
        if (loads) {
            EXPECT_EQ(Manager.Views.Count(), views);
        }
        EXPECT_LE(Manager.Views.Count(), Most);
        EXPECT_TRUE(IsSound());
    }
}

TEST_F(ViewManager, ADockTreeReadsNothingBehindItsChunk)
{
    QByteArray read;
    Manager.OnNeedView = [&](TObject*, const QString&, const QString& name) {
        TView* view = Create(name);
        static_cast<TNoteView*>(view)->SetTree(std::make_unique<TReadingDockManager>(read));
        return view;
    };
    const TView* stored = Add("A");
    TMemoryStream layout;
    TQBFStreamWinTypes stream(layout, ssStreamCreate);
    stream.SetFormat(0x0C01);
    stream.WriteChunk(0x100, [&] {
        stream.WriteString(u"TNoteView");
        stream.WriteString(u"A");
        return stored->SaveToQBFStream(stream);
    });
    // The tree's chunk names its view and then holds 4 bytes. Without a limit at the chunk's end,
    // the dock manager would read on into the 0x999 chunk and read would hold more than "Baum".
    // That chunk's unknown number does not make the load fail.
    stream.WriteChunk(0x102, [&] {
        stream.WriteString(u"TNoteView");
        stream.WriteString(u"A");
        stream.WriteData("Baum", 4);
    });
    stream.WriteChunk(0x999, [&] { stream.WriteData("danach", 6); });
    stream.Close();
    ASSERT_TRUE(Load(layout.Data()));
    EXPECT_EQ(read, "Baum");
}

TEST_F(ViewManager, ADamagedRecordLeavesTheOthersWhole)
{
    Arrange();
    QByteArray layout = Save();
    // One more view, whose name reaches past its chunk.
    layout += "CHNK" + Hex("00010000 1D000000 09000000") + "TNoteView" + Hex("40000000");
    // The record added above has a length of 0x1D, which is 29: 12 bytes of chunk header, 4 for
    // the first string's length, 9 for its text and 4 for the second length. That one claims 64
    // bytes (0x40), and none follow.
    layout[16] = char(layout[16] + 1);
    EXPECT_FALSE(Load(layout));
    EXPECT_EQ(Tabs()->PageControl->ActivePage(), Find("C"));
    EXPECT_TRUE(Find("E")->Floating());
    EXPECT_TRUE(IsSound());
}

TEST_F(ViewManager, AViewThatALayoutHidesIsFreed)
{
    TMemoryStream layout;
    TQBFStreamWinTypes stream(layout, ssStreamCreate);
    stream.SetFormat(0x0C01);
    for (const char* name : {"A", "B"}) {
        stream.WriteChunk(0x100, [&] {
            stream.WriteString(u"TNoteView");
            stream.WriteString(QString(name));
            // The first flag is the view's visibility: A is stored as visible, B as not, so B
            // would otherwise stay behind as a view that nobody can see.
            stream.WriteBool(name == QString("A"));
            stream.WriteData(Hex("00 00000000 00000000 64000000 64000000 01 03").constData(), 19);
        });
    }
    stream.Close();
    ASSERT_TRUE(Load(layout.Data()));
    EXPECT_EQ(Find("B"), nullptr);
    ASSERT_EQ(Manager.Views.Count(), 1);
    EXPECT_EQ(Manager.Views.First(), Find("A"));
    EXPECT_TRUE(IsSound());
}

TEST_F(ViewManager, UnknownViewsAndDamagedLayoutsLeaveItWorking)
{
    Arrange();
    const QByteArray layout = Save();
    Unknown = "D";
    EXPECT_TRUE(Load(layout));
    // Without D the tab container would hold C alone, so it dissolves and C is docked directly.
    EXPECT_EQ(Find("C")->HostDockSite(), &Manager);
    Unknown = "-";

    // Each round damages one byte in a fresh copy. The step of 3 alternates even and odd
    // positions, so both bit patterns come up. Whether a damaged layout loads is left open;
    // afterwards a view can still be added and the arrangement must hold.
    for (qsizetype i = 0; i < layout.size(); i += 3) {
        QByteArray damaged = layout;
        damaged[i] = char(damaged[i] ^ (i % 2 ? 0x01 : 0xC2));
        Load(damaged);
        Add("new");
        ASSERT_TRUE(IsSound()) << "byte " << i;
    }
}

TEST_F(ViewManager, RandomStepsLoseNoViewAndOverlapNone)
{
    // A fixed seed repeats the same steps in each run, so a step named in a failure can be reached
    // again.
    SetRandSeed(2);
    const auto anyView = [&] { return Manager.Views.GetItem(Random(Manager.Views.Count())); };
    for (int step = 0; step < 3000; ++step) {
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
            if (!Find(name))
                Add(name);
        }
        // Containers are in the list too, so neither this view nor the targets below need be a
        // TNoteView.
        TView* view = anyView();
        const int action = Random(15);
        switch (action) {
        case 0: view->hide(); break;
        case 1: view->ManualDock(nullptr); break;
        case 2: Manager.resize(Random(800) + 1, Random(600) + 1); break;
        case 3: view->SetSizeModes(TViewSizeModes::FromBits(Byte(Random(4)))); break;
        case 4: ASSERT_TRUE(Load(Save())); break;
        case 5:
        case 6: view->ManualDock(anyView(), nullptr, TAlign(Random(alClient) + 1)); break;
        case 7: view->ManualDock(anyView(), nullptr, alClient); break;
        case 8:
            if (view->Floating())
                view->window()->close();
            break;
        case 9:
            // One in 15 times one in 20 makes about ten clearings in 3000 steps.
            if (Random(20) == 0)
                Manager.ClearOwnViews();
            break;
        case 10: {
            auto* join = new TJoinView(&Manager);
            join->setObjectName(UniqueViewName());
            Manager.Views.Add(join);
            // The new join view is already listed, so anyView may return it here and below, and
            // docking it to itself is among the cases tried.
            join->ManualDock(&Manager, anyView(), TAlign(Random(alClient + 1)));
            view->Dock(join, nullptr, alBottom);
            anyView()->Dock(join, nullptr, alRight);
            break;
        }
        default: view->ManualDock(&Manager, anyView(), TAlign(Random(alClient + 1)));
        }
        Settle();
        ASSERT_TRUE(IsSound()) << "step " << step;
        // Hiding and closing may cost a view, which the next step adds again. After any other
        // action the six must still be there, containers not counted. The pointer view is not used
        // here, because a load or a close may have freed it.
        ASSERT_TRUE(action == 0 || action == 8 || std::ranges::count_if(Manager.Views, Is<TNoteView, TView>) == 6)
            << "step " << step;
    }
}

}  // namespace
}  // namespace Lumora
