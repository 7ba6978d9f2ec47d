/*
 * Works on 32-bit bitmaps: merges colours and alpha, converts between picture types, fills image
 * lists, makes disabled images, blurs, scales and rotates, and draws bevels along fixed-point
 * polygons. MergePixels carries the grey and alpha helpers, on which the disabled images and the
 * blur's shadow build. Much is steered by properties set on a bitmap, such as DrawMode,
 * MasterAlpha and StretchFilter, which have to be in place before that bitmap is drawn.
 * ApplyTransform hands an angle of 0 to ApplyScale and builds a matrix for the others.
 */
#include "MiscUnits/GR32_Tools.h"

#include "MiscUnits/RectTools.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Graphics/Lines.h"
#include "Platform/Graphics/Polygon.h"
#include "Platform/Widgets/ImageList.h"

#include <QtMath>

namespace Lumora::GR32_Tools {

namespace {

constexpr TColor32 TransparentWhite = SetAlpha(clWhite32, 0);

Int64 PixelCount(const TBitmap32& bitmap)
{
    // Widened before the multiplication, since 50000 by 50000 pixels exceed an int.
    return Int64(bitmap.Width()) * bitmap.Height();
}

/// Replaces each pixel of the destination by what merge makes of the source's pixel and it.
template <typename Merge>
void MergePixels(const TBitmap32& source, TBitmap32& dest, Merge merge)
{
    // Only the counts are compared. Pixels are paired by their place in memory, so both bitmaps
    // need the same width for the rows to line up. Source and destination may be one bitmap,
    // because each pixel is read before it is written.
    Assert(PixelCount(dest) >= PixelCount(source), "The destination bitmap is smaller than the source");
    TColor32* to = dest.Bits();
    std::transform(source.ConstBits(), source.ConstBits() + PixelCount(source), to, to, merge);
}

void TurnGray(TBitmap32& bitmap)
{
    MergePixels(bitmap, bitmap, [](TColor32 color, TColor32) {
        const Byte gray = Intensity(color);
        return Color32(gray, gray, gray, AlphaComponent(color));
    });
}

TAppliedTransform ApplyScale(const TBitmap32& source, TBitmap32& dest, TRect box, bool proportional)
{
    if (proportional)
        box = RectTools::ProportionalScale(source.BoundsRect(), box, false);
    dest.SetSize(box.Width(), box.Height());
    dest.Draw(box, source);

    TAppliedTransform result{{.SrcRect = ToQRect(source.BoundsRect())}, double(dest.Width()), double(dest.Height())};
    // The factors come from the size the destination really got, so they include the change that
    // proportional made to the box.
    result.Transformation.Scale(double(Quotient(dest.Width(), source.Width())),
                                double(Quotient(dest.Height(), source.Height())));
    return result;
}

}  // namespace

bool IsTransparent(TColor32 color)
{
    return AlphaComponent(color) < 255;
}

bool IsOpaque(TColor32 color)
{
    return AlphaComponent(color) == 0;
}

TColor32 Color32Blend(TColor32 first, TColor32 second, int weight)
{
    // Weight 0 gives first and 255 gives second; 100 and 200 at weight 51 give (20400 + 10200) /
    // 255 = 120. The alpha is not mixed but stays that of first.
    const auto mix = [&](int (*component)(TColor32)) {
        return Byte((component(first) * (255 - Int64(weight)) + component(second) * Int64(weight)) / 255);
    };
    return Color32(mix(RedComponent), mix(GreenComponent), mix(BlueComponent), AlphaComponent(first));
}

TColor32 ColorAddLeaveAlpha(TColor32 front, TColor32 back)
{
    return CombinePixel(dmAdd, front, back);
}

TColor32 ColorSubLeaveAlpha(TColor32 front, TColor32 back)
{
    return CombinePixel(dmSub, front, back);
}

TColor32 ColorModulateLeaveAlpha(TColor32 front, TColor32 back)
{
    return CombinePixel(dmModulate, front, back);
}

TColor32 ColorMaxLeaveAlpha(TColor32 front, TColor32 back)
{
    return CombinePixel(dmMax, front, back);
}

TColor32 ColorMinLeaveAlpha(TColor32 front, TColor32 back)
{
    return CombinePixel(dmMin, front, back);
}

TBitmap Bitmap32ToBitmap(const TBitmap32& bitmap)
{
    // Without pixels there is no image to convert, so just the size is carried over.
    if (bitmap.Empty())
        return {bitmap.Width(), bitmap.Height(), pf32bit};
    // Format_RGB32 has no alpha, so transparency ends here. To keep its look, draw onto a
    // background first, as AddBitmap32ToImageList does.
    return TBitmap(bitmap.Image().convertToFormat(QImage::Format_RGB32));
}

TBitmap32 PicToBitmap32(const TPicture& picture)
{
    // A picture without a graphic gives an empty bitmap.
    return picture.Graphic() ? GraphicToBitmap32(*picture.Graphic()) : TBitmap32();
}

TBitmap32 GraphicToBitmap32(const TGraphic& graphic)
{
    return graphic.ToBitmap32();
}

void AssignBitmapSetAlpha(const TBitmap& bitmap, TBitmap32& dest)
{
    dest = bitmap.Masked(bitmap.Transparent ? bitmap.TransparentColor() : clNone);
}

void AssignAlphaChannel(const TBitmap32& source, TBitmap32& dest)
{
    MergePixels(source, dest, [](TColor32 from, TColor32 to) { return SetAlpha(to, AlphaComponent(from)); });
}

void AlphaToInvertGrayscale(TBitmap32& dest, const TBitmap32& source)
{
    // The source's colours play no part: alpha 255 becomes black, 0 white and 200 the grey 55,
    // each with its alpha kept. The old pixels of dest are ignored, but it must already have its
    // size.
    MergePixels(source, dest, [](TColor32 from, TColor32) {
        const Byte alpha = AlphaComponent(from);
        const Byte gray = 255 - alpha;
        return Color32(gray, gray, gray, alpha);
    });
}

TCanvas GetCanvas(TBitmap32& bitmap)
{
    return TCanvas(bitmap);
}

TRect GetBitmapClipRect(const TBitmap32& bitmap)
{
    return bitmap.ClipRect();
}

int AddBitmap32ToImageList(TBitmap32* bitmap, TImageList& imageList, bool fit, TColor transparentColor)
{
    if (!bitmap)
        return -1;
    // Both settings stay on the caller's bitmap after the call.
    bitmap->DrawMode = dmBlend;
    bitmap->StretchFilter = sfMitchell;
    // The ground has the same colour that AddMasked gets as its mask, so what the bitmap leaves
    // uncovered becomes transparent. Half-transparent pixels mix with this colour and no longer
    // equal it.
    TBitmap32 entry(imageList.Width(), imageList.Height(), Color32(transparentColor));
    // Without fit, or at equal size, the bitmap is centred unscaled. A larger one starts at a
    // negative offset and loses its edges: 32 pixels in a width of 16 start at -8.
    if (fit && bitmap->BoundsRect() != entry.BoundsRect())
        entry.Draw(RectTools::ProportionalScale(bitmap->BoundsRect(), entry.BoundsRect(), true), *bitmap);
    else
        entry.Draw((entry.Width() - bitmap->Width()) / 2, (entry.Height() - bitmap->Height()) / 2, *bitmap);
    return imageList.AddMasked(Bitmap32ToBitmap(entry), transparentColor);
}

std::optional<TBitmap32> CreateDisabledBitmap(const TImageList& imageList, int index, TColor32 color)
{
    constexpr int VeilAlpha = 140;
    const TBitmap32 entry = imageList.Image(index);
    if (entry.Empty())
        return std::nullopt;

    TBitmap32 pale = entry;
    TurnGray(pale);
    // The alpha is set aside so that the veil covers all pixels evenly; AssignAlphaChannel then
    // brings the entry's own outline back. Swapping these steps would lose the outline or veil the
    // empty parts.
    pale.ResetAlpha();
    pale.FillRectTS(pale.BoundsRect(), SetAlpha(color, VeilAlpha));
    AssignAlphaChannel(entry, pale);
    // The ground is the same colour as the veil, so the grey image seems to fade into it.
    TBitmap32 result(entry.Width(), entry.Height(), color);
    result.Draw(0, 0, pale);
    return result;
}

std::optional<TBitmap32> CreateDisabledBitmapFromBitmap(const TImageList& imageList, int index,
                                                        const TBitmap32& background)
{
    constexpr int FadedAlpha = 75;
    TBitmap32 entry = imageList.Image(index);
    if (entry.Empty())
        return std::nullopt;

    // Works on a copy, so the caller's background stays as it was and the result has its size.
    TBitmap32 result = background;
    // The entry is drawn twice at 75 of 255, first in colour and then in grey. Where it is opaque,
    // blending leaves (180/255)², about half, of the background, and the grey on top outweighs the
    // colour.
    entry.MasterAlpha = FadedAlpha;
    result.Draw(0, 0, entry);
    TurnGray(entry);
    result.Draw(0, 0, entry);
    return result;
}

void Blur(TBitmap32& bitmap, double factor, Byte amount, bool shadow, bool nearest)
{
    Assert(factor > 0, "The blur factor must be above 0");
    // The blur comes from the detail lost in shrinking and stretching back: factor 4 turns 100 by
    // 60 into 25 by 15. The lower limit of 1 keeps a tiny bitmap from vanishing.
    TBitmap32 reduced(std::max(1, Round(bitmap.Width() / factor)), std::max(1, Round(bitmap.Height() / factor)));
    reduced.DrawMode = dmBlend;
    // Takes effect when the reduced image is drawn back: amount 0 keeps full strength, 255 leaves
    // nothing visible.
    reduced.MasterAlpha = 255 - amount;
    reduced.StretchFilter = nearest ? sfNearest : sfSpline;

    // The filter is set on a copy, so the caller's bitmap keeps its own.
    TBitmap32 sharp = bitmap;
    sharp.StretchFilter = reduced.StretchFilter;
    reduced.Draw(reduced.BoundsRect(), sharp);
    if (shadow)
        AlphaToInvertGrayscale(reduced, reduced);
    // The reduced image is blended, so without this the sharp original would show through.
    bitmap.Clear(0);
    bitmap.Draw(bitmap.BoundsRect(), reduced);
}

TAppliedTransform ApplyTransform(TBitmap32& source, TBitmap32& dest, int width, int height, bool proportional,
                                 float angle, TRotateMode mode)
{
    // Only exactly 0 takes the short way; 360 goes through the rotation below.
    if (angle == 0)
        return ApplyScale(source, dest, {0, 0, width, height}, proportional);

    const int w = source.Width() - 1;
    const int h = source.Height() - 1;
    // This changes the caller's source: its outermost pixels turn transparent, so that the turned
    // edges run out softly.
    SetBorderTransparent(source, {0, 0, w, h});

    const double radians = qDegreesToRadians(double(angle));
    // The box around the turned picture: 100 by 50 at 90 degrees needs 50 by 100.
    const double boundsWidth = std::abs(std::cos(radians) * w) + std::abs(std::sin(radians) * h);
    const double boundsHeight = std::abs(std::sin(radians) * w) + std::abs(std::cos(radians) * h);
    // rmMax measures against the unturned size, so the turned picture may exceed width and height.
    // The other modes measure against the turned box and stay within them.
    auto sx = double(Quotient(width, mode == rmMax ? source.Width() : boundsWidth));
    auto sy = double(Quotient(height, mode == rmMax ? source.Height() : boundsHeight));
    if (proportional)
        sx = sy = std::min(sx, sy);

    TAffineTransformation transformation{.SrcRect = ToQRect(source.BoundsRect())};
    // The order matters: the centre moves to the origin, the picture turns about it, the turned
    // box moves back to start at 0, and scaling comes last. Turning first would swing the picture
    // about its corner.
    transformation.Translate(-w / 2.0, -h / 2.0);
    transformation.Rotate(0, 0, angle);
    transformation.Translate(boundsWidth / 2, boundsHeight / 2);
    transformation.Scale(sx, sy);

    const TRect bounds = transformation.GetTransformedBounds();
    // rmFit keeps the requested size even if the picture fills less of it; otherwise the
    // destination follows the transformed bounds.
    if (mode == rmFit)
        dest.SetSize(width, height);
    else
        dest.SetSize(bounds.Width() - 1, bounds.Height() - 1);
    dest.Clear(TransparentWhite);
    Transform(dest, source, transformation);
    // The size returned is that of the scaled picture before turning, not that of dest.
    return {transformation, std::rint(source.Width() * sx), std::rint(source.Height() * sy)};
}

void DrawPolyBevel(TBitmap32& bitmap, TPolygon32& polygon, int depth, int angle)
{
    constexpr int LightLength = 256;
    const double radians = qDegreesToRadians(double(angle));
    // Y is negated because rows count downwards: 90 degrees gives (0, -256), light from above.
    const TPoint light{Round(std::cos(radians) * LightLength), -Round(std::sin(radians) * LightLength)};
    const auto shade = [&](TFixedPoint normal) {
        // A scalar product of normal and light, divided in stages to bring it back to a small
        // range. Its sign picks white or black, its size the strength. depth is a percentage:
        // facing 200 at depth 50 gives alpha 100.
        const Int64 facing = (normal.X * light.X / LightLength + normal.Y * light.Y / LightLength) / LightLength;
        const Int64 darkness = facing * depth / 100;
        return SetAlpha(darkness < 0 ? clWhite32 : clBlack32, Saturate(std::abs(darkness)));
    };

    // Normals are read below, so they must be built from the current points first; this is why the
    // polygon is not const.
    polygon.BuildNormals();
    for (std::size_t i = 0; i < polygon.Points.size(); ++i) {
        const TArrayOfFixedPoint& points = polygon.Points[i];
        if (points.size() <= 2)
            continue;
        // A closed outline has one more edge, from the last point back to the first, which the
        // modulo below supplies. Four points give four edges closed and three open.
        const std::size_t edges = polygon.Closed ? points.size() : points.size() - 1;
        for (std::size_t j = 0; j < edges; ++j)
            LineXS(bitmap, points[j], points[(j + 1) % points.size()], shade(polygon.Normals[i][j]));
    }
}

TFixed FixedRectWidth(const TFixedRect& rect)
{
    // Widened so that the subtraction cannot overflow; a rectangle with its sides swapped still
    // gives a positive width.
    return Saturate(std::abs(Int64(rect.Right) - rect.Left));
}

TFixed FixedRectHeight(const TFixedRect& rect)
{
    return Saturate(std::abs(Int64(rect.Bottom) - rect.Top));
}

void OffsetFixedRect(TFixedRect& rect, TFixed dx, TFixed dy)
{
    const TFixedPoint topLeft = Moved({rect.Left, rect.Top}, dx, dy);
    const TFixedPoint bottomRight = Moved({rect.Right, rect.Bottom}, dx, dy);
    rect = {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

void ScaleFixedPoint(TFixed sx, TFixed sy, TArrayOfFixedPoint& points)
{
    // Scales in place about the origin, so a shape that lies away from it moves as well.
    for (TFixedPoint& point : points)
        point = {FixedMul(point.X, sx), FixedMul(point.Y, sy)};
}

void ScaleFixedPointPoint(TFixed sx, TFixed sy, TArrayOfArrayOfFixedPoint& polygons)
{
    for (TArrayOfFixedPoint& points : polygons)
        ScaleFixedPoint(sx, sy, points);
}

}  // namespace Lumora::GR32_Tools
