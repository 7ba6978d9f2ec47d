#include "Benchmarks/Figure.h"
#include "Chore/Core/Benchmark.h"
#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/RealTimeSlideShowPlayer.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Objects/Transitions/WipeTransitions.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

namespace Lumora::Benchmarks {

namespace {

using TClock = std::chrono::steady_clock;

constexpr int PhotoCount = 5;
constexpr int PhotoDuration = 900;
constexpr int FadeDuration = 500;
// Short, so that even the second photo is taken into preparation during the show, while the text moves.
constexpr int LookAhead = 1000;

/// Copies of the photo of the picture rows, as many as the show has.
const QStringList& PhotoFiles()
{
    static const QStringList names = [] {
        QStringList files;
        for (int i = 0; i < PhotoCount; ++i) {
            files << QDir::home().filePath(QString("arrival-%1.jpg").arg(i));
            QFile::copy(PhotoFile(), files.back());
        }
        return files;
    }();
    return names;
}

/// The real-time player on a screen of 1920 x 1080 without a window, noting when each frame is done.
class TArrivalPlayer : public TRealTimeSlideShowPlayer {
public:
    std::vector<TClock::time_point> Frames;
    /// How much later than its start a photo was first drawn, at most.
    int Lateness = 0;
    /// From the first photo's start to the last one's end.
    int From = 0;
    int To = 0;
    bool Over = false;
    /// From before the show was set up, which prepares what it starts with, to its end.
    TClock::time_point Began;
    TClock::time_point End;

    TArrivalPlayer() { m_paintBox.FixBufferSize({1920, 1080}); }
    ~TArrivalPlayer() override { DeinitSlideShow(); }

    TWinPaintBox32* GetPaintBox() override { return &m_paintBox; }

    void PlayToTheEnd(TSlideShow& show)
    {
        Began = TClock::now();
        SetSlideShow(show, false);
        InitSlideShow(false, nullptr);
        StartSlideShow(StartTime());
        while (!Over)
            MessageLoop(nullptr);
    }

protected:
    void InitBenchmark() override {}
    void SlideShowEnded(bool) override
    {
        Over = true;
        End = TClock::now();
    }

    int DoActiveSlideShowObjects(TSlideShowObjectList& list) override
    {
        for (TSlideShowObject* object : list) {
            if (const auto* photo = dynamic_cast<TExtPicSlideShowObject*>(object);
                photo && photo->Status() == psFirstLoop)
                Lateness = std::max(Lateness, GetSlideShowTime() - photo->GetStartTime());
        }
        const int next = TRealTimeSlideShowPlayer::DoActiveSlideShowObjects(list);
        if (const int time = GetSlideShowTime(); time >= From && time <= To)
            Frames.push_back(TClock::now());
        return next;
    }

private:
    TWinPaintBox32 m_paintBox;
};

/// A text that moves across the screen for the whole show, so that every frame is drawn anew.
void AddMovingText(TSlideShowObjectList& group, int duration)
{
    auto& text = group.AddNew<TTextSlideShowObject>();
    text.SetText("Unterwegs");
    text.SetPlacement({0, 0.4, 0.3, 0.6});
    text.SetDuration(duration);
    text.CreateMoveable();
    text.GetMoveable()->AddKey(duration, {900'000, 500'000});
}

/// Plays the show to its end and says, in seconds, the longest time between two frames.
double LongestGap(TArrivalPlayer& player, TSlideShow& show, int duration)
{
    player.PlayerProperties().LookAheadTime = LookAhead;
    player.From = 0;
    player.To = duration;
    player.PlayToTheEnd(show);
    TClock::duration longest{};
    for (std::size_t i = 1; i < player.Frames.size(); ++i)
        longest = std::max(longest, player.Frames[i] - player.Frames[i - 1]);
    return std::chrono::duration<double>(longest).count();
}

/// A chapter of photos, each entering with a cross-fade, beside a text that moves along a path for the whole show.
std::unique_ptr<TSlideShow> ArrivalShow()
{
    auto show = std::make_unique<TSlideShow>();
    TSlideShowObjectList& group = show->Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
    TSlideShowObjectList& chapter = group.AddNew<TContainerSlideShowObject>().CreateCollection();
    for (const QString& file : PhotoFiles()) {
        auto& photo = chapter.AddNew<TExtPicSlideShowObject>();
        photo.SetFilename(file);
        photo.SetDuration(PhotoDuration);
        auto fade = std::make_unique<TAlphablendingTransitionPlugin>();
        fade->Duration = FadeDuration;
        photo.SetTransition(std::move(fade));
    }
    AddMovingText(group, PhotoCount * PhotoDuration);
    return show;
}

void LongestGapWhilePhotosArrive(benchmark::State& state)
{
    PhotoFiles();
    for (auto _ : state) {
        const auto show = ArrivalShow();
        TArrivalPlayer player;
        state.SetIterationTime(LongestGap(player, *show, PhotoCount * PhotoDuration));
        state.SetLabel(std::to_string(player.Frames.size()) + " frames, photos late by "
                       + std::to_string(player.Lateness) + " ms");
    }
}

constexpr int ClipCount = 4;
constexpr int ClipDuration = 700;

/// An hour of a tone, made on first use: opening it reads its packets to learn its length.
QString HourLongSong()
{
    const QString name = QDir::home().filePath("hour.mp3");
    if (!QFile::exists(name)) {
        QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=f=440:d=3600:r=44100", "-ac",
                                     "2", "-b:a", "192k", name});
    }
    return name;
}

/// A chapter of sound clips of that song, each a part of a second, beside a text that moves for the whole show.
std::unique_ptr<TSlideShow> ClipShow()
{
    auto show = std::make_unique<TSlideShow>();
    TSlideShowObjectList& group = show->Objects.AddNew<TParallelSlideShowObject>().CreateCollection();
    TSlideShowObjectList& chapter = group.AddNew<TContainerSlideShowObject>().CreateCollection();
    for (int i = 0; i < ClipCount; ++i) {
        auto& clip = chapter.AddNew<TSoundSlideShowObject>();
        clip.Filename = HourLongSong();
        clip.SoundLength = 3'600'000;  // as a saved show knows it
        clip.DurationFromSound = false;
        clip.FadeMusic = false;
        clip.SetDuration(ClipDuration);
    }
    AddMovingText(group, ClipCount * ClipDuration);
    return show;
}

void LongestGapWhileClipsOpen(benchmark::State& state)
{
    HourLongSong();
    SlideShowSoundSystem::InitSoundSystem(false, true);
    for (auto _ : state) {
        const auto show = ClipShow();
        TArrivalPlayer player;
        state.SetIterationTime(LongestGap(player, *show, ClipCount * ClipDuration));
        state.SetLabel(std::to_string(player.Frames.size()) + " frames");
    }
    SlideShowSoundSystem::DeInitSoundSystem();
}

/// What a screen of 60 Hz gives a frame.
void RefreshPeriod(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = TClock::now();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
        state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
    }
}

constexpr int LargePNGShowCount = 8;

/// A chapter of the pictures, of a second each, each entering with a cross-fade of 300 ms.
std::unique_ptr<TSlideShow> ChapterOfSeconds(const QStringList& files)
{
    auto show = std::make_unique<TSlideShow>();
    TSlideShowObjectList& chapter = show->Objects.AddNew<TContainerSlideShowObject>().CreateCollection();
    for (const QString& file : files) {
        auto& photo = chapter.AddNew<TExtPicSlideShowObject>();
        photo.SetFilename(file);
        photo.SetDuration(1000);
        auto fade = std::make_unique<TAlphablendingTransitionPlugin>();
        fade->Duration = 300;
        photo.SetTransition(std::move(fade));
    }
    return show;
}

/// A chapter of large PNGs played to its end.
void PlayLargePNGs()
{
    const auto show = ChapterOfSeconds(LargePNGs().mid(0, LargePNGShowCount));
    TArrivalPlayer player;
    player.From = player.To = -1;
    player.PlayToTheEnd(*show);
}

/// As many of those PNGs decoded and fitted to the screen at once as the player has workers, none waiting for another.
void PrepareLargePNGsAllAtOnce()
{
    const QStringList names = LargePNGs().mid(0, TWorkerPool::DefaultThreadCount());
    std::vector<std::jthread> workers;
    workers.reserve(names.size());
    for (const QString& name : names) {
        workers.emplace_back([name] {
            TPicture png;
            png.LoadFromFile(name);
            benchmark::DoNotOptimize(TPictureFit().Fitted(png.Graphic()->ToBitmap32(), {0, 0, 1920, 1080}, true));
        });
    }
}

void PeakWhileLargePNGsArrive(benchmark::State& state)
{
    PeakOfChild(state, PlayLargePNGs);
}

void PeakOfLargePNGsPreparedAllAtOnce(benchmark::State& state)
{
    PeakOfChild(state, PrepareLargePNGsAllAtOnce);
}

// As many as the player takes into preparation at the start of a longer show.
constexpr int LargePlayedCount = 10;

/// How much longer than the pictures' show it took from before it was set up to its end, in milliseconds.
double Overrun(const QStringList& files)
{
    const auto show = ChapterOfSeconds(files);
    TArrivalPlayer player;
    player.From = player.To = -1;
    player.PlayToTheEnd(*show);
    return std::chrono::duration<double, std::milli>(player.End - player.Began).count() - files.size() * 1000.0;
}

/// A chapter of large pictures played to its end: in milliseconds, by how much more it overran its length than a show
/// of its first picture alone does; that one's overrun is the start, which the goal leaves out.
double PlayLargePictures(TLargeFormat format)
{
    const QStringList files = LargePictures(format, LargePlayedCount);
    const double overrun = Overrun(files);
    return std::max(overrun - Overrun(files.mid(0, 1)), 0.0);
}

/// A played show is long, so each run of it tells both its peak and its lateness: the peak row plays it, and the
/// lateness row takes what those runs told, playing anew only when nothing is left to take.
template <TLargeFormat Kind>
std::deque<double>& ToldLateness()
{
    static std::deque<double> told;
    return told;
}

template <TLargeFormat Kind>
TChildPeak PlayLargePicturesInChild()
{
    LargePictures(Kind, LargePlayedCount);  // here, once, rather than in each child
    const TChildPeak peak = RunInChild([] { return PlayLargePictures(Kind); });
    if (peak.Failure.isEmpty())
        ToldLateness<Kind>().push_back(peak.Told);
    return peak;
}

template <TLargeFormat Kind>
void PeakWhileLargePicturesPlay(benchmark::State& state)
{
    for (auto _ : state) {
        const TChildPeak peak = PlayLargePicturesInChild<Kind>();
        if (!peak.Failure.isEmpty())
            state.SkipWithError(qUtf8Printable(peak.Failure));
        state.SetIterationTime(peak.Rise / 1000);
    }
}

template <TLargeFormat Kind>
void LatenessWhileLargePicturesPlay(benchmark::State& state)
{
    std::deque<double>& told = ToldLateness<Kind>();
    for (auto _ : state) {
        if (const TChildPeak peak = told.empty() ? PlayLargePicturesInChild<Kind>() : TChildPeak{};
            !peak.Failure.isEmpty()) {
            state.SkipWithError(qUtf8Printable(peak.Failure));
            break;
        }
        state.SetIterationTime(told.front() / 1000);
        told.pop_front();
    }
}

const bool added = AddFigures({
    {"longest frame gap while photos arrive", LongestGapWhilePhotosArrive, 2.0, "one refresh period at 60 Hz",
     RefreshPeriod, true},
    {"longest frame gap while sound clips of an hour open", LongestGapWhileClipsOpen, 2.0,
     "one refresh period at 60 Hz", RefreshPeriod, true},
    {"peak MB while PNGs of 24 MP arrive", PeakWhileLargePNGsArrive, 0.3, "as many prepared at once as workers",
     PeakOfLargePNGsPreparedAllAtOnce, true},
    // Pictures that are read row by row, or whose full-size decodes share the budget, played at a second each.
    {"peak MB while 10 interlaced PNGs of 24 MP play", PeakWhileLargePicturesPlay<lfInterlacedPNG>, 1.0,
     "the goal, in MB", TheGoal<400>, true},
    {"ms late while 10 interlaced PNGs of 24 MP play", LatenessWhileLargePicturesPlay<lfInterlacedPNG>, 1.0,
     "the goal, in ms", TheGoal<2500>, true},
    {"peak MB while 10 LZW TIFFs of 24 MP play", PeakWhileLargePicturesPlay<lfLZWTIFF>, 1.0, "the goal, in MB",
     TheGoal<400>, true},
    {"ms late while 10 LZW TIFFs of 24 MP play", LatenessWhileLargePicturesPlay<lfLZWTIFF>, 1.0, "the goal, in ms",
     TheGoal<2500>, true},
    {"peak MB while 10 BMPs of 24 MP play", PeakWhileLargePicturesPlay<lfBMP>, 1.0, "the goal, in MB", TheGoal<400>,
     true},
    {"ms late while 10 BMPs of 24 MP play", LatenessWhileLargePicturesPlay<lfBMP>, 1.0, "the goal, in ms",
     TheGoal<2500>, true},
    {"peak MB while 10 progressive JPEGs of 24 MP play", PeakWhileLargePicturesPlay<lfProgressiveJPEG>, 1.0,
     "the goal, in MB", TheGoal<400>, true},
    {"ms late while 10 progressive JPEGs of 24 MP play", LatenessWhileLargePicturesPlay<lfProgressiveJPEG>, 1.0,
     "the goal, in ms", TheGoal<2500>, true},
});

}  // namespace

}  // namespace Lumora::Benchmarks
