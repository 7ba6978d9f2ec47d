/*
 * Times the decoding of 24-megapixel pictures and the making of their thumbnails, and measures how
 * much memory the thumbnails need. The source files are made on first use in the home folder and
 * appear under many names through links. Time rows run in this process, while memory rows fork a
 * child for each pass, which sends its peak back through a pipe to be told as if it were a time.
 * The rivals are libjpeg-turbo, ImageMagick, simpler ways of doing the same work, or a fixed goal.
 */
#include "Benchmarks/Figure.h"
#include "Chore/Document/SlideShow.h"
#include "Host/Editor/ThumbnailMaker.h"
#include "Media/Thumbnail.h"
#include "Media/ThumbnailInterface.h"
#include "Objects/Base/PicturePreparation.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Random.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include <jpeglib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Lumora::Benchmarks {

namespace {

// At 4 bytes a pixel, one picture of 6000 x 4000 fills 96 MB, so the peak depends mostly on how
// many are held decoded at once.
constexpr int LargePNGCount = 24;
constexpr int LargeThumbnailCount = 16;
/// The rival, as Debian installs it.
constexpr const char* MagickProgram = "/usr/bin/convert";

// Each row overwrites the one before, so the time is that of the decoder with little memory
// traffic. The file is read before the loop and its reading is not timed.
template <int Factor>
void DecodeIntoOneRow(benchmark::State& state)
{
    const QByteArray file = ReadFileBytes(PhotoFile());
    // Room for a row at full size, 24,000 bytes. With a Factor of 8 the picture comes out as 750 x
    // 500 and a row takes only the first 3,000.
    std::vector<JSAMPLE> row(6000 * sizeof(TColor32));
    for (auto _ : state) {
        jpeg_error_mgr errors;
        jpeg_decompress_struct info{.err = jpeg_std_error(&errors)};
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
        jpeg_read_header(&info, TRUE);
        // Set between these two calls: jpeg_read_header fills in defaults that would overwrite the
        // colour space and scale, and jpeg_start_decompress already works by them.
        info.out_color_space = JCS_EXT_BGRA;
        info.scale_denom = Factor;
        jpeg_start_decompress(&info);
        for (JSAMPROW samples = row.data(); info.output_scanline < info.output_height;)
            jpeg_read_scanlines(&info, &samples, 1);
        jpeg_destroy_decompress(&info);
    }
}

void LoadPicture(benchmark::State& state)
{
    const QString& name = PhotoFile();
    for (auto _ : state) {
        TPicture picture;
        picture.LoadFromFile(name);
        benchmark::DoNotOptimize(picture.Graphic()->ToBitmap32());
    }
}

void MakeThumbnail(benchmark::State& state)
{
    const QString& name = PhotoFile();
    const TThumbnailProperties settings;
    for (auto _ : state) {
        // Filled by FastPictureThumbnail; if it stays empty, value() below throws.
        std::optional<TBitmap> reduced;
        Thumbnail::FastPictureThumbnail(name, reduced, settings.Width, settings.Height);
        if (!TPictureThumbnailHelper().SetBitmap(reduced.value(), *settings.SavePlugin, settings.Width,
                                                 settings.Height))
            state.SkipWithError("no thumbnail");
    }
}

/// The editor's thumbnails of a show of 100 such photos, none of which has one yet.
template <int Workers>
void MakeThumbnails(benchmark::State& state)
{
    // The folder outlasts the call, so the links are made once for both sides of the row. The
    // names are padded to three digits, as in 007.jpg, which lets the order by name follow the
    // numbers.
    const QDir folder(QDir::home().filePath("photos"));
    if (!folder.exists()) {
        folder.mkpath(".");
        for (int i = 0; i < 100; ++i)
            QFile::link(PhotoFile(), folder.filePath(Format("%.3d.jpg", i)));
    }
    for (auto _ : state) {
        TSlideShow show;
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            show.Objects.AddNew<TPicSlideShowObject>().SetFilename(folder.filePath(name));
        // A Workers of 0 stands for the default number, so the row compares MakeThumbnails<0> with
        // a single worker.
        TThumbnailMaker maker(Workers == 0 ? TThumbnailMaker::DefaultWorkers() : Workers);
        for (TSlideShowObject* object : show.Objects)
            maker.Request(*object);
        // Sleeps until an event arrives and only then asks again, so the waiting takes no
        // processor time from the workers.
        while (!maker.Idle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Looks at the last of the 100 objects only, as a sample.
        if (!dynamic_cast<IThumbnail&>(*show.Objects.GetItem(99)).ThumbnailCreated())
            state.SkipWithError("no thumbnail");
    }
    state.SetLabel(Format("%d workers", TThumbnailMaker::DefaultWorkers()).toStdString());
}

/// The editor's thumbnails of the pictures, as of a show that has none stored.
void ThumbnailsOf(const QStringList& names)
{
    TSlideShow show;
    for (const QString& name : names)
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(name);
    // Declared after the show and so destroyed before it, while the objects that it was given
    // still exist.
    TThumbnailMaker maker;
    for (TSlideShowObject* object : show.Objects)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// The editor's thumbnails of large PNGs, each shrunk while it is read.
void ThumbnailsOfLargePNGs()
{
    ThumbnailsOf(LargePNGs());
}

/// The same pictures decoded and made thumbnails of by as many threads at once, none waiting for another.
void ThumbnailsOfLargePNGsAllAtOnce()
{
    const QStringList names = LargePNGs();
    const TThumbnailProperties settings;
    // Each thread takes the next index with next++, so no picture is done twice, and a thread ends
    // once its index reaches the number of names.
    std::atomic<int> next = 0;
    // Declared last and so destroyed first: a jthread joins in its destructor, which keeps the
    // function from returning before the work is done and the names, settings and counter alive
    // until then.
    std::vector<std::jthread> workers(TThumbnailMaker::DefaultWorkers());
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (int picture = next++; picture < names.size(); picture = next++) {
                TPicture png;
                png.LoadFromFile(names[picture]);
                TPictureThumbnailHelper().SetBitmap(png.Graphic()->ToBitmap(), *settings.SavePlugin, settings.Width,
                                                    settings.Height);
            }
        });
    }
}

void PeakOfThumbnailsOfLargePNGs(benchmark::State& state)
{
    PeakOfChild(state, ThumbnailsOfLargePNGs);
    state.SetLabel(Format("%d workers", TThumbnailMaker::DefaultWorkers()).toStdString());
}

void PeakOfThumbnailsOfLargePNGsAllAtOnce(benchmark::State& state)
{
    PeakOfChild(state, ThumbnailsOfLargePNGsAllAtOnce);
}

/// Whether the thumbnails of the large PNGs take longer than when all decode at once.
void TimeOfThumbnailsOfLargePNGs(benchmark::State& state)
{
    // Makes the files ahead of the loop on the first call; otherwise the first pass would be timed
    // with the making of them.
    LargePNGFolder();
    for (auto _ : state)
        ThumbnailsOfLargePNGs();
}

void TimeOfThumbnailsOfLargePNGsAllAtOnce(benchmark::State& state)
{
    LargePNGFolder();
    for (auto _ : state)
        ThumbnailsOfLargePNGsAllAtOnce();
}

/// ImageMagick making the same thumbnails in one process per core, each process on one core; false when one failed.
bool MagickThumbnailsOf(const QStringList& names)
{
    const TThumbnailProperties settings;
    const QString size = Format("%dx%d", settings.Width, settings.Height);
    const QDir out(QDir::home().filePath("magick"));
    out.mkpath(".");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MAGICK_THREAD_LIMIT", "1");
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    std::vector<std::jthread> processes(std::thread::hardware_concurrency());
    for (std::jthread& process : processes) {
        process = std::jthread([&] {
            for (int picture = next++; picture < names.size(); picture = next++) {
                QProcess magick;
                magick.setProcessEnvironment(environment);
                magick.start(MagickProgram,
                             {names[picture], "-thumbnail", size, out.filePath(Format("%.3d.jpg", picture))});
                // The -1 waits without a time limit. The wait also returns false when the program
                // could not start, a crash shows in the exit status, and an error of ImageMagick's
                // own in the exit code. The remaining pictures are still made after a failure.
                if (!magick.waitForFinished(-1) || magick.exitStatus() != QProcess::NormalExit
                    || magick.exitCode() != 0)
                    failed = true;
            }
        });
    }
    // Destroying the threads joins them; without this, the flag would be read while they are still
    // at work.
    processes.clear();
    return !failed;
}

template <TLargeFormat Kind>
void ThumbnailsOfLargePictures()
{
    // In a child of PeakOfThumbnailsOfLargePictures the picture exists already, and the fork has
    // copied the flag that says so, so ImageMagick is not started there and does not count towards
    // the peak.
    ThumbnailsOf(LargePictures(Kind, LargeThumbnailCount));
}

template <TLargeFormat Kind>
void PeakOfThumbnailsOfLargePictures(benchmark::State& state)
{
    LargePictures(Kind, LargeThumbnailCount);  // here, once, rather than in each child
    PeakOfChild(state, ThumbnailsOfLargePictures<Kind>);
}

template <TLargeFormat Kind>
void TimeOfThumbnailsOfLargePictures(benchmark::State& state)
{
    // Before the loop, so that ImageMagick's making of the source picture is not timed.
    const QStringList names = LargePictures(Kind, LargeThumbnailCount);
    for (auto _ : state)
        ThumbnailsOf(names);
    state.SetLabel(Format("%d workers", TThumbnailMaker::DefaultWorkers()).toStdString());
}

template <TLargeFormat Kind>
void TimeOfMagickThumbnailsOfLargePictures(benchmark::State& state)
{
    const QStringList names = LargePictures(Kind, LargeThumbnailCount);
    for (auto _ : state) {
        if (!MagickThumbnailsOf(names))
            state.SkipWithError("ImageMagick failed");
    }
}

// Rows that end in true tell megabytes in the columns of milliseconds. TheGoal<500> tells half a
// second, shown as 500, so with a limit of 1.0 such a row is met up to a peak of 500 MB.
const bool added = AddFigures({
    {"24 MP JPEG file to TBitmap32", LoadPicture, 1.4, "libjpeg-turbo into one row", DecodeIntoOneRow<1>},
    {"24 MP JPEG file to a stored thumbnail", MakeThumbnail, 1.2, "libjpeg-turbo at 1/8", DecodeIntoOneRow<8>},
    {"thumbnails of 100 photos, all workers", MakeThumbnails<0>, 0.25, "the same with one worker", MakeThumbnails<1>},
    // A thumbnail's PNG is shrunk while it is read: it holds no full-size pixels and waits for no other.
    {"peak MB of the thumbnails of 24 PNGs of 24 MP", PeakOfThumbnailsOfLargePNGs, 0.1, "the same decoded all at once",
     PeakOfThumbnailsOfLargePNGsAllAtOnce, true},
    {"thumbnails of 24 PNGs of 24 MP", TimeOfThumbnailsOfLargePNGs, 1.2, "the same decoded all at once",
     TimeOfThumbnailsOfLargePNGsAllAtOnce},
    // The editor's thumbnails of pictures that are read row by row, or whose full-size decodes share the budget: as
    // fast as a program that makes one at a time in a process per core, and held to the goal of memory by the budget.
    {"thumbnails of 16 interlaced PNGs of 24 MP", TimeOfThumbnailsOfLargePictures<lfInterlacedPNG>, 1.7,
     "ImageMagick, one process per core", TimeOfMagickThumbnailsOfLargePictures<lfInterlacedPNG>},
    {"peak MB of the thumbnails of 16 interlaced PNGs of 24 MP", PeakOfThumbnailsOfLargePictures<lfInterlacedPNG>, 1.0,
     "the goal, in MB", TheGoal<500>, true},
    {"thumbnails of 16 LZW TIFFs of 24 MP", TimeOfThumbnailsOfLargePictures<lfLZWTIFF>, 1.7,
     "ImageMagick, one process per core", TimeOfMagickThumbnailsOfLargePictures<lfLZWTIFF>},
    {"peak MB of the thumbnails of 16 LZW TIFFs of 24 MP", PeakOfThumbnailsOfLargePictures<lfLZWTIFF>, 1.0,
     "the goal, in MB", TheGoal<500>, true},
    {"thumbnails of 16 BMPs of 24 MP", TimeOfThumbnailsOfLargePictures<lfBMP>, 1.7, "ImageMagick, one process per core",
     TimeOfMagickThumbnailsOfLargePictures<lfBMP>},
    {"peak MB of the thumbnails of 16 BMPs of 24 MP", PeakOfThumbnailsOfLargePictures<lfBMP>, 1.0, "the goal, in MB",
     TheGoal<500>, true},
    {"thumbnails of 16 progressive JPEGs of 24 MP", TimeOfThumbnailsOfLargePictures<lfProgressiveJPEG>, 1.7,
     "ImageMagick, one process per core", TimeOfMagickThumbnailsOfLargePictures<lfProgressiveJPEG>},
    {"peak MB of the thumbnails of 16 progressive JPEGs of 24 MP", PeakOfThumbnailsOfLargePictures<lfProgressiveJPEG>,
     1.0, "the goal, in MB", TheGoal<500>, true},
});

}  // namespace

const QDir& LargePNGFolder()
{
    // The static is set up once, even when several threads ask at the same time, so later calls
    // only return the folder. The PNG is encoded once and the numbered names are links to it.
    static const QDir folder = [] {
        const QDir pngs(QDir::home().filePath("pngs"));
        pngs.mkpath(".");
        TPicture photo;
        photo.LoadFromFile(PhotoFile());
        photo.Graphic()->ToBitmap32().Image().save(pngs.filePath("photo.png"), "png", 90);
        for (int i = 0; i < LargePNGCount; ++i)
            QFile::link(pngs.filePath("photo.png"), pngs.filePath(Format("%.3d.png", i)));
        return pngs;
    }();
    return folder;
}

QStringList LargePNGs()
{
    QStringList names;
    for (int i = 0; i < LargePNGCount; ++i)
        names << LargePNGFolder().filePath(Format("%.3d.png", i));
    return names;
}

QStringList LargePictures(TLargeFormat format, int count)
{
    struct TKind {
        const char* Extension;
        QStringList Options;
    };
    // In the order of the formats.
    static const std::array<TKind, 4> kinds{{{"png", {"-interlace", "PNG"}},
                                             {"tiff", {"-compress", "LZW"}},
                                             {"bmp", {"-type", "TrueColor", "-alpha", "off"}},
                                             {"jpg", {"-interlace", "JPEG"}}}};
    // One flag for each kind, so a kind is made only when it is first asked for. This array and
    // the one above are indexed by the format and have four places, so a new TLargeFormat needs a
    // place in both.
    static std::array<std::once_flag, 4> made;
    const TKind& kind = kinds[format];
    const QDir folder(QDir::home().filePath(Format("large-%s", kind.Extension)));
    const QString picture = folder.filePath(Format("picture.%s", kind.Extension));
    std::call_once(made[format], [&] {
        folder.mkpath(".");
        // BMP3 is the plain file of 24 bits a pixel, without the colour space of the later headers.
        const QString target = (format == lfBMP ? "bmp3:" : QString(kind.Extension) + ":") + picture;
        // ImageMagick works through its arguments in order: it reads the photo, adds the noise,
        // applies the options of the kind and writes the target, which must come last. The prefix
        // of the target, such as tiff:, sets the format.
        const QStringList arguments =
            QStringList{PhotoFile(), "-attenuate", "0.3", "+noise", "Gaussian"} + kind.Options + QStringList{target};
        if (QProcess::execute(MagickProgram, arguments) != 0)
            qFatal("ImageMagick made no %s", qUtf8Printable(picture));
    });
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // Outside call_once, since a later call may ask for more names than the first. Where a
        // name exists already, QFile::link fails and leaves it as it is.
        names << folder.filePath(Format("%.3d.%s", i, kind.Extension));
        QFile::link(picture, names.back());
    }
    return names;
}

namespace {

// Finds the line that starts with the field and returns its number: "VmRSS:", a tab and "20480 kB"
// give 20480. The field must include the colon, which would otherwise stand before the number and
// make it 0. A missing file or field gives 0 as well.
Int64 StatusKilobytes(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

/// Why a child with this status from waitpid failed, or nothing when it exited well.
QString ChildFailure(int status)
{
    if (WIFSIGNALED(status))
        return QString("the child was killed by signal %1 (%2)").arg(WTERMSIG(status)).arg(strsignal(WTERMSIG(status)));
    if (!WIFEXITED(status))
        return "the child ended in an unknown way";
    return WEXITSTATUS(status) == 0 ? QString() : QString("the child exited with %1").arg(WEXITSTATUS(status));
}

}  // namespace

// The child notes its memory, does the work and writes two numbers to the pipe. The parent reads
// them first and then waits for the child, so a child that fails after it told leaves both its
// figures and a Failure.
TChildPeak RunInChild(const std::function<double()>& work)
{
    // Made before the fork, so that a child finds the folder ready and the decoding and encoding
    // of the photo do not raise its peak.
    LargePNGFolder();
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {.Failure = "there is no pipe to a child"};
    // A child has only the thread that forks it: the picture workers that earlier rows started would never run
    // what it hands them. They start anew on first use, in the child as here.
    PicturePreparation::ShutDown();
    const pid_t child = fork();
    if (child == 0) {
        const Int64 start = StatusKilobytes("VmRSS:");
        const double told = work();
        // VmHWM is the highest VmRSS that the process has reached. From 51,200 kB at the start to
        // a peak of 256,000 kB is a rise of 204,800 kB, told as 200 MB.
        const double figures[] = {double(StatusKilobytes("VmHWM:") - start) / 1024, told};
        // These 16 bytes are far below the size up to which a pipe takes a write as a whole, so
        // the parent's single read gets both numbers or none.
        std::ignore = ::write(pipe[1], figures, sizeof figures);
        // Leaves without running the destructors of statics or the exit handlers, and without
        // flushing output buffers copied from the parent, whose text could otherwise appear twice.
        _exit(0);
    }
    ::close(pipe[1]);
    double figures[2];
    // The parent has closed its own writing end, so if the child dies without telling, this
    // returns 0 instead of waiting forever. When fork failed, child is -1 and nothing is read.
    const bool told = child > 0 && ::read(pipe[0], figures, sizeof figures) == sizeof figures;
    ::close(pipe[0]);
    TChildPeak peak;
    if (told)
        peak = {.Rise = figures[0], .Told = figures[1]};
    int status = 0;
    if (child < 0)
        peak.Failure = "no child could be started";
    else if (waitpid(child, &status, 0) != child)
        peak.Failure = "the child could not be waited for";
    else
        peak.Failure = ChildFailure(status);
    // Only where the exit status gave no reason: a child killed before it could tell is reported
    // by its signal instead.
    if (peak.Failure.isEmpty() && !told)
        peak.Failure = "the child told nothing";
    return peak;
}

void PeakOfChild(benchmark::State& state, void (*work)())
{
    for (auto _ : state) {
        // The work returns nothing, while RunInChild expects a number to send along; the 0.0 fills
        // that place and is not used here.
        const TChildPeak peak = RunInChild([work] {
            work();
            return 0.0;
        });
        if (!peak.Failure.isEmpty())
            state.SkipWithError(qUtf8Printable(peak.Failure));
        // The framework takes seconds and the table shows milliseconds, so a rise of 200 MB
        // becomes 0.2 and is shown as 200.
        state.SetIterationTime(peak.Rise / 1000);
    }
}

const QString& PhotoFile()
{
    static const QString name = [] {
        TBitmap32 shapes(150, 100);
        // Random opaque colours in 150 x 100 pixels; enlarged 40 times with a smooth filter, each
        // pixel becomes a soft blot.
        std::generate_n(shapes.Bits(), 150 * 100, [] { return clBlack32 | Random(1 << 24); });
        TBitmap32 photo = shapes.Scaled(6000, 4000, sfMitchell);
        // The grain is grey: one random number goes into the low three bits of all three colours,
        // as 5 gives 0x050505. A colour changes by at most 7, and alpha stays untouched.
        for (TColor32& pixel : std::span(photo.Bits(), 6000 * 4000))
            pixel ^= Random(8) * 0x010101;
        TFileStream file(QDir::home().filePath("photo.jpg"), fmReplace);
        EncodeJPEG(file, photo.Image(), {.Quality = 90});
        file.Commit();
        return QDir::home().filePath("photo.jpg");
    }();
    return name;
}

}  // namespace Lumora::Benchmarks
