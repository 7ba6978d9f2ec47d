#pragma once

#include "Platform/Graphics/Color.h"

#include <cstddef>

namespace Lumora {

/// How a drawn pixel F meets the pixel B that is already there.
enum TDrawMode : Byte {
    /// F replaces B, alpha included.
    dmOpaque,
    /// F over B, by F's alpha and the master alpha.
    dmBlend,
    /// The bitmap's OnPixelCombine decides; far slower than the others.
    dmCustom,
    // Channel by channel. These keep F's alpha and ignore the master alpha.
    dmAdd,
    dmSub,  ///< F - B
    dmModulate,
    dmMin,
    dmMax
};

/// a x b / 255, rounded.
constexpr int MultiplyAlpha(int a, int b)
{
    return (a * b + 127) / 255;
}

/// Source-over with straight alpha on both sides.
constexpr TColor32 BlendPixel(TColor32 front, TColor32 back, int masterAlpha = 255)
{
    const int alpha = MultiplyAlpha(AlphaComponent(front), masterAlpha);
    if (alpha == 0)
        return back;
    if (alpha == 255 || AlphaComponent(back) == 0)
        return SetAlpha(front, alpha);

    const int frontWeight = alpha * 255;
    const int backWeight = (255 - alpha) * AlphaComponent(back);
    const int total = frontWeight + backWeight;
    const auto mix = [&](int f, int b) { return Byte((f * frontWeight + b * backWeight + total / 2) / total); };
    return Color32(mix(RedComponent(front), RedComponent(back)), mix(GreenComponent(front), GreenComponent(back)),
                   mix(BlueComponent(front), BlueComponent(back)), Byte((total + 127) / 255));
}

/// One pixel in any mode but dmCustom. This is the definition that the kernels are tested against.
constexpr TColor32 CombinePixel(TDrawMode mode, TColor32 front, TColor32 back, int masterAlpha = 255)
{
    if (mode == dmBlend)
        return BlendPixel(front, back, masterAlpha);
    const auto mix = [mode](int f, int b) -> Byte {
        switch (mode) {
        case dmAdd: return std::min(f + b, 255);
        case dmSub: return std::max(f - b, 0);
        case dmModulate: return f * b >> 8;
        case dmMin: return std::min(f, b);
        case dmMax: return std::max(f, b);
        default: return f;
        }
    };
    return Color32(mix(RedComponent(front), RedComponent(back)), mix(GreenComponent(front), GreenComponent(back)),
                   mix(BlueComponent(front), BlueComponent(back)), AlphaComponent(front));
}

/// Two blocks of pixels of one size that do not overlap. Strides count pixels; 0 repeats a row.
struct TPixelTransfer {
    const TColor32* Source;
    std::ptrdiff_t SourceStride;
    TColor32* Dest;
    std::ptrdiff_t DestStride;
    int Width;
    int Height;
};

/// CombinePixel for a whole block, with the widest vectors that the processor has.
void CombinePixels(TDrawMode mode, const TPixelTransfer& block, int masterAlpha = 255);

}  // namespace Lumora
