/*
 * Holds two integer encodings of colour and the arithmetic that packs, unpacks and converts them.
 * Red and blue sit at opposite ends in the two, so a value has to pass through Color32 or
 * WinColor, not a cast. Conversions that may need the desktop's theme are only declared here; the
 * constexpr functions work on the bits alone.
 */
#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QColor>

namespace Lumora {

/// 0x00BBGGRR. A negative value names a colour of the desktop's theme by its low byte, and is stored as it is.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// Positive, so no theme colour, and with bits above the lower 24, so that it equals no result of
// RGB.
inline constexpr TColor clNone = 0x1FFFFFFF;

// An index is or'ed into the low byte: clWindow is 0xFF000005, which is negative as a TColor.
inline constexpr TColor clSystemColor = TColor(0xFF000000);
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

constexpr TColor RGB(Byte red, Byte green, Byte blue)
{
    // RGB(255, 128, 0) gives 0x0080FF.
    return red | green << 8 | blue << 16;
}

/// The plain 0x00BBGGRR value, with a theme colour looked up.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor ToColor(const QColor& color);

/// 0xAARRGGBB with straight alpha, the same as QRgb.
using TColor32 = std::uint32_t;

inline constexpr TColor32 clBlack32 = 0xFF000000;
inline constexpr TColor32 clWhite32 = 0xFFFFFFFF;
inline constexpr TColor32 clRed32 = 0xFFFF0000;
inline constexpr TColor32 clLime32 = 0xFF00FF00;
inline constexpr TColor32 clBlue32 = 0xFF0000FF;

constexpr TColor32 Color32(Byte red, Byte green, Byte blue, Byte alpha = 255)
{
    // Alpha is widened to unsigned first, since a Byte would be promoted to int and 255 << 24 does
    // not fit there.
    return TColor32(alpha) << 24 | red << 16 | green << 8 | blue;
}

/// Opaque.
TColor32 Color32(TColor color);

constexpr int AlphaComponent(TColor32 color)
{
    return int(color >> 24);
}

constexpr int RedComponent(TColor32 color)
{
    return int(color >> 16 & 0xFF);
}

constexpr int GreenComponent(TColor32 color)
{
    return int(color >> 8 & 0xFF);
}

constexpr int BlueComponent(TColor32 color)
{
    return int(color & 0xFF);
}

constexpr TColor WinColor(TColor32 color)
{
    // Alpha is dropped, not blended: 0x80FF0000 gives 0x0000FF, full red.
    return RGB(RedComponent(color), GreenComponent(color), BlueComponent(color));
}

/// The colour with another alpha, limited to 0 .. 255.
constexpr TColor32 SetAlpha(TColor32 color, int alpha)
{
    // The limit comes before the shift, so 300 gives 255 and does not wrap round to 44.
    return (color & 0xFFFFFF) | TColor32(std::clamp(alpha, 0, 255)) << 24;
}

/// How bright the colour looks, 0 .. 255.
constexpr int Intensity(TColor32 color)
{
    // The weights add up to 256, so white gives exactly 255 after the shift; pure red gives 76.
    // Alpha has no say.
    return (RedComponent(color) * 77 + GreenComponent(color) * 150 + BlueComponent(color) * 29) >> 8;
}

}  // namespace Lumora
