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

#include <atomic>
#include <cstdio>
#include <thread>

#include <jpeglib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Lumora::Benchmarks {

namespace {

constexpr int LargePNGCount = 24;

template <int Factor>
void DecodeIntoOneRow(benchmark::State& state)
{
    const QByteArray file = ReadFileBytes(PhotoFile());
    std::vector<JSAMPLE> row(6000 * sizeof(TColor32));
    for (auto _ : state) {
        jpeg_error_mgr errors;
        jpeg_decompress_struct info{.err = jpeg_std_error(&errors)};
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
        jpeg_read_header(&info, TRUE);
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
        TThumbnailMaker maker(Workers == 0 ? TThumbnailMaker::DefaultWorkers() : Workers);
        for (TSlideShowObject* object : show.Objects)
            maker.Request(*object);
        while (!maker.Idle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!dynamic_cast<IThumbnail&>(*show.Objects.GetItem(99)).ThumbnailCreated())
            state.SkipWithError("no thumbnail");
    }
    state.SetLabel(Format("%d workers", TThumbnailMaker::DefaultWorkers()).toStdString());
}

/// The editor's thumbnails of large PNGs, each shrunk while it is read.
void ThumbnailsOfLargePNGs()
{
    TSlideShow show;
    for (const QString& name : LargePNGs())
        show.Objects.AddNew<TPicSlideShowObject>().SetFilename(name);
    TThumbnailMaker maker;
    for (TSlideShowObject* object : show.Objects)
        maker.Request(*object);
    while (!maker.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// The same pictures decoded and made thumbnails of by as many threads at once, none waiting for another.
void ThumbnailsOfLargePNGsAllAtOnce()
{
    const QStringList names = LargePNGs();
    const TThumbnailProperties settings;
    std::atomic<int> next = 0;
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

const bool added = AddFigures({
    {"24 MP JPEG file to TBitmap32", LoadPicture, 1.4, "libjpeg-turbo into one row", DecodeIntoOneRow<1>},
    {"24 MP JPEG file to a stored thumbnail", MakeThumbnail, 1.2, "libjpeg-turbo at 1/8", DecodeIntoOneRow<8>},
    {"thumbnails of 100 photos, all workers", MakeThumbnails<0>, 0.25, "the same with one worker", MakeThumbnails<1>},
    // A thumbnail's PNG is shrunk while it is read: it holds no full-size pixels and waits for no other.
    {"peak MB of the thumbnails of 24 PNGs of 24 MP", PeakOfThumbnailsOfLargePNGs, 0.1, "the same decoded all at once",
     PeakOfThumbnailsOfLargePNGsAllAtOnce, true},
    {"thumbnails of 24 PNGs of 24 MP", TimeOfThumbnailsOfLargePNGs, 1.2, "the same decoded all at once",
     TimeOfThumbnailsOfLargePNGsAllAtOnce},
});

}  // namespace

const QDir& LargePNGFolder()
{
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

namespace {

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

}  // namespace

void PeakOfChild(benchmark::State& state, void (*work)())
{
    LargePNGFolder();
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0)
            state.SkipWithError("no pipe");
        // A child has only the thread that forks it: the picture workers that earlier rows started would never run
        // what it hands them. They start anew on first use, in the child as here.
        PicturePreparation::ShutDown();
        const pid_t child = fork();
        if (child == 0) {
            const Int64 start = StatusKilobytes("VmRSS:");
            work();
            const Int64 rise = StatusKilobytes("VmHWM:") - start;
            std::ignore = ::write(pipe[1], &rise, sizeof rise);
            _exit(0);
        }
        ::close(pipe[1]);
        Int64 rise = -1;
        const bool told = ::read(pipe[0], &rise, sizeof rise) == sizeof rise;
        ::close(pipe[0]);
        waitpid(child, nullptr, 0);
        if (!told)
            state.SkipWithError("the child told nothing");
        state.SetIterationTime(double(rise) / 1024 / 1000);
    }
}

const QString& PhotoFile()
{
    static const QString name = [] {
        TBitmap32 shapes(150, 100);
        std::generate_n(shapes.Bits(), 150 * 100, [] { return clBlack32 | Random(1 << 24); });
        TBitmap32 photo = shapes.Scaled(6000, 4000, sfMitchell);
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
