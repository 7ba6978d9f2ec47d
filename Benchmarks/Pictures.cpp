#include "Benchmarks/Figure.h"
#include "Chore/Document/SlideShow.h"
#include "Host/Editor/ThumbnailMaker.h"
#include "Media/Thumbnail.h"
#include "Media/ThumbnailInterface.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Random.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include <jpeglib.h>

namespace Lumora::Benchmarks {

namespace {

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

const bool added = AddFigures({
    {"24 MP JPEG file to TBitmap32", LoadPicture, 1.4, "libjpeg-turbo into one row", DecodeIntoOneRow<1>},
    {"24 MP JPEG file to a stored thumbnail", MakeThumbnail, 1.2, "libjpeg-turbo at 1/8", DecodeIntoOneRow<8>},
    {"thumbnails of 100 photos, all workers", MakeThumbnails<0>, 0.25, "the same with one worker", MakeThumbnails<1>},
});

}  // namespace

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
