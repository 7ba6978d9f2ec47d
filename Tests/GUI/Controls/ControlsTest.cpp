/*
 * Checks small controls without a main window: a label that shortens file paths, a link label,
 * progress tasks with their display and bar, and a scrolling paint box. Expected sizes and colours
 * are worked out from the widget's dimensions, and painted results are read back from grabbed
 * pixels. Time and the opening of links go through fakes, so nothing depends on a real clock or
 * desktop.
 */
#include "GUI/Controls/ProgressDisplay.h"
#include "GUI/Controls/ScrollerWinPaintBox.h"
#include "GUI/Controls/URLLabel.h"
#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/Testing.h"

#include <QTest>

namespace Lumora {
namespace {

using namespace Testing;
using testing::ElementsAre;

TEST(FileLabel, DropsFoldersThenTheDriveThenTheDots)
{
    TFileLabel label;
    label.SetFileName(R"(C:\Daten\Bilder\Urlaub\a.jpg)");
    const std::pair<TDirection, QString> cases[] = {{drFromLeft, label.FileName()},
                                                    {drFromLeft, R"(C:\...\Urlaub\a.jpg)"},
                                                    {drFromRight, R"(C:\Daten\...\a.jpg)"},
                                                    {drFromLeft, R"(...\a.jpg)"},
                                                    {drFromLeft, "a.jpg"}};
    for (const auto& [direction, caption] : cases) {
        label.SetDirection(direction);
        // Three pixels to spare let the expected caption fit, while the next longer form does not.
        label.SetBounds(0, 0, label.fontMetrics().horizontalAdvance(caption) + 3, 20);
        EXPECT_EQ(label.Caption(), caption);
    }
    // Empty parts are kept, so three separators give four parts; an empty separator splits
    // nothing.
    EXPECT_THAT(FileLbl::sBreakApart("//a/", "/"), ElementsAre("", "", "a", ""));
    EXPECT_THAT(FileLbl::sBreakApart("a/b", ""), ElementsAre("a/b"));
}

TEST(URLLabel, AClickOpensTheAddressUnlessTheHandlerIsReplaced)
{
    const TTempFolder folder;
    const QString notes = folder.Write("notes.txt");
    TFakeLauncher desktop;
    TURL link;
    // A Windows path is the file that it names, when there is one; it makes no address.
    for (const QString& url : {QString("https://example.org"), QString(notes).replace("/notes", "\\NOTES"),
                               QString(R"(C:\Briefe\fehlt.txt)"), QString(R"( www.example.org\a )")}) {
        link.URL = url;
        QTest::mouseClick(&link, Qt::LeftButton);
    }
    link.OnClick = [](TObject*) {};
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_THAT(desktop.Opened, ElementsAre("https://example.org", "file://" + notes, "http://www.example.org/a"));
}

TEST(Progress, EventsFireOnlyForChanges)
{
    TProgress progress;
    QString log;
    progress.OnProgress = [&](TObject*, TSingleProgress*) { log += 'p'; };
    progress.OnCaptionChanged = [&](TObject*, TSingleProgress*) { log += 'c'; };
    progress.OnMinMaxChanged = [&](TObject*, TSingleProgress*) { log += 'm'; };
    TSingleProgress* task = progress.AddProgress(0, 0, "Gesamt");
    // An empty range from 0 to 0 counts as 0 percent, not as a division by zero.
    EXPECT_EQ(task->GetPercent(), 0);
    task->SetMax(8);
    task->Next("a.jpg", 2);
    task->SetPosition(2);
    task->SetPositionAndCaption(2, "b.jpg");
    // Two new captions were set, yet there is a single c: a caption that comes with a position
    // need not get an event of its own.
    EXPECT_EQ(log, "mcpp");
    EXPECT_EQ(task->GetCaption(), "Gesamt b.jpg");
    EXPECT_EQ(task->GetPercent(), 25);
}

TEST(Progress, LongWorkSeesACancelOnceTheDelayHasPassed)
{
    TFakeClock clock;
    TProgress progress;
    progress.ProcessMessages = true;
    QObject button;
    QMetaObject::invokeMethod(
        &button, [&] { progress.Cancel(); }, Qt::QueuedConnection);
    TSingleProgress* task = progress.AddProgress(0, 1000);
    while (!progress.Cancelled && task->Position() < task->Max()) {
        clock.Advance(1);
        // The queued Cancel runs only when Next lets messages through. With one tick per step, the
        // first 500 steps do not, and step 501 does; without that the loop would run on to 1000.
        task->Next({});
    }
    EXPECT_EQ(task->Position(), 501);
}

TEST(ProgressDisplay, RowsFollowTheirTasksAndCloseGaps)
{
    TProgress progress;
    TSingleProgress* early = progress.AddProgress(0, 10);
    auto display = std::make_unique<TProgressDisplay>();
    display->SetProgress(&progress);
    TSingleProgress* second = progress.AddProgress(0, 10);
    TSingleProgress* third = progress.AddProgress(0, 10, "Titel");
    // The row for bare is made while both switches are off, so it lacks label and bar, and its
    // later Next has to manage without them.
    display->ShowCaption = display->ShowProgressBar = false;
    TSingleProgress* bare = progress.AddProgress(0, 10);
    display->ShowCaption = display->ShowProgressBar = true;
    display->RowOf(*third)->PercentLabel = std::make_unique<QLabel>(display.get());
    for (TSingleProgress* task : {early, third, bare})
        task->Next("Schritt", 3);

    const TProgressInfo& row = *display->RowOf(*third);
    EXPECT_EQ(row.FileLabel->Caption(), "Titel Schritt");
    EXPECT_EQ(row.ProgressBar->Position(), 3);
    EXPECT_EQ(row.PercentLabel->text(), "30%");
    // Index 2, because early has a row too, although it was added before the display was
    // connected.
    EXPECT_EQ(row.FileLabel->y(), display->ItemTop(2));
    progress.DeleteAndNilProgress(second);
    EXPECT_EQ(row.FileLabel->y(), display->ItemTop(1));
    EXPECT_EQ(row.ProgressBar->y(), row.FileLabel->geometry().bottom() + 1);

    // The display goes before the progress it listens to, so it has to take its handlers off;
    // deleting a task afterwards must not reach it.
    display.reset();
    EXPECT_FALSE(progress.OnProgress);
    progress.DeleteProgress(third);
}

TEST(ProgressDisplay, OnlyThePathIsShortenedAndTheTitleStaysInFront)
{
    TProgress progress;
    TProgressDisplay display;
    display.SetProgress(&progress);
    display.resize(400, 100);
    TSingleProgress* task = progress.AddProgress(0, 10, "Gesamtfortschritt");
    task->Next("/home/anna/Bilder/Urlaub/2023/Sommer/Strand/sehr_langer_dateiname.jpg", 1);

    const TFileLabel& label = *display.RowOf(*task)->FileLabel;
    ASSERT_EQ(label.width(), 400);
    // The space after the title separates it from the path; with no title the caption starts at
    // the dots.
    for (const char* title : {"Gesamtfortschritt ", ""}) {
        task->SetTitle(QString(title).trimmed());
        EXPECT_TRUE(label.Caption().startsWith(title + QString(".../"))) << label.Caption().toStdString();
        EXPECT_TRUE(label.Caption().endsWith("/Strand/sehr_langer_dateiname.jpg"));
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.Caption()), 400);
    }
}

TEST(ProgressBar, TheMeterIsLitUpToItsPosition)
{
    TTarvoProgressBar bar;
    bar.resize(103, 10);
    bar.SetBitmapstyle(pbsVUMeter);
    bar.SetColorFirst(clBlue);
    bar.SetColorSecond(clAqua);
    bar.SetColorThird(clWhite);
    const auto line = [&](int i) { return ToColor(bar.grab().toImage().pixelColor(1 + i, 5)); };
    EXPECT_EQ(line(0), RGB(0, 0, 105));
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_THAT((std::array{line(0), line(2), line(25), line(100)}),
                ElementsAre(clBlue, RGB(0, 0, 155), RGB(0, 128, 255), clWhite));

    bar.resize(102, 10);
    EXPECT_EQ(line(99), clWhite) << "the last line of an even length";
    bar.resize(4, 10);
    EXPECT_EQ(line(1), clBlue);

    bar.resize(102, 10);
    bar.SetBitmapstyle(pbsNone);
    bar.SetPosition(50);
    EXPECT_THAT((std::array{line(49), line(50)}), ElementsAre(clBlue, clAqua));
    bar.SetFromLeftTop(false);
    EXPECT_EQ(line(49), clAqua);
}

TEST(ScrollerPaintBox, BarsComeAndGoWithTheArea)
{
    TScrollerWinPaintBox box;
    box.resize(200, 200);
    box.show();
    box.SetPaintBoxSize(300, 190);
    // The width of 300 calls for a horizontal bar of 14 pixels. That leaves 186 of 200 for a
    // height of 190, so the vertical bar is needed as well. The ranges are 300 - 186 = 114 and 190
    // - 186 = 4.
    EXPECT_EQ(box.GetClientRect(), (TRect{0, 0, 186, 186}));
    EXPECT_EQ(box.HorzScrollBar->maximum(), 114);
    EXPECT_EQ(box.VertScrollBar->maximum(), 4);
    EXPECT_EQ(box.Panel()->geometry(), QRect(186, 186, 14, 14));

    int scrolls = 0;
    box.OnScroll = [&](TObject*) { ++scrolls; };
    box.SetScrollBarPosition(30, 99);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(box.GetPaintBoxClientRect(), Bounds(-30, -4, 300, 190));

    // 195 fits into 200 but not into 186, so bars that are already showing must not be counted as
    // a reason to keep them.
    box.SetPaintBoxSize(195, 195);
    EXPECT_EQ(box.GetClientRect(), (TRect{0, 0, 200, 200}));
    EXPECT_EQ(box.GetPaintBoxClientRect(), Bounds(0, 0, 195, 195));
    EXPECT_TRUE(box.Panel()->isHidden());

    box.SetHorzScrollBarVisible(false);
    box.resize(100, 100);
    EXPECT_EQ(box.GetClientRect(), (TRect{0, 0, 86, 100}));
}

}  // namespace
}  // namespace Lumora
