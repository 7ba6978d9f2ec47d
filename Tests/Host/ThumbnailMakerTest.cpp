#include "Host/Editor/ThumbnailMaker.h"

#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Media/ThumbnailInterface.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

/// Called in place of the C library's giving back of freed memory, on a worker, when set.
std::function<void()> OnWorkerGivingBack;

}  // namespace

/// The C library's own, unless a test takes a worker's turn at it.
extern "C" int malloc_trim(std::size_t pad)
{
    static const auto trim = reinterpret_cast<int (*)(std::size_t)>(dlsym(RTLD_NEXT, "malloc_trim"));
    if (OnWorkerGivingBack && gettid() != getpid())
        OnWorkerGivingBack();
    return trim ? trim(pad) : 0;
}

namespace Lumora::Testing {
namespace {

/// A PNG that notes the threads it is read on.
class TNotingGraphic : public TPNGGraphic {
    LUMORA_CLASS(TNotingGraphic, TPNGGraphic)
public:
    static inline std::mutex Lock;
    static inline std::set<pid_t> Threads;

    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override
    {
        {
            const std::scoped_lock locked(Lock);
            Threads.insert(gettid());
        }
        TPNGGraphic::LoadReducedFromStream(stream, neededSize);
    }
};

Int64 ResidentBytes()
{
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    return status.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

/// A PNG whose reading leaves its thread's pool of memory as a decode may: much freed between a little that stays.
class TFragmentingGraphic : public TPNGGraphic {
    LUMORA_CLASS(TFragmentingGraphic, TPNGGraphic)
public:
    static constexpr int Pieces = 270;
    static constexpr std::size_t PieceSize = 120 << 10;
    static inline std::mutex Lock;
    static inline std::vector<std::unique_ptr<char[]>> Kept;
    static inline std::vector<Int64> AtStarts;

    void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize) override
    {
        {
            const std::scoped_lock locked(Lock);
            AtStarts.push_back(ResidentBytes());
        }
        std::vector<std::unique_ptr<char[]>> pieces(Pieces);
        std::vector<std::unique_ptr<char[]>> kept(Pieces);
        for (int i = 0; i < Pieces; ++i) {
            pieces[i] = std::make_unique<char[]>(PieceSize);
            std::memset(pieces[i].get(), 1, PieceSize);
            kept[i] = std::make_unique<char[]>(64);
        }
        {
            const std::scoped_lock locked(Lock);
            std::ranges::move(kept, std::back_inserter(Kept));
        }
        pieces.clear();
        TPNGGraphic::LoadReducedFromStream(stream, neededSize);
    }
};

TEST(ThumbnailMaker, WorksWhileTheMainThreadLoadsPicturesAndDeletesObjects)
{
    const TTempFolder folder;
    folder.Write("a.jpg", JPEGFile(800, 600));
    const auto addPicture = [&](TSlideShow& show) {
        auto picture = std::make_unique<TPicSlideShowObject>();
        picture->SetFilename(folder.Path("a.jpg"));
        TPicSlideShowObject* added = picture.get();
        show.Objects.Add(std::move(picture));
        return added;
    };
    TSlideShow show;
    TThumbnailMaker maker;
    for (int i = 0; i < 30; ++i)
        maker.Request(*addPicture(show));

    TSlideShowThumbnailInfo info;
    for (int pass = 0; !maker.Idle(); ++pass) {
        QCoreApplication::processEvents();
        TPicSlideShowObject* own = addPicture(show);
        ASSERT_TRUE(info.Init(*own) && own->CreateThumbnail(info));
        show.Objects.Delete(pass < 5 ? 0 : show.Objects.Count() - 1);
    }

    ASSERT_EQ(show.Objects.Count(), 30);
    for (TSlideShowObject* object : show.Objects)
        EXPECT_TRUE(dynamic_cast<IThumbnail&>(*object).ThumbnailCreated());
}

TEST(ThumbnailMaker, HandsOverInTheOrderAskedForWhileSeveralWorkersMakeThem)
{
    const TTempFolder folder;
    // The large ones take long, so that the small ones after them are done first.
    folder.Write("large.png", EncodeImage(TBitmap32(2000, 1500, clBlue32).Image(), "png"));
    folder.Write("small.jpg", JPEGFile(40, 30));
    TSlideShow show;
    std::vector<TSlideShowObject*> asked;
    for (int i = 0; i < 24; ++i) {
        auto& picture = show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetFilename(folder.Path(i % 6 == 0 ? "large.png" : "small.jpg"));
        asked.push_back(&picture);
    }
    TThumbnailMaker maker(4);
    std::vector<TSlideShowObject*> handedOver;
    maker.OnThumbnailChanged = [&](TSlideShowObject& object) { handedOver.push_back(&object); };
    for (TSlideShowObject* object : asked)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    EXPECT_EQ(handedOver, asked);
    for (TSlideShowObject* object : asked)
        EXPECT_TRUE(dynamic_cast<IThumbnail&>(*object).ThumbnailCreated());
}

TEST(ThumbnailMaker, AWorkerMakesThumbnailAfterThumbnail)
{
    // What a thread's decodes free stays in a pool of its own, so a thread for each picture would leave many behind.
    const TTempFolder folder;
    folder.Write("a.png", EncodeImage(TBitmap32(400, 300, clBlue32).Image(), "png"));
    TPicture::RegisterFileFormat("png", "Notiert", TNotingGraphic::Class());
    const auto unregister = qScopeGuard([] { TPicture::UnregisterGraphicClass(TNotingGraphic::Class()); });
    TSlideShow show;
    for (int i = 0; i < 24; ++i)
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(folder.Path("a.png"));
    TThumbnailMaker maker(3);
    for (TSlideShowObject* object : show.Objects)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    for (TSlideShowObject* object : show.Objects)
        EXPECT_TRUE(dynamic_cast<IThumbnail&>(*object).ThumbnailCreated());
    EXPECT_GE(TNotingGraphic::Threads.size(), 1U);
    EXPECT_LE(TNotingGraphic::Threads.size(), 3U);
}

/// The resident bytes when each thumbnail began and when the maker fell idle, of so many made by so many workers.
struct TResidence {
    std::vector<Int64> AtStarts;
    Int64 Before = 0;
    Int64 AtIdle = 0;
};

TResidence MakeFragmentingThumbnails(int workers, int count)
{
    const TTempFolder folder;
    folder.Write("a.png", EncodeImage(TBitmap32(40, 30, clBlue32).Image(), "png"));
    TPicture::RegisterFileFormat("png", "Zerstückelt", TFragmentingGraphic::Class());
    const auto unregister = qScopeGuard([] {
        TPicture::UnregisterGraphicClass(TFragmentingGraphic::Class());
        TFragmentingGraphic::Kept.clear();
        TFragmentingGraphic::AtStarts.clear();
    });
    TSlideShow show;
    for (int i = 0; i < count; ++i)
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(folder.Path("a.png"));
    TResidence residence{.Before = ResidentBytes()};
    TThumbnailMaker maker(workers);
    for (TSlideShowObject* object : show.Objects)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    residence.AtIdle = ResidentBytes();
    residence.AtStarts = TFragmentingGraphic::AtStarts;
    return residence;
}

constexpr Int64 FragmentingDecode = Int64(TFragmentingGraphic::Pieces) * TFragmentingGraphic::PieceSize;

TEST(ThumbnailMaker, GivesBackWhatTheDecodesFreedWhenItFallsIdle)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
#endif
    // Each of the workers has had a whole decode's pieces at once.
    const TResidence residence = MakeFragmentingThumbnails(4, 16);
    EXPECT_LT(residence.AtIdle - residence.Before, FragmentingDecode / 4);
}

TEST(ThumbnailMaker, GivesBackWhatTheDecodesFreedEverySoOftenWhileItWorks)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator holds freed memory back on purpose";
#endif
    // One worker, whose every decode finds what the one before it freed, unless it was given back in between.
    const TResidence residence = MakeFragmentingThumbnails(1, 70);
    ASSERT_EQ(residence.AtStarts.size(), 70U);
    bool given = false;
    for (std::size_t i = 2; i < residence.AtStarts.size(); ++i)
        given = given || residence.AtStarts[i] < residence.AtStarts[i - 1] - FragmentingDecode / 2;
    EXPECT_TRUE(given);
}

TEST(ThumbnailMaker, TheWindowGoesOnWhileAWorkerGivesBackWhatWasFreed)
{
    // Giving back takes tens of milliseconds after a run of large decodes; the window must not wait for it to hand
    // over the thumbnail just made.
    const TTempFolder folder;
    folder.Write("a.png", EncodeImage(TBitmap32(40, 30, clBlue32).Image(), "png"));
    TSlideShow show;
    for (int i = 0; i < 24; ++i)
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(folder.Path("a.png"));
    std::mutex lock;
    std::condition_variable changed;
    int handedOver = 0;
    bool givenBack = false;
    bool windowWentOn = false;
    bool wentOnMeanwhile = false;
    TThumbnailMaker maker(2);
    maker.OnThumbnailChanged = [&](TSlideShowObject&) {
        const std::scoped_lock locked(lock);
        ++handedOver;
        changed.notify_all();
    };
    // The window hands over all before the one whose worker gives back, and is then told to hand over more, and to
    // note that it went on; it can do the second only if it does not wait for the worker. The time limits only keep a
    // failure from hanging.
    OnWorkerGivingBack = [&] {
        std::unique_lock locked(lock);
        if (std::exchange(givenBack, true))
            return;
        changed.wait_for(locked, std::chrono::seconds(20), [&] { return handedOver >= 15; });
        QCoreApplication::postEvent(&maker, new QEvent(QEvent::User));
        QMetaObject::invokeMethod(
            &maker,
            [&] {
                const std::scoped_lock noted(lock);
                windowWentOn = true;
                changed.notify_all();
            },
            Qt::QueuedConnection);
        wentOnMeanwhile = changed.wait_for(locked, std::chrono::seconds(20), [&] { return windowWentOn; });
    };
    const auto unhook = qScopeGuard([] { OnWorkerGivingBack = nullptr; });
    for (TSlideShowObject* object : show.Objects)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const std::scoped_lock locked(lock);
    EXPECT_TRUE(givenBack);
    EXPECT_TRUE(wentOnMeanwhile);
    EXPECT_EQ(handedOver, 24);
}

TEST(ThumbnailMaker, AFullSizeDecodeWaitsForItsShareOfTheBudget)
{
    const TTempFolder folder;
    folder.Write("full.bmp", EncodeImage(TBitmap32(320, 240, clRed32).Image(), "bmp"));  // no reduced decode
    TSlideShow show;
    auto& picture = show.Objects.AddNew<TPicSlideShowObject>();
    picture.SetFilename(folder.Path("full.bmp"));
    TMemoryBudget& budget = FullSizeDecodes::Budget();
    std::optional<TMemoryBudget::TShare> held = budget.Take(budget.Limit());
    TThumbnailMaker maker(1);
    maker.Request(picture);
    while (!maker.Idle() && budget.Waiting() == 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(budget.Waiting(), 1);
    held.reset();
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(picture.ThumbnailCreated());
}

TEST(ThumbnailMaker, StopsWhenTheEditorClosesWhileWorkersAreBusy)
{
    const TTempFolder folder;
    folder.Write("large.png", EncodeImage(TBitmap32(2000, 1500, clBlue32).Image(), "png"));
    TSlideShow show;
    for (int i = 0; i < 24; ++i)
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(folder.Path("large.png"));
    int handedOver = 0;
    {
        TThumbnailMaker maker(4);
        maker.OnThumbnailChanged = [&](TSlideShowObject&) { ++handedOver; };
        for (TSlideShowObject* object : show.Objects)
            maker.Request(*object);
        // Until the workers are busy; the maker then goes while they are.
        for (int turn = 0; turn < 8; ++turn)
            QCoreApplication::processEvents();
        ASSERT_FALSE(maker.Idle());
    }
    const int before = handedOver;
    QCoreApplication::processEvents();
    EXPECT_LT(before, 24);
    EXPECT_EQ(handedOver, before) << "nothing arrives after the maker has gone";
}

TEST(ThumbnailMaker, HandsOverOnlyWhatTheObjectStillNames)
{
    const TTempFolder folder;
    // Large enough that the object can be changed while its first thumbnail is being made.
    folder.Write("large.png", EncodeImage(TBitmap32(4000, 3000, clBlue32).Image(), "png"));
    folder.Write("small.jpg", JPEGFile(40, 30));
    folder.Write("elsewhere/large.png", EncodeImage(TBitmap32(40, 30, clRed32).Image(), "png"));
    struct TCase {
        const char* Change;
        std::function<void(TSlideShow&, TPicSlideShowObject&)> Make;
        bool AskAgain;
        /// Whether there is a picture, which is then up to date.
        bool Shows;
    };
    const TCase cases[] = {
        {"a missing file, asked for again",
         [&](TSlideShow&, TPicSlideShowObject& picture) { picture.SetFilename(folder.Path("missing.png")); }, true,
         false},
        {"another file, asked for again",
         [&](TSlideShow&, TPicSlideShowObject& picture) { picture.SetFilename(folder.Path("small.jpg")); }, true, true},
        {"another file, not asked for again",
         [&](TSlideShow&, TPicSlideShowObject& picture) { picture.SetFilename(folder.Path("small.jpg")); }, false,
         true},
        {"other thumbnail settings, not asked for again",
         [](TSlideShow& show, TPicSlideShowObject&) { show.ThumbnailProperties.Width = 60; }, false, true},
        {"the document in another folder, not asked for again",
         [&](TSlideShow& show, TPicSlideShowObject&) { show.SetFilename(folder.Path("elsewhere/show.qsx")); }, false,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Change);
        TSlideShow show;
        show.SetFilename(folder.Path("show.qsx"));
        auto& picture = show.Objects.AddNew<TPicSlideShowObject>();
        // The picture is named relative to the document, so that the document's folder decides which file it is.
        picture.SetFilename("large.png");
        TThumbnailMaker maker(4);
        int handedOver = 0;
        maker.OnThumbnailChanged = [&](TSlideShowObject&) { ++handedOver; };
        maker.Request(picture);
        for (int turn = 0; turn < 100 && maker.Running() == 0; ++turn)
            QCoreApplication::processEvents();
        ASSERT_GT(maker.Running(), 0);

        c.Make(show, picture);
        if (c.AskAgain)
            maker.Request(picture);
        while (!maker.Idle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        TSlideShowThumbnailInfo now;
        ASSERT_TRUE(now.Init(picture));
        EXPECT_EQ(picture.Thumbnail32(120, 80).has_value(), c.Shows);
        EXPECT_EQ(picture.IsThumbnailUpToDate(now), c.Shows);
        EXPECT_EQ(handedOver, 1) << "the old file's thumbnail is never handed over";
    }
}

}  // namespace
}  // namespace Lumora::Testing
