/*
 * Builds copying, drawing and file access on what each picture class supplies: Assign, ToBitmap
 * and the stream methods. Draw is StretchDraw at the picture's own size.
 */
#include "Platform/Graphics/Graphic.h"

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Runtime/FileStream.h"

#include <QPainter>

namespace Lumora {

std::unique_ptr<TGraphic> TGraphic::Clone() const
{
    auto copy = ClassType()->Create<TGraphic>();
    copy->Assign(*this);
    return copy;
}

TBitmap32 TGraphic::ToBitmap32() const
{
    return ToBitmap().Masked(clNone);
}

void TGraphic::Draw(QPainter& painter, int x, int y) const
{
    StretchDraw(painter, BoundsRect().Moved(x, y));
}

void TGraphic::StretchDraw(QPainter& painter, const TRect& rect) const
{
    if (Empty() || rect.IsEmpty())
        return;
    const TBitmap bitmap = ToBitmap();
    // The transparent colour counts only while the bitmap's flag is set; otherwise clNone is
    // passed, as in ToBitmap32.
    painter.drawImage(ToQRect(rect), bitmap.Masked(bitmap.Transparent ? bitmap.TransparentColor() : clNone).Image());
}

void TGraphic::LoadReducedFromStream(TStream& stream, const TNeededSize&)
{
    // The full picture is the fallback for a format that cannot decode at a smaller size.
    LoadFromStream(stream);
}

void TGraphic::LoadFromFile(const QString& fileName, const TNeededSize& neededSize)
{
    TFileStream file(fileName, fmOpenRead);
    if (neededSize)
        LoadReducedFromStream(file, neededSize);
    else
        LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& fileName) const
{
    TFileStream file(fileName, fmReplace);
    SaveToStream(file);
    // Reached only if SaveToStream did not throw.
    file.Commit();
}

}  // namespace Lumora
