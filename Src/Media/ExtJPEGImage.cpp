/*
 * Loads JPEG data into a bitmap, at a reduced scale where fewer pixels will do, and registers the
 * class for its file extensions. The reduced loaders pass Decode a function that picks the factor,
 * because the full size is known only once decoding has begun.
 */
#include "Media/ExtJPEGImage.h"

#include "Platform/Codecs/JPEGCodec.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Resources.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <array>

namespace Lumora {

namespace {

constexpr std::array Extensions{"jpeg", "jpg", "jfif", "jpe"};
constexpr std::array ScaleFactors{1, 2, 4, 8};

int NearestFactor(QSize size, Int64 wantedPixels)
{
    // Without this, the smallest picture would count as nearest to 0 and the factor would be 8.
    if (wantedPixels == 0)
        return 1;
    // For 800x600 and 60000 wanted pixels, factor 2 gives 120000 and factor 4 gives 30000, so 4
    // wins. On a tie the smaller factor, which comes first, is taken. Int64 keeps the products
    // from overflowing.
    return std::ranges::min(ScaleFactors, {}, [&](int factor) {
        return std::abs(Int64(size.width() / factor) * (size.height() / factor) - wantedPixels);
    });
}

int LargestSufficientFactor(QSize size, QSize needed)
{
    int largest = 1;
    // For 1600x1200 with 500x300 needed, factor 2 leaves 800x600, but 4 leaves a width of only
    // 400, so the result is 2. A picture smaller than needed stays at 1.
    for (const int factor : ScaleFactors) {
        if (size.width() / factor >= needed.width() && size.height() / factor >= needed.height())
            largest = factor;
    }
    return largest;
}

/// Decodes at the factor chosen for the picture's full size, which the bitmap keeps when the factor shrinks it.
void Decode(TBitmap& bitmap, TStream& stream, const TJPEGScaleChoice& chooseFactor)
{
    QSize fullSize;
    // The callback fills fullSize during decoding, so it may be used only after this call.
    QImage image = DecodeJPEG(stream, [&](QSize size) {
        fullSize = size;
        return chooseFactor(size);
    });
    bitmap.SetReducedImage(std::move(image), fullSize);
}

}  // namespace

void TExtJPEGImage::LoadFromStream(TStream& stream)
{
    SetImage(DecodeJPEG(stream));
}

void TExtJPEGImage::LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize)
{
    Decode(*this, stream, [&](QSize size) { return neededSize ? LargestSufficientFactor(size, neededSize(size)) : 1; });
}

void TExtJPEGImage::LoadThumbnailFromStream(TStream& stream, int width, int height)
{
    Decode(*this, stream, [&](QSize size) { return NearestFactor(size, Int64(width) * height); });
}

void TExtJPEGImage::LoadThumbnailFromFile(const QString& fileName, int width, int height)
{
    TFileStream file(fileName, fmOpenRead);
    LoadThumbnailFromStream(file, width, height);
}

void TExtJPEGImage::LoadFromResourceName(const QString& name)
{
    TMemoryStream resource(LoadResource(name));
    LoadFromStream(resource);
}

bool ExtJPEGImage::IsJPEGFileName(const QString& fileName)
{
    const QString extension = ExtractFileExt(fileName).mid(1);
    return std::ranges::any_of(Extensions, [&](const QString& known) { return SameText(extension, known); });
}

void ExtJPEGImage::StartUp()
{
    for (const char* extension : Extensions)
        TPicture::RegisterFileFormat(extension, "JPEG-Bilder", TExtJPEGImage::Class());
}

void ExtJPEGImage::ShutDown()
{
    TPicture::UnregisterGraphicClass(TExtJPEGImage::Class());
}

}  // namespace Lumora
