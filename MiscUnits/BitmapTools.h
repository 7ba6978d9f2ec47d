#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <memory>
#include <optional>

namespace Lumora {

class TIcon;
class TPicture;

struct THSV {
    /// Degrees.
    int Hue = 0;
    Byte Saturation = 0;
    Byte Value = 0;
};

/// A pixel of a 24-bit row.
struct TRGBTriple {
    Byte Blue = 0;
    Byte Green = 0;
    Byte Red = 0;
};

/// Five bits each of blue, green and red, from the lowest bit up.
using T16BPPColor = Word;

/// How far a long operation on a bitmap has come. Each sets Max, and begins and ends at position 0.
class TBitmapProgress : public TObject {
    LUMORA_CLASS(TBitmapProgress, TObject)
public:
    int Max = 100;
    int Position = 0;
    TNotifyEvent OnProgress;

    void SetProgress(int value);
};

}  // namespace Lumora

/// Conversions, geometry and colours. The colour corrections and filters are in BitmapFilters.h.
namespace Lumora::BitmapTools {

/// For the host to attach its handler to; exists while the library is started.
extern std::unique_ptr<TBitmapProgress> BitmapProgress;

/// @name Reporting to it
/// @{
void BeginProgress(int max);
void ReportProgress(int position);
/// Runs step(0) .. step(count - 1) as one operation; each returns the position that it has reached.
void WithProgress(int max, int count, const std::function<int(int)>& step);
/// @}

/// @name A graphic as a bitmap; nothing without a graphic
/// One that is neither a bitmap nor a JPEG is drawn onto white in 24 bits.
/// @{
std::optional<TBitmap> GraphicToBMP(const TGraphic* graphic);
std::optional<TBitmap> PicToBMP(const TPicture& picture);
std::unique_ptr<TBitmap> GraphicToBMPClass(const TGraphic* graphic, const TClass* bitmapClass);
std::unique_ptr<TBitmap> PicToBMPClass(const TPicture& picture, const TClass* bitmapClass);
/// @}

/// None of our formats is.
bool IsVector(const TGraphic* graphic);
bool IsTransparent(const TGraphic* graphic);
/// Asserts 24 bits.
int CountColors(const TBitmap& bitmap);
/// The bounds of the pixels of any other colour, with Right and Bottom inclusive; all zeros when there are none.
TRect GetExactRec32BPP(const TBitmap& bitmap, TColor color);
/// 0 for pfCustom.
int GetBitsPerPixel(const TBitmap& bitmap);
/// pfCustom for a depth that has no format.
TPixelFormat CalcPixelFormat(int bits);
/// The start of a 24-bit bitmap's pixels; returns their length in bytes.
int FirstBitmapByte(TBitmap& bitmap, Byte*& first);
TBitmap Create32BitBitmap(int width, int height);

/// @name Geometry
/// @{
/// Clockwise by degrees about (x, y), into a 24-bit bitmap of the same size whose uncovered parts have the colour.
TBitmap RotateBitmapFree(const TBitmap& bitmap, Extended angle, int x, int y, TColor color);
TBitmap Rotate90DegreesCounterClockwise(const TBitmap& bitmap);
TBitmap Rotate270DegreesCounterClockwise(const TBitmap& bitmap);
void HorzMirrorBitmap(TBitmap& bitmap);
void VertMirrorBitmap(TBitmap& bitmap);
void MirrorBitmap(TBitmap& bitmap, bool horizontal, bool vertical);
/// Never makes the bitmap larger.
void CropBitmap(TBitmap& bitmap, const TRect& rect);
void InvertBitmap(TBitmap& bitmap, const TRect& rect);
void CorrectRect(TRect& rect);
/// @}

/// @name Colours
/// @{
TColor TRGBTripleToTColor(TRGBTriple triple);
/// These three give a pixel of a 32-bit row, with 0 as its fourth byte.
Cardinal ScanLineRGB32Bit(Byte red, Byte green, Byte blue);
Cardinal TColor2ScanLineRGB32Bit(TColor color);
Cardinal Convert16To32RGB(T16BPPColor color);
/// These two keep the top byte and do not look up theme colours.
TColor Darken(TColor color, Byte amount);
/// Above 100 it brightens.
TColor DarkenPercent(TColor color, int percent);
TColor InvertColor(TColor color);
/// A colour that stands out against this one.
TColor MakeVisibleColor(TColor color);
TColor HSVToRGB(const THSV& hsv);
/// @}

/// The top left cell has colorB.
void DrawChecker(QPainter& canvas, const TRect& rect, int cellWidth, int cellHeight, TColor colorA, TColor colorB);
/// A copy with all but its transparent colour greyed; nothing when that fails.
std::optional<TBitmap> DisableBitmap(const TBitmap& bitmap);
/// Appends the disabled copy on the right.
bool CreateSecondGlyph(TBitmap& bitmap);

/// @name Raw pixel memory, which need not be aligned
/// @{
void FillLong(void* dest, int count, int value);
void MoveLong(const void* source, void* dest, int count);
void Fill24BitRGB(void* dest, int count, Byte first, Byte second, Byte third);
/// @}

/// @name Icon files among the resources (see Resources.h)
/// A null icon does nothing; a missing resource throws EInvalidGraphic.
/// @{
void LoadIconFromResource(const QString& name, TIcon* icon);
void LoadIconFromResourceID(int id, TIcon* icon);
/// @}

void StartUp();
void ShutDown();

}  // namespace Lumora::BitmapTools
