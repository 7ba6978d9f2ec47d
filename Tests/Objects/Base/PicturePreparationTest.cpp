/*
 * Plays small shows and checks which pictures the worker pool makes ahead of their time, which
 * ones the player makes itself, and what is dropped, measured or waited for. A test fills Show,
 * often closes a TWorkerGate so that the workers are held, begins the show and moves the clock
 * with Run or Pass. It then compares the pool's backlog, the player's lists and the pixels of the
 * frame. While a gate is closed the backlog includes one job per worker for the gate itself, so
 * the pictures asked for are what exceeds ThreadCount(). The pool is shared by the whole process,
 * and the last two tests shut it down.
 */
#include "Objects/Base/PicturePreparation.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Chore/Player/PlayerProperties.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Tests/Support/FramePlayer.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Lumora::Testing {
namespace {

/// A show of pictures of 5000 ms each, played on a frame of 96 x 72 by a clock that the test moves.
class PicturePreparation : public testing::Test {
protected:
    // Members are destroyed in reverse order: the player goes before the show it plays, and the
    // show before the folder that holds its files.
    TTempFolder Folder;
    TSlideShow Show;
    TFramePlayer Player;

    // The objects name their files without a folder; the show's own filename tells where these
    // lie.
    PicturePreparation() { Show.SetFilename(Folder.Path("show.qsx")); }

    // The full qualification is needed because the fixture has the same name as the namespace. The
    // reference does not keep the pool alive; the library's own pointer does, until ShutDown().
    TWorkerPool& Pool() { return *Lumora::PicturePreparation::Pool(); }

    // Spins until no job is queued or running. With a gate closed this would never end, so a test
    // has to open the gate first.
    void WaitForTheWorkers()
    {
        while (Pool().Backlog() > 0)
            std::this_thread::yield();
    }

    enum TFile { Readable, Broken, Missing };

    TExtPicSlideShowObject& AddPicture(TColor32 color, TFile file = Readable)
    {
        auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
        // Count() already includes the new object, so the first picture of an empty show is 1.jpg.
        const QString name = QString("%1.jpg").arg(Show.Objects.Count());
        if (file == Readable)
            TBitmap32(320, 240, color).Image().save(Folder.Path(name));
        else if (file == Broken)
            Folder.Write(name, "JFIF, but not really");
        picture.SetFilename(name);
        picture.SetDuration(5000);
        picture.FreeTransition();
        return picture;
    }

    TParticleSlideShowObject& AddParticles(std::initializer_list<TColor32> colors)
    {
        auto& particles = Show.Objects.AddNew<TParticleSlideShowObject>();
        particles.SetDuration(5000);
        particles.FreeTransition();
        particles.ParticleCount = 5;
        for (const TColor32 color : colors) {
            // The files are named after the number of their colour, so the same colours give the
            // same files again.
            TBitmap32(400, 300, color).Image().save(Folder.Path(QString::number(color) + ".png"));
            particles.AddFilename(QString::number(color) + ".png");
        }
        return particles;
    }

    /// The expected duration of the object's step of that level, as the player reads it.
    int Estimate(IPlayable& object, int level)
    {
        // The list must be built up to the level before the estimates are updated, as the step is
        // then looked up in it by its ID.
        object.BuildInitializationList(Player, level);
        dynamic_cast<IPreparedAhead&>(object).UpdateEstimates();
        const auto& steps = *object.InitializationList();
        const auto step = std::ranges::find(steps, level, &TSlideShowObjectInitialization::ID);
        // -1 means that the list has no step of that level.
        return step == steps.end() ? -1 : step->Duration;
    }

    /// The names of the steps measured so far.
    QString Measured()
    {
        // The benchmark is read by way of its saved table, in which the lines that start with an
        // arrow carry the name of a step. Joined by spaces, an empty result means that nothing was
        // measured.
        EXPECT_TRUE(Player.Benchmark().SaveToFile(Folder.Path("table.txt")));
        QStringList names;
        for (const QString& line : QString::fromUtf8(ReadFileBytes(Folder.Path("table.txt"))).split("\r\n"))
            if (line.startsWith("--> "))
                names.append(line.mid(4));
        return names.join(' ');
    }

    // An object waits while it is on the player's initializing list and plays while it is on the
    // active list. One that was given up is on neither.
    bool Waits(const TSlideShowObject& object) const { return Player.InitializingList().IndexOf(&object) >= 0; }
    bool Plays(const TSlideShowObject& object) const { return Player.ActiveList().IndexOf(&object) >= 0; }
    // Reads the middle of the 96 x 72 frame. The mask drops the low four bits of each colour, so
    // that small JPEG errors do not count: 0xFE and 0xFF both become 0xF0. Expected colours must
    // be masked in the same way.
    TColor32 Shown() { return Player.GetPaintBox()->Buffer().Pixel(48, 36) & 0xFFF0F0F0; }
};

TEST_F(PicturePreparation, ADuePictureIsMadeByThePlayerWhenNoWorkerIsFree)
{
    AddPicture(clRed32);
    // Holds every worker until it is opened or destroyed, so whatever gets finished meanwhile was
    // made on the player's own thread.
    TWorkerGate gate(Pool());
    Player.Begin(Show);
    EXPECT_EQ(Shown(), clRed32 & 0xFFF0F0F0);
}

TEST_F(PicturePreparation, AComingPictureIsTakenWhenItsWorkerIsDoneWithoutHoldingUpThePasses)
{
    AddPicture(clRed32);
    auto& coming = AddPicture(clBlue32);
    // The second picture is due at 5000, so it is asked for from 3000 on. At 3500 it has been
    // under way for 500 ms and has 1500 ms left.
    Player.PlayerProperties().LookAheadTime = 2000;
    TWorkerGate gate(Pool());
    Player.Begin(Show);
    Player.Run(3500);
    // Every pass since 3000 has had more than a second to spare.
    ASSERT_TRUE(Waits(coming));
    EXPECT_FALSE(coming.Initialized());
    // The gate holds one job per worker; the one on top is the coming picture's, asked for once
    // and not again with each pass.
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 1);

    gate.Open();
    WaitForTheWorkers();
    // A pass is needed to take the finished picture over; the worker being done does not make the
    // object initialized.
    Player.Pass();
    EXPECT_TRUE(coming.Initialized());
    // 3500 + 1600 = 5100, just past the second picture's start.
    Player.Run(1600);
    EXPECT_TRUE(Plays(coming));
    EXPECT_EQ(Shown(), clBlue32 & 0xFFF0F0F0);
}

TEST_F(PicturePreparation, APictureThatCannotBeMadeIsGivenUpAndTheShowGoesOn)
{
    // The failing pictures stand once at the very start of the show and once behind a good one,
    // where they are prepared ahead.
    for (const bool startsTheShow : {true, false}) {
        SCOPED_TRACE(startsTheShow);
        Show.Objects.Clear();
        if (!startsTheShow)
            AddPicture(clRed32);
        auto& broken = AddPicture(clRed32, Broken);
        auto& missing = AddPicture(clRed32, Missing);
        auto& next = AddPicture(clLime32);
        Player.Begin(Show);
        // Letting the workers finish before each step of 100 ms means that a failure is known to
        // the pass that follows, whatever the speed of the machine.
        for (int time = 0; time <= next.GetStartTime(); time += 100) {
            WaitForTheWorkers();
            Player.Run(100);
        }
        for (const TSlideShowObject* object : {&broken, &missing}) {
            EXPECT_FALSE(Waits(*object));
            EXPECT_FALSE(Plays(*object));
        }
        EXPECT_TRUE(Plays(next));
        EXPECT_EQ(Shown(), clLime32 & 0xFFF0F0F0);
        // The player has to let go of the objects before the next round clears them.
        Player.DeinitSlideShow();
    }
}

TEST_F(PicturePreparation, AJumpAndTheEndDropWhatIsNoLongerWanted)
{
    std::vector<TExtPicSlideShowObject*> pictures;
    for (const TColor32 color : {clRed32, clLime32, clBlue32, clWhite32, 0xFFFF00FF})
        pictures.push_back(&AddPicture(color));
    Player.PlayerProperties().StartDueOnly = true;
    TWorkerGate gate(Pool());
    // The pictures start at 0, 5000, 10000, 15000 and 20000.
    Player.Begin(Show);
    // The second and the third lie within the look-ahead.
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 2);

    // The jump goes to the fourth picture. With the workers held, the player makes it itself, the
    // jobs of the second and third are dropped, and the fifth is asked for instead.
    Player.JumpTo(*pictures[3], false);
    Player.Pass();
    EXPECT_EQ(Shown(), clWhite32 & 0xFFF0F0F0);
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 1);  // the last one's

    Player.DeinitSlideShow();
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount());
}

TEST_F(PicturePreparation, OnlyAsManyPicturesAreMadeAheadAsThePlayerAllows)
{
    class TFrugalPlayer : public TFramePlayer {
        int MostObjectsPreparedAhead() const override { return 2; }
    } player;
    for (const TColor32 color : {clRed32, clLime32, clBlue32, clWhite32})
        AddPicture(color);
    player.PlayerProperties().StartDueOnly = true;
    // The look-ahead reaches the starts at 5000, 10000 and 15000, so it is the limit of 2 and not
    // the time that holds the last picture back.
    player.PlayerProperties().LookAheadTime = 15000;
    TWorkerGate gate(Pool());
    player.Begin(Show);
    // The first plays; of the three within the look-ahead, two are on their way.
    EXPECT_EQ(player.InitializingList().Count(), 3);
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 2);
}

/// A player that prepares no more objects ahead than it is given.
class TBoundedPlayer : public TFramePlayer {
public:
    explicit TBoundedPlayer(int most) : m_most(most) {}
    int MostObjectsPreparedAhead() const override { return m_most; }

private:
    int m_most;
};

TEST_F(PicturePreparation, ACollageCountsAsThePicturesItMakesAheadWhereThePlayerBoundsThem)
{
    const int workers = Pool().ThreadCount();
    TBoundedPlayer player(workers + 1);
    AddPicture(clRed32);
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    TBitmap32(320, 240, clBlue32).Image().save(Folder.Path("tile.jpg"));
    // There are more children than one round takes. With 4 workers there are 8 children: the gate
    // holds 4 jobs and 4 children follow, which makes a backlog of 8, where asking for all of them
    // would make 12.
    for (int i = 0; i < 2 * workers; ++i)
        collage.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename("tile.jpg");
    AddPicture(clWhite32);
    player.PlayerProperties().StartDueOnly = true;
    TWorkerGate gate(Pool());
    player.Begin(Show);
    // The first plays; the collage has its next children on their way, which leaves no room for the last picture.
    EXPECT_EQ(Pool().Backlog(), 2 * workers);
}

TEST_F(PicturePreparation, ACollageInACollageSharesTheRoomOnTheWorkersAndIsCountedWithIt)
{
    const int workers = Pool().ThreadCount();
    TBitmap32(320, 240, clBlue32).Image().save(Folder.Path("tile.jpg"));
    // In the second round the outer collage also has pictures of its own behind the inner one. The
    // backlog must stay the same, because both collages draw on one share and the inner one comes
    // first.
    for (const int after : {0, 2 * workers}) {
        SCOPED_TRACE(after);
        Show.Objects.Clear();
        AddPicture(clRed32);
        auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
        collage.SetDuration(5000);
        TSlideShowObjectList& inner = collage.CreateCollection().AddNew<TMergeSlideShowObject>().CreateCollection();
        for (int i = 0; i < 2 * workers; ++i)
            inner.AddNew<TPicSlideShowObject>().SetFilename("tile.jpg");
        for (int i = 0; i < after; ++i)
            collage.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename("tile.jpg");
        AddPicture(clWhite32);
        TBoundedPlayer player(workers + 1);
        player.PlayerProperties().StartDueOnly = true;
        TWorkerGate gate(Pool());
        player.Begin(Show);
        // One child per worker is on its way, all of the inner collage's; that leaves no room for the last picture.
        EXPECT_EQ(Pool().Backlog(), 2 * workers);
        player.DeinitSlideShow();
    }
}

TEST_F(PicturePreparation, APictureDecodedSmallerLandsWhereItWouldAtItsFullSize)
{
    // Each is decoded smaller than it is, to a size whose proportions are a little off those of the file.
    struct TCase {
        const char* Name;
        QString File;
        QSize Size;
        TRect Target;  // the full picture's on a screen of 192 x 108
    };
    // The targets follow from the full size, cut to whole pixels. 262 x 217 fits 108 rows with 108
    // * 262 / 217 = 130.4, so 130 columns, from (192 - 130) / 2 = 31 to 161. Reckoned from the
    // half decode of 131 x 109 it would be 129.8 and lose a column. Likewise 1601 x 100 gives
    // 11.99, so 11 rows, where its eighth of 201 x 13 would give 12.
    const TCase cases[] = {
        {"JPEG at a half", "half.jpg", {262, 217}, {31, 0, 161, 108}},
        {"JPEG at a quarter", "quarter.jpg", {522, 433}, {31, 0, 161, 108}},
        {"JPEG at an eighth", "eighth.jpg", {1601, 100}, {0, 48, 192, 59}},
        {"PNG by three", "third.png", {600, 400}, {15, 0, 177, 108}},
    };
    // A captioned picture is scaled on the main thread, and without a border put together with its caption.
    enum TWay { ByAWorker, ByThePlayer, InACollage, WithACaption };
    // Thresholds take the place of an exact colour, as JPEG coding and scaling shift the values a
    // little. Neither the blue picture before nor a dark border passes.
    const auto isRed = [](TColor32 pixel) {
        return (pixel >> 16 & 0xFF) > 160 && (pixel >> 8 & 0xFF) < 96 && (pixel & 0xFF) < 96;
    };
    Player.GetPaintBox()->FixBufferSize({192, 108});
    Player.PlayerProperties().LookAheadTime = 2000;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TBitmap32(test.Size.width(), test.Size.height(), clRed32).Image().save(Folder.Path(test.File));
        // Every file is played in four ways, each with and without a filled border, and must cover
        // the same pixels in all eight shows.
        for (const TWay way : {ByAWorker, ByThePlayer, InACollage, WithACaption}) {
            for (const bool fillBorder : {true, false}) {
                SCOPED_TRACE(testing::Message() << "way " << way << ", border filled " << fillBorder);
                Show.Objects.Clear();
                AddPicture(clBlue32);
                TSlideShowObjectList* list = &Show.Objects;
                if (way == InACollage) {
                    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
                    collage.SetDuration(5000);
                    collage.FreeTransition();
                    list = &collage.CreateCollection();
                }
                TPicSlideShowObject& picture = way == WithACaption
                                                   ? list->AddNew<TPicTextSoundCompositeSlideShowObject>()
                                                   : list->AddNew<TPicSlideShowObject>();
                if (auto* captioned = dynamic_cast<TPicTextSoundCompositeSlideShowObject*>(&picture)) {
                    captioned->SetText("Urlaub");
                    captioned->FreeTransition();
                }
                picture.SetFilename(test.File);
                picture.SetDuration(5000);
                picture.SetFillBorder(fillBorder);
                // With the workers busy, the player makes the picture itself once it is due.
                std::optional<TWorkerGate> gate;
                if (way == ByThePlayer)
                    gate.emplace(Pool());
                Player.Begin(Show);
                Player.Run(3500);
                // Behind a closed gate the backlog never empties, so only the ways that leave the
                // workers free may wait here.
                if (!gate)
                    WaitForTheWorkers();
                Player.Run(1600);
                // Item 0 is the blue picture; item 1 is the one under test, or the collage that
                // holds it.
                ASSERT_TRUE(Plays(*Show.Objects.Items()[1]));
                EXPECT_EQ(BoundsWhere(Player.GetPaintBox()->Buffer(), isRed), test.Target);
                Player.DeinitSlideShow();
            }
        }

        // Thumbnails must agree too. The info is set up from the blue picture left over from the
        // last round and then given the size of the frame, so the thumbnail should measure what
        // the target does.
        TSlideShowThumbnailInfo info;
        info.Init(*Show.Objects.Items()[0]);
        info.ThumbnailProperties->Width = 192;
        info.ThumbnailProperties->Height = 108;
        auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
        picture.SetFilename(test.File);
        ASSERT_TRUE(picture.CreateThumbnail(info));
        const std::optional<TBitmap> thumbnail = picture.ThumbNail(0, 0);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(QSize(thumbnail->Width(), thumbnail->Height()), QSize(test.Target.Width(), test.Target.Height()));
    }
}

TEST_F(PicturePreparation, ACollageHasThePicturesOfItsChildrenMadeOnTheWorkers)
{
    AddPicture(clRed32);
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    collage.FreeTransition();
    TSlideShowObjectList& children = collage.CreateCollection();
    for (const TColor32 color : {clBlue32, clWhite32}) {
        auto& child = children.AddNew<TPicSlideShowObject>();
        TBitmap32(320, 240, color).Image().save(Folder.Path(QString::number(color) + ".jpg"));
        child.SetFilename(QString::number(color) + ".jpg");
        child.SetFillBorder(false);
        // Blue gets the left half of the frame and white the right, so each child's colour can be
        // read on its own.
        child.SetPlacement(color == clBlue32 ? TDoubleRect{0, 0, 0.5, 1} : TDoubleRect{0.5, 0, 1, 1});
    }
    Player.PlayerProperties().StartDueOnly = true;
    std::optional<TWorkerGate> gate(std::in_place, Pool());
    Player.Begin(Show);
    // Both children are asked for although the collage itself is not due before 5000.
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 2);

    gate.reset();
    WaitForTheWorkers();
    Player.Run(5100);
    ASSERT_TRUE(Plays(collage));
    auto& frame = Player.GetPaintBox()->Buffer();
    // Each half is 48 x 72, and a 4:3 picture fits it as 48 x 36 in the rows 18 to 54. Row 36, at
    // columns 24 and 72, is thus the middle of each child and clear of the empty strips above and
    // below.
    EXPECT_EQ(frame.Pixel(24, 36) & 0xFFF0F0F0, clBlue32 & 0xFFF0F0F0);
    EXPECT_EQ(frame.Pixel(72, 36) & 0xFFF0F0F0, clWhite32 & 0xFFF0F0F0);
}

TEST_F(PicturePreparation, ACollageMakesOnlyItsNextChildrenAheadAndReleasesEachOnceItIsDrawn)
{
    AddPicture(clRed32);  // so that the collage is merged ahead of its time
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    collage.FreeTransition();
    collage.SetFillColor(Color32(40, 40, 40));
    TSlideShowObjectList& children = collage.CreateCollection();
    // In drawing order, as the merge must draw them: they overlap, so the order shows in the picture.
    std::vector<IVisible*> drawn;
    const auto addPicture = [&](TSlideShowObjectList& list, TColor32 color, TDoubleRect placement,
                                const QString& extension = ".jpg") -> TPicSlideShowObject& {
        auto& picture = list.AddNew<TPicSlideShowObject>();
        const QString name = QString("%1%2").arg(drawn.size()).arg(extension);
        TBitmap32(160, 120, color).Image().save(Folder.Path(name));
        picture.SetFilename(name);
        picture.SetFillBorder(false);
        picture.SetPlacement(placement);
        drawn.push_back(&picture);
        return picture;
    };
    const int workers = Pool().ThreadCount();
    // One more than two rounds of the workers, so the merge cannot be done with the first batch.
    // Tile 3, for example, covers 0.12 to 0.52 across and 0.12 to 0.62 down, and overlaps its
    // neighbours.
    for (int i = 0; i < 2 * workers + 1; ++i) {
        const double x = 0.04 * i;
        auto& tile = addPicture(children, Color32(30 * i % 256, 200 - 20 * i % 200, 90), {x, x, x + 0.4, x + 0.5});
        tile.SetFillBorder(i == workers);  // it covers the ones before it
        tile.SetFillColor(Color32(0, 0, 128));
    }
    // Drawn half transparent, so what lies below shows through and a wrong order changes the
    // pixels. It is a PNG because JPEG stores no alpha.
    addPicture(children, Color32(0, 0, 255, 128), {0.3, 0.5, 0.9, 1}, ".png").SetBlendMode(bmTransparent);
    // A child inside a group is recorded like the others, since it must appear at the group's
    // place in the drawing order.
    TSlideShowObjectList& group = children.AddNew<TContainerSlideShowObject>().CreateCollection();
    addPicture(group, clWhite32, {0.8, 0, 1, 0.2});
    // This one is not recorded in drawn: a child that cannot be loaded must leave no trace and
    // must not stop the merge.
    children.AddNew<TPicSlideShowObject>().SetFilename("missing.jpg");
    auto& inner = children.AddNew<TMergeSlideShowObject>();
    inner.SetFillBorder(false);
    inner.SetBlendMode(bmTransparent);
    inner.SetPlacement({0.5, 0.5, 1, 1});
    drawn.push_back(&inner);
    std::vector<IVisible*> innerChildren;
    // addPicture records into drawn. The inner collage draws its child itself, so the lists are
    // swapped around the call to keep that child out of the outer order.
    std::swap(drawn, innerChildren);
    addPicture(inner.CreateCollection(), clLime32, {0, 0, 0.5, 0.5});
    std::swap(drawn, innerChildren);
    // Switched off, it must not be drawn; as it would cover the whole frame in white, a mistake
    // could not go unnoticed. It is taken off the list again for the same reason.
    auto& disabled = addPicture(children, clWhite32, {0, 0, 1, 1});
    disabled.SetEnabled(false);
    drawn.pop_back();

    // What merging all children at once, one after the other, makes.
    Player.SetSlideShow(Show, false);
    TBitmap32 expected(96, 72, collage.FillColor());
    // Each child is initialized, drawn and released before the next one, straight onto the fill
    // colour and without any worker. This is the reference for both rounds below.
    for (IVisible* child : drawn) {
        auto& playable = dynamic_cast<IPlayable&>(*child);
        playable.InitializeAll(Player);
        if (playable.Initialized())
            child->Draw(expected, true);
        playable.DeInit();
    }
    expected.ResetAlpha();

    // Played twice: merged ahead of its time, then due at once with every worker busy, so that it makes what is
    // left itself.
    Player.PlayerProperties().StartDueOnly = true;
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead);
        std::optional<TWorkerGate> gate(std::in_place, Pool());
        // The second round begins at the collage itself and leaves the gate closed to its end, so
        // no worker can help.
        Player.Begin(Show, ahead ? nullptr : &collage);
        if (ahead) {
            // Only as many children as there are workers are on their way, though the collage has
            // more than twice that number.
            EXPECT_EQ(Pool().Backlog(), 2 * workers);
            gate.reset();
            // Waiting before each step gives every pass finished children to draw, after which it
            // can ask for the next ones.
            for (int time = 0; time < 5100; time += 100) {
                WaitForTheWorkers();
                Player.Run(100);
            }
        }
        ASSERT_TRUE(Plays(collage));
        // The whole frame is compared, so a child that is missing, drawn twice or out of order
        // shows up where it overlaps another.
        EXPECT_EQ(Player.GetPaintBox()->Buffer().Image(), expected.Image());
        // Once merged, no child may still hold its picture.
        for (IVisible* child : drawn)
            EXPECT_FALSE(dynamic_cast<IPlayable&>(*child).Initialized());
        Player.DeinitSlideShow();
    }
}

TEST_F(PicturePreparation, ACollageInACollageWaitsForNoWorkerAheadOfItsTime)
{
    AddPicture(clRed32);
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    collage.FreeTransition();
    auto& inner = collage.CreateCollection().AddNew<TMergeSlideShowObject>();
    TBitmap32(320, 240, clBlue32).Image().save(Folder.Path("tile.jpg"));
    // Three rounds' worth of children, so the first batch cannot complete the inner collage.
    for (int i = 0; i < 3 * Pool().ThreadCount(); ++i)
        inner.CreateCollection().AddNew<TPicSlideShowObject>().SetFilename("tile.jpg");
    Player.PlayerProperties().StartDueOnly = true;
    std::optional<TWorkerGate> gate(std::in_place, Pool());
    Player.Begin(Show);
    gate.reset();
    WaitForTheWorkers();

    // The inner collage's first children are ready, and what is asked for from now on waits.
    gate.emplace(Pool());
    Player.Run(1000);
    // The passes go on without the missing children and leave the collage unfinished instead of
    // waiting.
    EXPECT_FALSE(collage.Initialized());
    // 1000 + 4100 = 5100: now the collage is due, and the player makes the remaining children
    // itself, as the gate is still closed.
    Player.Run(4100);
    ASSERT_TRUE(Plays(collage));
    EXPECT_EQ(Shown(), clBlue32 & 0xFFF0F0F0);
}

TEST_F(PicturePreparation, AWorkersFullSizeDecodeWaitsForItsShareOfTheBudget)
{
    auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
    TBitmap32(240, 180, clRed32).Image().save(Folder.Path("full.ico"));  // no reduced decode for an icon
    picture.SetFilename("full.ico");
    AddParticles({clWhite32});
    Player.SetSlideShow(Show, false);
    TMemoryBudget& budget = FullSizeDecodes::Budget();
    for (TSlideShowObject* object : Show.Objects) {
        SCOPED_TRACE(object->ClassName().toStdString());
        // Takes the whole budget, so that any decode that needs a share has to wait for it.
        std::optional<TMemoryBudget::TShare> held = budget.Take(budget.Limit());
        dynamic_cast<IPreparedAhead&>(*object).BeginPreparation(Player);
        // Stops as soon as a worker waits for its share, but also when the backlog is empty, so a
        // decode that never asks fails the check below instead of hanging the test.
        while (Pool().Backlog() > 0 && budget.Waiting() == 0)
            std::this_thread::yield();
        EXPECT_EQ(budget.Waiting(), 1);
        // The share has to be given back before waiting for the workers, which could not finish
        // otherwise.
        held.reset();
        WaitForTheWorkers();
    }
}

TEST_F(PicturePreparation, ACollageThatAJumpLeavesBehindDropsTheChildrenOnTheirWay)
{
    AddPicture(clRed32);
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    TBitmap32(320, 240, clBlue32).Image().save(Folder.Path("tile.jpg"));
    // The children of a collage within are dropped with it.
    auto& inner = collage.CreateCollection().AddNew<TMergeSlideShowObject>();
    for (TSlideShowObjectList* list : {&inner.CreateCollection(), &collage.CreateCollection()}) {
        for (int i = 0; i < 2 * Pool().ThreadCount(); ++i)
            list->AddNew<TPicSlideShowObject>().SetFilename("tile.jpg");
    }
    auto& last = AddPicture(clLime32);
    Player.PlayerProperties().StartDueOnly = true;
    TWorkerGate gate(Pool());
    Player.Begin(Show);
    // The gate accounts for one job per worker, so more children than there are workers are on
    // their way, from both collages together.
    ASSERT_GT(Pool().Backlog(), 2 * Pool().ThreadCount());

    Player.JumpTo(last, false);
    Player.Pass();
    EXPECT_EQ(Shown(), clLime32 & 0xFFF0F0F0);
    // Just the gate's own jobs are left: all children are gone from the queue, and the last
    // picture was made by the player and needed none.
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount());
}

TEST_F(PicturePreparation, ACollageMergesTheChildrenThatItHasWhenItIsPlayedAgain)
{
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.SetDuration(5000);
    collage.FreeTransition();
    TSlideShowObjectList& children = collage.CreateCollection();
    std::vector<TPicSlideShowObject*> pictures;
    for (const TColor32 color : {clBlue32, clRed32}) {
        const QString name = QString("%1.png").arg(color);
        TBitmap32(160, 120, color).Image().save(Folder.Path(name));
        pictures.push_back(&children.AddNew<TPicSlideShowObject>());
        pictures.back()->SetFilename(name);
    }
    // Between the shows the top one is switched off, and then a lime one is added on top.
    const struct {
        std::function<void()> Change;
        TColor32 Shown;
    } plays[] = {
        {[] {}, clRed32},
        {[&] { pictures[1]->SetEnabled(false); }, clBlue32},
        {[&] {
             TBitmap32(160, 120, clLime32).Image().save(Folder.Path("lime.png"));
             children.AddNew<TPicSlideShowObject>().SetFilename("lime.png");
         },
         clLime32},
    };
    // Each change adds to the one before. Red lies over blue at first; with red switched off, blue
    // shows; in the last play red stays off and lime lies on top. The change comes before Begin(),
    // so a merged picture kept from the show before would give the wrong colour.
    for (const auto& [change, shown] : plays) {
        SCOPED_TRACE(QString::number(shown, 16).toStdString());
        change();
        Player.Begin(Show);
        ASSERT_TRUE(Plays(collage));
        EXPECT_EQ(Shown(), shown & 0xFFF0F0F0);
        Player.DeinitSlideShow();
    }
}

TEST_F(PicturePreparation, ParticlesHaveTheirPicturesMadeOnAWorker)
{
    AddPicture(clRed32);
    auto& snow = Show.Objects.AddNew<TParticleSlideShowObject>();
    snow.SetDuration(5000);
    snow.FreeTransition();
    snow.ParticleCount = 5;
    for (const TColor32 color : {clWhite32, clBlue32}) {
        TBitmap32(400, 300, color).Image().save(Folder.Path(QString::number(color) + ".png"));
        snow.AddFilename(QString::number(color) + ".png");
    }
    Player.PlayerProperties().LookAheadTime = 2000;
    std::optional<TWorkerGate> gate(std::in_place, Pool());
    Player.Begin(Show);
    Player.Run(3500);
    EXPECT_TRUE(Waits(snow));
    EXPECT_FALSE(snow.Initialized());
    // One job makes both files of the particles, so the backlog grows by 1 and not by 2.
    EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + 1);

    gate.reset();
    WaitForTheWorkers();
    Player.Pass();
    EXPECT_TRUE(snow.Initialized());
    EXPECT_EQ(snow.Particles().size(), 5u);
    // The cast to a reference throws if a particle is of another type, so this also checks that
    // all five are bitmap particles.
    for (const auto& particle : snow.Particles())
        EXPECT_NE(dynamic_cast<const TBitmapParticle&>(*particle).Bitmap, nullptr);
}

TEST_F(PicturePreparation, AVideosFrameIsLeftToTheMainThread)
{
    Player.SetSlideShow(Show, false);
    TWorkerGate gate(Pool());
    // None of these files exists; the name alone decides, and the extension counts in capitals as
    // well.
    for (const auto& [name, jobs] : {std::pair{"foto.jpg", 1}, {"clip.avi", 0}, {"CLIP.WMV", 0}}) {
        auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetFilename(name);
        picture.BeginPreparation(Player);
        EXPECT_EQ(Pool().Backlog(), Pool().ThreadCount() + jobs) << name;
        // Clearing drops the photo's job, so that the next name starts from the gate's jobs alone.
        Show.Objects.Clear();
    }
}

TEST_F(PicturePreparation, TakingWhatAWorkerHasMadeTeachesNothingAboutLoadingOnTheMainThread)
{
    // Loads on the main thread as measured before: 300 ms for a file of any size this test makes.
    for (const int size : {0, 1 << 20}) {
        auto load = TIntegerBenchmarkValue::CreateWithValue(size);
        load.SetDuration(300);
        Player.Benchmark().AddBenchmarkValue("LoadFile", load);
    }
    Player.SetSlideShow(Show, false);
    constexpr int LoadLevel = TExtPicSlideShowObject::LoadLevel;
    const auto loadingEstimate = [&](TExtPicSlideShowObject& picture) {
        picture.BuildInitializationList(Player, LoadLevel);
        picture.UpdateEstimates();
        const auto& steps = *picture.InitializationList();
        const auto load = std::ranges::find(steps, LoadLevel, &TSlideShowObjectInitialization::ID);
        return load == steps.end() ? -1 : load->Duration;
    };
    // Three pictures are taken over from the workers, which is quick. Counted as loads, these
    // short times would pull the estimate for the main thread below 300.
    for (const TColor32 color : {clRed32, clLime32, clBlue32}) {
        auto& picture = AddPicture(color);
        picture.BeginPreparation(Player);
        WaitForTheWorkers();
        ASSERT_TRUE(picture.Initialize(Player, LoadLevel));
    }
    // The show was empty before, so 1.jpg is the first picture taken over above.
    const QByteArray bytes = ReadFileBytes(Folder.Path("1.jpg"));
    auto& finished = AddPicture(clRed32);
    finished.BeginPreparation(Player);
    WaitForTheWorkers();
    // With the worker done, only the taking is left, and that must be expected to cost less than a
    // load.
    EXPECT_LT(loadingEstimate(finished), 300);

    // Files of the same size as one taken: a video's frame, and a picture whose worker has not been asked.
    for (const QString name : {"clip.avi", "held back.jpg"}) {
        auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
        picture.SetFilename(Folder.Write(name, bytes));
        EXPECT_EQ(loadingEstimate(picture), 300) << qPrintable(name);
    }
}

TEST_F(PicturePreparation, TakingParticlesAWorkerHasMadeTeachesNothingAboutLoadingThemOnTheMainThread)
{
    constexpr int LoadLevel = TParticleSlideShowObject::LoadLevel;
    for (const int size : {0, 1 << 20}) {
        auto load = TIntegerBenchmarkValue::CreateWithValue(size);
        load.SetDuration(300);
        Player.Benchmark().AddBenchmarkValue("LoadFiles", load);
    }
    Player.SetSlideShow(Show, false);
    for (int round = 0; round < 3; ++round) {
        auto& particles = AddParticles({clWhite32, clBlue32});
        particles.BeginPreparation(Player);
        WaitForTheWorkers();
        // By the third round two takings have been measured, so the estimate can rest on them.
        if (round == 2) {
            EXPECT_LT(Estimate(particles, LoadLevel), 300);
        }
        ASSERT_TRUE(particles.Initialize(Player, LoadLevel));
        ASSERT_EQ(particles.Particles().size(), 5u);
    }
    // The takings are kept under a name of their own, apart from LoadFiles.
    EXPECT_NE(Player.Benchmark().FindBenchmark("TakeFiles"), nullptr);
    // The same files, loaded on the main thread.
    EXPECT_EQ(Estimate(AddParticles({clWhite32, clBlue32}), LoadLevel), 300);
}

TEST_F(PicturePreparation, AWaitForAnUnfinishedWorkerIsMeasuredAsNoStep)
{
    Player.SetSlideShow(Show, false);
    auto& picture = AddPicture(clRed32);
    auto& particles = AddParticles({clWhite32});
    for (const auto& [object, level] : {std::pair<IPlayable*, int>{&picture, TExtPicSlideShowObject::LoadLevel},
                                        {&particles, TParticleSlideShowObject::LoadLevel}}) {
        auto& ahead = dynamic_cast<IPreparedAhead&>(*object);
        TWorkerGate gate(Pool());
        ahead.BeginPreparation(Player);
        ASSERT_TRUE(ahead.PreparationUnderWay());
        // The gate is still closed, so this can succeed only if the calling thread does the work
        // itself. Such a mixture of waiting and making is neither a load nor a taking, and no step
        // may record its time.
        ASSERT_TRUE(object->Initialize(Player, level));
    }
    EXPECT_EQ(Measured(), "");
    EXPECT_EQ(particles.Particles().size(), 5u);
}

TEST_F(PicturePreparation, StepsThatAWorkerHasDoneAreNotMeasuredAndExpectedToCostLittle)
{
    Player.SetSlideShow(Show, false);
    auto& plain = AddPicture(clRed32);
    // A captioned picture is scaled on the main thread; this one has as many pixels as the other has once a worker
    // has scaled it to the frame.
    auto& captioned = Show.Objects.AddNew<TPicTextSoundCompositeSlideShowObject>();
    // 96 x 72 is the size of the frame.
    TBitmap32(96, 72, clBlue32).Image().save(Folder.Path("captioned.png"));
    captioned.SetFilename("captioned.png");
    captioned.SetText("Überall");
    captioned.FreeTransition();
    constexpr int Convert = TPicSlideShowObject::ConvertLevel;
    constexpr int Scale = TPicSlideShowObject::ScaleLevel;
    // The table grows over both rounds: the plain picture adds TAKEFILE alone, the captioned one
    // the SCALE done on the main thread. Conversion appears in neither, as the worker has done it.
    for (const auto& [picture, scalesHere, measured] :
         {std::tuple<IPlayable*, bool, QString>{&plain, false, "TAKEFILE"}, {&captioned, true, "TAKEFILE SCALE"}}) {
        SCOPED_TRACE(measured.toStdString());
        dynamic_cast<IPreparedAhead&>(*picture).BeginPreparation(Player);
        WaitForTheWorkers();
        ASSERT_TRUE(picture->Initialize(Player, TPicSlideShowObject::LoadLevel));
        EXPECT_LE(Estimate(*picture, Convert), 10);
        ASSERT_TRUE(picture->Initialize(Player, Convert));
        if (scalesHere) {
            // No scaling has been measured up to here, so 500 ms is the estimate without any
            // experience. It shows that the step is taken for real work and not for one already
            // done.
            EXPECT_EQ(Estimate(*picture, Scale), 500);
        } else {
            EXPECT_LE(Estimate(*picture, Scale), 10);
        }
        ASSERT_TRUE(picture->Initialize(Player, Scale));
        EXPECT_EQ(Measured(), measured);
    }
}

TEST_F(PicturePreparation, AnObjectMayGoWhileItsPictureIsBeingMade)
{
    TBitmap32(1600, 1200, clRed32).Image().save(Folder.Path("large.jpg"));
    Player.SetSlideShow(Show, false);
    // Removing the object at once or after 3, 6 and up to 18 ms catches its job at different
    // stages: still queued, decoding or finished.
    for (int round = 0; round < 20; ++round) {
        auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
        picture.SetFilename("large.jpg");
        picture.BeginPreparation(Player);
        if (round % 3 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(round));
        Show.Objects.Clear();
    }
    // Checked without waiting: removing an object must itself see to it that its job is neither
    // queued nor running any more.
    EXPECT_EQ(Pool().Backlog(), 0);
}

TEST(PicturePreparationPool, WorkersThatAreShutDownStayForWhoeverStillHoldsThem)
{
    // As for a picture that is handed over while the library shuts down.
    const std::shared_ptr<TWorkerPool> pool = Lumora::PicturePreparation::Pool();
    Lumora::PicturePreparation::ShutDown();
    bool ran = false;
    // A pool that was shut down still accepts work. No worker is left to do it, so it is done in
    // Wait(), on the calling thread.
    TWorkerJob job = pool->Submit([&] { ran = true; });
    job.Wait();
    EXPECT_TRUE(ran);
    // Asking again after the shutdown gives a new pool, which is what the tests that follow work
    // with.
    EXPECT_NE(Lumora::PicturePreparation::Pool(), pool);
}

TEST(PicturePreparationPool, ShutDownEndsTheWorkersAlsoWhileSomebodyStillHoldsThem)
{
    const std::shared_ptr<TWorkerPool> pool = Lumora::PicturePreparation::Pool();
    std::atomic<bool> began = false;
    std::atomic<bool> over = false;
    TWorkerJob running = pool->Submit([&] {
        began = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        over = true;
    });
    // The job must have begun before the shutdown; one still queued would not show whether running
    // work is waited for.
    while (!began)
        std::this_thread::yield();
    Lumora::PicturePreparation::ShutDown();
    // The job sleeps for 50 ms before it sets the flag, so ShutDown() must have waited for it,
    // although this test still holds the pool.
    EXPECT_TRUE(over) << "the work that ran is over";

    std::thread::id ranOn;
    TWorkerJob later = pool->Submit([&] { ranOn = std::this_thread::get_id(); });
    // A worker that had survived would get the time to take the job here, before Wait() runs it on
    // this thread.
    while (pool->Backlog() > 0)
        std::this_thread::yield();
    later.Wait();
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "no worker is left to run it";
}

}  // namespace
}  // namespace Lumora::Testing
