/*
 * Plays shows in real windows and checks the frame, painting, input, clean-up, fonts, player
 * packages and logos. Most tests use Playback, whose Play runs a list of steps from inside the
 * window's loop and then closes the window, so the steps see a running player. Others set the
 * player's Script themselves. The last test runs a separate program on a virtual display with a
 * window manager, because the position of a framed window can't be seen otherwise.
 */
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/DummySlideShowPlayer.h"
#include "Chore/Player/LogoForm.h"
#include "Chore/Player/PlayerProperties.h"
#include "Platform/Runtime/FileStream.h"
#include "Tests/Chore/Player/Probe.h"
#include "Tests/Host/VirtualScreen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTest>

namespace Lumora::Testing {
namespace {

using testing::ElementsAre;

struct Playback : testing::Test {
    TSlideShow Show;
    TTestPlayer Subject;

    Playback() { Show.LogoProperties.LogoEnabled = false; }

    /// Plays until the first frame is up, then runs the steps, one in each turn of the window's loop.
    void Play(std::vector<std::function<void()>> steps)
    {
        // Turn 0 draws the first frame, turn n runs step n, and the turn after the last step
        // closes the window. With two steps the close comes in turn 3. A last step may end the
        // playback itself, since the count has then already passed the number of steps.
        std::size_t turn = 0;
        // The script refers to locals of this call, so a test that plays in another way has to set
        // its own script first.
        Subject.Script = [&] {
            Subject.Pass();
            if (turn > 0)
                turn <= steps.size() ? steps[turn - 1]() : void(Subject.PlayerWindow()->close());
            ++turn;
        };
        Subject.Play(Show, false);
        EXPECT_GT(turn, steps.size());
    }
};

TEST_F(Playback, FrameHasTheShowsShape)
{
    AddProbe(Show.Objects);
    Subject.PlayerProperties().FullScreen = false;
    Subject.PlayerProperties().WindowWidth = 640;
    Subject.PlayerProperties().WindowHeight = 512;
    // In a window of 640 by 512, a 4:3 frame is 480 high and leaves (512 - 480) / 2 = 16 above it;
    // a 1:2 frame is 256 wide and leaves 192 at the left. A side of 0 means no fixed shape, and
    // the frame fills the window.
    const std::pair<QSize, QRect> cases[] = {
        {{4, 3}, {0, 16, 640, 480}}, {{1, 2}, {192, 0, 256, 512}}, {{0, 3}, {0, 0, 640, 512}}};
    for (const auto& c : cases) {
        Show.SlideShowProperties.AspectWidth = c.first.width();
        Show.SlideShowProperties.AspectHeight = c.first.height();
        Play({[&] {
            EXPECT_EQ(Subject.GetPaintBox()->geometry(), c.second);
            EXPECT_EQ(Subject.GetPaintBox()->Buffer().Image().size(), c.second.size());
        }});
    }
    // The shape is still the unbound one of the last case, so the frame has to cover the whole
    // screen.
    Subject.PlayerProperties().FullScreen = true;
    Play({[&] { EXPECT_EQ(Subject.GetPaintBox()->size(), QApplication::primaryScreen()->size()); }});
    EXPECT_EQ(Subject.PlayerWindow(), nullptr);
}

TEST_F(Playback, ShowsWhatWasTouchedAndMergesLargeOverlaps)
{
    auto& parallel = AddGroup<TParallelSlideShowObject>(Show.Objects);
    TProbe& first = AddProbe(parallel);
    TProbe& second = AddProbe(parallel, 100);
    first.Area = {0, 0, 100, 100};
    second.LastArea = {300, 300, 310, 310};
    // Gives the second probe an area, lets one pass run and collects the rectangles painted in it.
    // The handler is removed before returning because it writes to a local vector.
    const auto flushes = [&](TRect area) {
        std::vector<TRect> painted;
        TWinPaintBox32& box = *Subject.GetPaintBox();
        box.OnGDIOverlay = [&](TObject*) { painted.push_back(box.GetCanvasClipRect()); };
        second.Area = area;
        Subject.Pass();
        box.OnGDIOverlay = nullptr;
        return painted;
    };
    Play({[&] {
        // An overlap of half of each square is painted as two rectangles; at 60 of 100 columns
        // they are merged into one that covers both.
        EXPECT_THAT(flushes({50, 0, 150, 100}), ElementsAre(first.Area, TRect{50, 0, 150, 100}));
        EXPECT_THAT(flushes({40, 0, 140, 100}), ElementsAre(TRect{0, 0, 140, 100}));
        // 200 is beyond the second probe's duration of 100. It is over, so its last area is
        // painted in place of a current one.
        Subject.Clock.Advance(200);
        EXPECT_THAT(flushes({}), ElementsAre(first.Area, second.LastArea));
    }});
}

// Runs the same pause and resume before each of three ways to end: a message, Escape and Alt+F4.
// F4 without Alt must not end the show.
TEST_F(Playback, ObeysMessagesAndKeys)
{
    AddProbe(Show.Objects);
    const std::function<void()> endings[] = {
        [&] { Subject.PostPlayerMessage(TWindowMessage(WM_USER + 5)); },
        [&] { QTest::keyClick(Subject.GetPaintBox(), Qt::Key_Escape); },
        [&] { QTest::keyClick(Subject.PlayerWindow(), Qt::Key_F4, Qt::AltModifier); }};
    for (const auto& ending : endings) {
        // A posted message is handled later, so the next step checks its effect. The one sent
        // there acts at once and is checked in the same step.
        Play({[&] { Subject.PostPlayerMessage(TWindowMessage(WM_USER + 1)); },
              [&] {
                  EXPECT_TRUE(Subject.Paused());
                  Subject.SendPlayerMessage(TWindowMessage(WM_USER + 2));
                  QTest::keyClick(Subject.PlayerWindow(), Qt::Key_F4);
                  EXPECT_FALSE(Subject.Paused() || Subject.Exiting());
              },
              ending});
        EXPECT_TRUE(Subject.Exiting());
    }
}

TEST_F(Playback, EndsWithTheApplication)
{
    AddProbe(Show.Objects);
    Subject.Script = [] { QCoreApplication::exit(); };
    // Starts the playback from inside the application's own loop, so that the exit has to end both
    // loops and the player must still remove its window.
    QTimer::singleShot(0, [&] { Subject.Play(Show, false); });
    QApplication::exec();
    EXPECT_EQ(Subject.PlayerWindow(), nullptr);
}

TEST_F(Playback, LeavesTheDocumentWithItsOwnObjects)
{
    AddProbe(Show.Objects, 1000);
    TProbe& second = AddProbe(Show.Objects);
    Show.MusicProperties.PlayList.Add("a.mp3");
    // Two probes and the fade-out make 3. The second round shows that the fade-out is taken away
    // in between and does not pile up.
    for (int i = 0; i < 2; ++i)
        Play({[&] { EXPECT_EQ(Show.Objects.Count(), 3); }});

    Subject.Script = [&] {
        EXPECT_NE(Subject.Show(), &Show);
        EXPECT_EQ(Subject.GetSlideShowTime(), 1000);
        Subject.PlayerWindow()->close();
    };
    // Plays a copy from the second probe on, which starts at 1000, where the first ends. The
    // fade-out goes into the copy, so the document keeps its 2 objects and stays unmodified.
    Subject.PlayAt(Show, &second, true);
    EXPECT_EQ(Show.Objects.Count(), 2);
    EXPECT_EQ(Subject.Show()->Objects.Count(), 3);
    EXPECT_FALSE(Show.Modified());
}

TEST_F(Playback, ShowsPlayedInTurnAreSavedAsTheyWereBeforeTheyPlayed)
{
    const TTempFolder folder;
    TSlideShow other;
    other.LogoProperties.LogoEnabled = false;
    // The start times that a playback lays out are stored; these are laid out already.
    AddProbe(Show.Objects, 1000).SetStartTime(0);
    AddProbe(other.Objects, 2000).SetStartTime(0);
    AddProbe(other.Objects, 3000).SetStartTime(2000);
    const std::pair<TSlideShow*, QString> shows[] = {{&Show, folder.Path("a.qsx")}, {&other, folder.Path("b.qsx")}};
    std::vector<QByteArray> unplayed;
    for (const auto& [show, name] : shows) {
        show->MusicProperties.PlayList.Add("a.mp3");
        ASSERT_TRUE(show->SaveToFile(name));
        unplayed.push_back(ReadFileBytes(name));
    }
    // Saves both shows and compares them with their files from before the first playback, so that
    // a leftover in the show that was not played is noticed too.
    const auto savedAsBefore = [&] {
        for (std::size_t i = 0; i < std::size(shows); ++i) {
            const auto& [show, name] = shows[i];
            ASSERT_TRUE(show->SaveToFile(name));
            EXPECT_EQ(ReadFileBytes(name), unplayed[i]) << name.toStdString();
        }
    };

    // Each playback, of the document itself or of a copy, follows another; the player outlives them all.
    const std::pair<int, bool> playbacks[] = {{0, false}, {1, false}, {0, false}, {1, true}, {0, false}, {0, true}};
    for (const auto& [which, clone] : playbacks) {
        SCOPED_TRACE(testing::Message() << which << clone);
        TSlideShow& show = *shows[which].first;
        const int own = show.Objects.Count();
        // Each played show has a fade-out object of its own.
        Subject.Script = [&] {
            Subject.Pass();
            EXPECT_EQ(Subject.Show()->Objects.Count(), own + 1);
            Subject.PlayerWindow()->close();
        };
        Subject.Play(show, clone);
        // The host lets the player go on to the next document before it saves this one.
        if (!clone)
            Subject.SetSlideShow(*shows[1 - which].first, false);
        savedAsBefore();
    }
}

TEST(Fonts, BesideTheShowAreThereWhileItsPlayerLives)
{
    const TTempFolder folder;
    // A font that the system has, under a name that it does not have.
    QByteArray font = ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The new name is as long as the old one, so the positions stored within the font stay right.
    // Both the one-byte and the two-byte spelling are replaced.
    font.replace("DejaVu", "Lumora")
        .replace(Hex("0044 0065 006A 0061 0056 0075"), Hex("004C 0075 006D 006F 0072 0061"));
    // The font lies one folder deeper, so subfolders have to be searched, and the text file beside
    // them must not disturb the loading.
    folder.Write("FONTS/more/a.ttf", font);
    folder.Write("FONTS/readme.txt", "no font");
    TSlideShow show;
    show.SetFilename(folder.Path("show.qsx"));
    AddProbe(show.Objects);
    {
        // The inner scope ends the player's life before the second check, which expects the font
        // to be gone again.
        TTestPlayer player;
        player.Begin(show);
        EXPECT_TRUE(QFontDatabase::hasFamily("Lumora Sans"));
    }
    EXPECT_FALSE(QFontDatabase::hasFamily("Lumora Sans"));
}

TEST_F(Playback, AnErrorLeavesNoWindowBehind)
{
    // With the logo on, an error has two windows to clean up, the logo and the player's.
    Show.LogoProperties.LogoEnabled = true;
    struct TThrower : TProbe {
        void BeforeInitialization() override { throw Exception("prepare"); }
    };
    Subject.Script = [] { throw Exception("pass"); };
    // In the first round the script throws while the show runs. The thrower added at the end of it
    // makes the second round fail earlier, while the objects are being prepared.
    for (const char* message : {"pass", "prepare"}) {
        EXPECT_THAT([&] { Subject.Play(Show, false); }, testing::ThrowsMessage<Exception>(testing::StrEq(message)));
        EXPECT_THAT(QApplication::topLevelWidgets(), testing::IsEmpty());
        Show.Objects.AddNew<TThrower>();
    }
}

// Names a package file and the player class expected in it, without being that player. The file is
// a template argument, so each one gives a class of its own.
template <const char* File>
class TStandIn : public TDummySlideShowPlayer {
    LUMORA_CLASS(TStandIn, TDummySlideShowPlayer)
public:
    QString PlayerFilename() const override { return File; }
    QString RealPlayerClassName() const override { return "TPackagedPlayer"; }
};

constexpr char Package[] = "Players\\Player.bpl";
constexpr char Missing[] = "Players/Missing.bpl";
constexpr char NoExport[] = "../lib/liblumora.so";

TEST(PlayerPackage, IsLoadedForTheShowThatNamesIt)
{
    TSlideShow show;
    TProbe& probe = AddProbe(show.Objects, 1);
    show.SlideShowProperties.SlideShowEnd = sseQuit;
    // A file that isn't there, a library that yields no player and no class at all have to end the
    // same way: without a player and without an exception.
    for (const TClass* unusable : {TStandIn<Missing>::Class(), TStandIn<NoExport>::Class(), (const TClass*)nullptr}) {
        show.SlideShowProperties.SlideShowPlayerClass = unusable;
        EXPECT_EQ(SlideShowPlayer::GetSlideShowPlayer(show), nullptr);
    }

    show.SlideShowProperties.SlideShowPlayerClass = TStandIn<Package>::Class();
    const auto player = SlideShowPlayer::GetSlideShowPlayer(show);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ClassName(), "TPackagedPlayer");
    EXPECT_GT(SlideShowPlayer::ThisCPUvsReferenzCPU, 0);
    // Plays the document itself and not a copy, so the probe held here is the one that runs. Its
    // duration of 1 and sseQuit let the playback end without help.
    player->Play(show, false);
    EXPECT_GT(probe.FinishedAt, 1);
}

TEST(Logo, ShowsTheUsersPictureOnBlackAboveTheWaitingLine)
{
    const TTempFolder folder;
    QImage picture(400, 300, QImage::Format_ARGB32);
    // Wholly transparent apart from one red pixel in the last corner. Black at the top left shows
    // the ground behind it, and red at 399, 299 shows that the picture is neither scaled nor
    // moved.
    picture.fill(0);
    picture.setPixel(399, 299, clRed32);
    ASSERT_TRUE(picture.save(folder.Path("logo.png")));
    TSlideShow show;
    show.SetFilename(folder.Path("show.qsx"));
    show.LogoProperties.LogoKind = lkUser;
    show.LogoProperties.Filename = "logo.png";

    const TShownLogo logo = TPlayerLogoForm::ShowLogo(false, false, show);
    const QImage shown = logo->grab().toImage();
    // The 16 rows beyond the picture's 300 belong to the waiting line below it.
    EXPECT_EQ(shown.size(), QSize(400, 316));
    EXPECT_EQ(shown.pixel(0, 0), clBlack32);
    EXPECT_EQ(shown.pixel(399, 299), clRed32);

    show.LogoProperties.Filename = "missing.png";
    // A picture that can't be found does not suppress the logo: one of another size is shown. With
    // lkNone there is none.
    EXPECT_EQ(TPlayerLogoForm::ShowLogo(false, false, show)->size(), QSize(247, 224));
    show.LogoProperties.LogoKind = lkNone;
    EXPECT_FALSE(TPlayerLogoForm::ShowLogo(false, false, show));
}

TEST(Logo, ClosesAfterItsDurationOrOnAClick)
{
    TFakeClock clock;
    const TShownLogo timed = TLogoForm::ShowLogo(false, 1000, true, nullptr);
    // Exactly at its duration the logo is still open; one more closes it. The real wait of 250
    // gives it the chance to close too early.
    clock.Advance(1000);
    timed->WaitDuration();
    QTest::qWait(250);
    ASSERT_TRUE(timed);
    clock.Advance(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timed; }, 30'000));

    // The modal call below returns once the logo is closed, so the clicks have to come from a
    // timer started before it. The timer keeps trying until the modal window is there.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [] {
        if (const QWidget* modal = QApplication::activeModalWidget())
            QTest::mouseClick(modal->childAt(5, 5), Qt::LeftButton);
    });
    clicker.start(1);
    EXPECT_FALSE(TLogoForm::ShowLogo(true, 0, true, nullptr));
}

TEST(PlayerWindowOnADisplay, FitsAndCentresItselfWithItsFrameInTheWorkArea)
{
    const TTempFolder settings;
    // The margins have to be written before the window manager starts. They leave 700 by 450 of a
    // screen of 800 by 600, at 30, 100.
    settings.Write("openbox/rc.xml", R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
        <margins><top>100</top><bottom>50</bottom><left>30</left><right>70</right></margins></openbox_config>)");
    TVirtualScreen screen;
    screen.Environment.insert("XDG_CONFIG_HOME", settings.Path());
    TChildProcess windowManager;
    screen.Start(windowManager, "openbox", {});
    ASSERT_TRUE(screen.WaitForWindowManager());

    // The frame, the inside and the work area, as the window sees them once it is framed.
    const auto play = [&](int width, int height) {
        TChildProcess peer;
        screen.Start(peer, SlideShowGlobals::HomeDir + "player-peer",
                     {QString::number(width), QString::number(height)});
        EXPECT_EQ(peer.WaitForExit(), 0) << peer.readAllStandardError().constData();
        std::vector<QRect> rects;
        for (const QString& rect : QString::fromUtf8(peer.readAllStandardOutput()).trimmed().split(u'|')) {
            const QStringList sides = rect.split(u',');
            rects.emplace_back(sides.value(0).toInt(), sides.value(1).toInt(), sides.value(2).toInt(),
                               sides.value(3).toInt());
        }
        return rects;
    };
    const QRect workArea(30, 100, 700, 450);
    const std::vector<QRect> small = play(400, 300);
    ASSERT_EQ(small.size(), 3);
    const QRect frame = small[0];
    EXPECT_EQ(small[2], workArea);
    EXPECT_EQ(small[1].size(), QSize(400, 300));
    // A frame no higher than the inside would mean that the window was measured before it was
    // framed.
    EXPECT_GT(frame.height(), 300) << "no frame";
    EXPECT_EQ(frame.topLeft(),
              workArea.topLeft()
                  + QPoint((workArea.width() - frame.width()) / 2, (workArea.height() - frame.height()) / 2));

    // Too large for the work area, the window shrinks to it with its frame, and its inside shrinks more.
    const QMargins sides(small[1].left() - frame.left(), small[1].top() - frame.top(), frame.right() - small[1].right(),
                         frame.bottom() - small[1].bottom());
    const std::vector<QRect> large = play(800, 600);
    ASSERT_EQ(large.size(), 3);
    // Asked for 800 by 600, the window has to fill the work area exactly, counting its frame. The
    // inside is then smaller by the margins measured on the small window.
    EXPECT_EQ(large[0], workArea);
    EXPECT_EQ(large[1], workArea.marginsRemoved(sides));
}

}  // namespace
}  // namespace Lumora::Testing
