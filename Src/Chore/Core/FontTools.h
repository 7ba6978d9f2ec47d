#pragma once

#include "Platform/Graphics/Canvas.h"

#include <QStringList>

namespace Lumora {

enum TTextEffect : Byte { teNone, teShadow, teBorder, teBorder3D };

/// @name How a text is set into a rectangle
/// @{
inline constexpr int DT_LEFT = 0;
inline constexpr int DT_CENTER = 0x1;
inline constexpr int DT_RIGHT = 0x2;
/// This and DT_BOTTOM need DT_SINGLELINE.
inline constexpr int DT_VCENTER = 0x4;
inline constexpr int DT_BOTTOM = 0x8;
inline constexpr int DT_WORDBREAK = 0x10;
inline constexpr int DT_SINGLELINE = 0x20;
inline constexpr int DT_EXPANDTABS = 0x40;
inline constexpr int DT_NOCLIP = 0x100;
/// Measures in place of drawing.
inline constexpr int DT_CALCRECT = 0x400;
/// "&" is a character like any other.
inline constexpr int DT_NOPREFIX = 0x800;
inline constexpr int DT_END_ELLIPSIS = 0x8000;
/// @}

}  // namespace Lumora

/// Text with simple effects, and the files of fonts. The stored form of a font is in QBFStreamWinTypes.h.
namespace Lumora::FontTools {

/// Unless height is -1, the font is scaled to lines of that many pixels. The shadow or border has color1; the lower
/// right of teBorder3D has color2. A border moves the text one pixel right and down.
void DrawTextWithEffects(TCanvas& canvas, const TFont& font, const TRect& rect, int height, const QString& text,
                         int flags, TTextEffect effect, TColor color1, TColor color2);
/// The same; with DT_CALCRECT the rectangle becomes what the text would cover.
void CustomDrawTextWithEffects(TCanvas& canvas, const TFont& font, TRect& rect, int height, const QString& text,
                               int flags, TTextEffect effect, TColor color1, TColor color2);

/// Copies what a stored font holds: colour, name, size in points and style. A null source changes nothing.
void AssignFont(TFont& dest, const TFont* source);

/// The file of the family's first face that has the style, else of its last face. Empty when the family is not
/// installed as TrueType.
QString GetFontFilename(const QString& faceName, TFontStyles style);
/// The files of the installed fonts whose names match the font's name best.
QStringList GetFontFilename(const TFont& font);
/// How well the name of an installed font matches a face name: 0 is not at all, otherwise lower is better.
int FontNameScore(const QString& installedName, const QString& faceName);

}  // namespace Lumora::FontTools
