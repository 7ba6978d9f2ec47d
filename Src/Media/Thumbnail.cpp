#include "Media/Thumbnail.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Media/ExtJPEGImage.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QFileInfo>

namespace Lumora {

namespace {

constexpr int ThumbnailQuality = 80;
/// The wanted size comes from the document, and even the smallest picture is enlarged to it.
constexpr int MaxThumbnailExtent = 4096;

/// Picking pixels down to twice the size first costs little quality and saves nearly all of the filter's work.
constexpr int CoarseFactor = 2;

TBitmap32 ScaledQuickly(const TBitmap32& source, int width, int height)
{
    const int coarseWidth = int(std::min<Int64>(source.Width(), CoarseFactor * Int64(width)));
    const int coarseHeight = int(std::min<Int64>(source.Height(), CoarseFactor * Int64(height)));
    return source.Scaled(coarseWidth, coarseHeight, sfNearest).Scaled(width, height, sfLanczos);
}

/// The thumbnail's size in pixels for a picture of that size.
QSize FittedSize(QSize picture, int width, int height)
{
    const TRect area{0, 0, std::min(width, MaxThumbnailExtent), std::min(height, MaxThumbnailExtent)};
    const TRect fitted = RectTools::ProportionalScale({0, 0, picture.width(), picture.height()}, area, false);
    // A narrow strip keeps one row or column.
    return QSize(fitted.Width(), fitted.Height()).expandedTo({1, 1});
}

}  // namespace

TThumbnailProperties::TThumbnailProperties()
{
    auto jpeg = std::make_unique<TPicFormatSaveJPEGPlugin>();
    jpeg->Quality = ThumbnailQuality;
    SavePlugin = std::move(jpeg);
}

bool TThumbnailProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteInteger(Width);
               stream.WriteInteger(Height);
               return stream.WriteSubChunk([&] {
                   stream.WriteString(SavePlugin->ClassName());
                   return SavePlugin->SaveOptions(stream);
               });
           });
}

bool TThumbnailProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               Width = stream.ReadInteger();
               Height = stream.ReadInteger();
               const int size = stream.BeginReadSubChunk();
               const Int64 end = stream.GetStreamPosition() + size;
               const bool read = Succeeds([&] {
                   stream.ReadString();
                   // Another plug-in's record may be shorter than ours, and that is no damage: the options are read
                   // on their own, where a short record can neither reach past them nor count against the stream.
                   TMemoryStream options(stream.Stream().ReadBytes(end - stream.GetStreamPosition()));
                   TQBFStream record(options, ssSimpleStreamReadOnly);
                   record.Header = stream.Header;
                   SavePlugin->LoadOptions(record, size);
               });
               stream.SkipSubChunk();
               return read;
           });
}

QString TThumbnailProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TThumbnailPropertyEditorFrame";
}

bool TThumbnailHelper::IsUpToDate(const QString& fileName, int a, int b) const
{
    return ThumbnailAvailable() && CheckSum != 0
           && (fileName.startsWith(u'?') || CalcCheckSum(fileName, a, b) == CheckSum);
}

int TThumbnailHelper::CalcCheckSum(const QString& fileName, int a, int b)
{
    if (!FileExists(fileName))
        return -1;
    return int(Cardinal(Int64(FileAge(fileName)) + QFileInfo(fileName).size() + a + b - 1));
}

std::optional<TBitmap> TPictureThumbnailHelper::GetBitmap() const
{
    TMemoryStream encoded(ThumbnailStream);
    if (TExtJPEGImage image; ThumbnailAvailable() && Succeeds([&] { image.LoadFromStream(encoded); }))
        return image.ToBitmap();
    return std::nullopt;
}

void TPictureThumbnailHelper::Assign(const TThumbnailHelper& source)
{
    Inherited::Assign(source);
    const auto* picture = dynamic_cast<const TPictureThumbnailHelper*>(&source);
    ThumbnailStream = picture ? picture->ThumbnailStream : QByteArray();
}

bool TPictureThumbnailHelper::LoadFromStream(TQBFStreamWinTypes& stream)
{
    FreeThumbnailStream();
    return Succeeds([&] {
        CheckSum = stream.ReadInteger();
        ThumbnailStream = stream.ReadBlock();
    });
}

bool TPictureThumbnailHelper::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(CheckSum);
        stream.WriteBlock(ThumbnailStream);
    });
}

bool TPictureThumbnailHelper::SetBitmap(TBitmap bitmap, TPicFormatSavePlugin& plugin)
{
    FreeThumbnailStream();
    TMemoryStream encoded;
    if (!Succeeds([&] { return plugin.SaveBitmapToStream(encoded, bitmap); }))
        return false;
    ThumbnailStream = encoded.Data();
    return true;
}

bool TPictureThumbnailHelper::SetBitmap(const TBitmap& bitmap, TPicFormatSavePlugin& plugin, int width, int height)
{
    FreeThumbnailStream();
    return !bitmap.Empty() && width > 0 && height > 0 && Succeeds([&] {
        // A picture decoded smaller keeps the proportions of the one in its file.
        const QSize size = FittedSize(bitmap.FullSize(), width, height);
        return SetBitmap(TBitmap(ScaledQuickly(bitmap.ToBitmap32(), size.width(), size.height())), plugin);
    });
}

void TPictureThumbnailHelper::FreeThumbnailStream()
{
    if (ThumbnailAvailable())
        CheckSum = 0;
    ThumbnailStream.clear();
}

bool Thumbnail::FastPictureThumbnail(const QString& fileName, std::optional<TBitmap>& bitmap, int width, int height)
{
    if (!ExtJPEGImage::IsJPEGFileName(fileName))
        return false;
    bitmap.reset();
    if (TExtJPEGImage image; Succeeds([&] { image.LoadThumbnailFromFile(fileName, width, height); }))
        bitmap = image.ToBitmap();
    return true;
}

TNeededSize Thumbnail::NeededSize(int width, int height)
{
    // A reduced picture of the coarse size is what the full one is first brought down to.
    return [=](QSize picture) { return FittedSize(picture, width, height) * CoarseFactor; };
}

}  // namespace Lumora
