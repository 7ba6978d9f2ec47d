/*
 * Combines blocks of pixels with Highway's vectors. CombinePixels is the way in: it copies opaque
 * and custom blocks itself and sends the other modes to the CombineBlock built for the processor
 * at hand. That picks a CombineRows for the mode, which cuts rows into vectors for CombineVector.
 * The results have to agree with CombinePixel, which also does the work on the scalar target.
 */
#include "Platform/Graphics/Blend.h"

#include <cstring>

// Highway compiles this file once for each instruction set.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for the targets, so it has to follow the file if that
// is moved.
#define HWY_TARGET_INCLUDE "Platform/Graphics/Blend.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace Lumora::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

/// Combines as many pixels as fit in a vector of D.
template <TDrawMode Mode, typename D>
HWY_INLINE void CombineVector(D d, const TColor32* source, TColor32* dest, int masterAlpha)
{
#if HWY_TARGET == HWY_SCALAR
    static_cast<void>(d);
    *dest = CombinePixel(Mode, *source, *dest, masterAlpha);
#else
    const hn::Repartition<std::uint8_t, D> bytes;
    const hn::Repartition<std::uint16_t, D> words;
    const auto front = hn::LoadU(d, source);
    const auto back = hn::LoadU(d, dest);
    const auto alphaMask = hn::Set(d, 0xFF000000);
    // Products need 16 bits, so blue and red are worked on apart from green and alpha.
    const auto even = [&](auto v) HWY_ATTR { return hn::And(hn::BitCast(words, v), hn::Set(words, 0xFF)); };
    const auto odd = [&](auto v) HWY_ATTR { return hn::ShiftRight<8>(hn::BitCast(words, v)); };
    const auto join = [&](auto low, auto high) HWY_ATTR { return hn::BitCast(d, hn::Or(low, hn::ShiftLeft<8>(high))); };

    if constexpr (Mode == dmBlend) {
        // Divides by 255 with rounding, without a division: 127 gives 255 * 257 >> 16 = 0, and 128
        // gives 256 * 257 >> 16 = 1. The largest product, 65025, still fits in 16 bits with 128
        // added.
        const auto by255 = [&](auto v)
                               HWY_ATTR { return hn::MulHigh(hn::Add(v, hn::Set(words, 128)), hn::Set(words, 257)); };
        const auto blend = [&](auto alpha, auto rest) HWY_ATTR {
            // The two weights add up to 255, so the sum of the products stays within 65025.
            const auto mix = [&](auto f, auto b)
                                 HWY_ATTR { return by255(hn::Add(hn::Mul(f, alpha), hn::Mul(b, rest))); };
            // Alpha can be set outright because both callers have made sure that the back is
            // opaque, and it stays so.
            hn::StoreU(hn::Or(join(mix(even(front), even(back)), mix(odd(front), odd(back))), alphaMask), d, dest);
        };
        // An opaque picture over an opaque frame, the usual case, has the master alpha for all of its pixels.
        if (HWY_LIKELY(hn::AllTrue(d, hn::Eq(hn::And(hn::And(front, back), alphaMask), alphaMask)))) {
            blend(hn::Set(words, std::uint16_t(masterAlpha)), hn::Set(words, std::uint16_t(255 - masterAlpha)));
        } else if (hn::AllTrue(d, hn::Eq(hn::And(back, alphaMask), alphaMask))) {
            // Each pixel's alpha goes into both of its words, 0x80 becoming 0x00800080. With a
            // master alpha of 128 this gives 128 * 128 / 255 = 64, and the Xor gives the rest,
            // 191.
            const auto own = hn::ShiftRight<24>(front);
            const auto twice = hn::BitCast(words, hn::Or(own, hn::ShiftLeft<16>(own)));
            const auto alpha = by255(hn::Mul(twice, hn::Set(words, std::uint16_t(masterAlpha))));
            blend(alpha, hn::Xor(alpha, hn::Set(words, 255)));
        } else {
            // Over a back that is not opaque the divisor differs from pixel to pixel. One such
            // pixel sends the whole vector this way.
            for (std::size_t i = 0; i < hn::Lanes(d); ++i)
                dest[i] = BlendPixel(source[i], dest[i], masterAlpha);
        }
    } else {
        const auto f = hn::BitCast(bytes, front);
        const auto b = hn::BitCast(bytes, back);
        // The modes below work on the alpha byte too, but the store puts the front's alpha in its
        // place. Modulate shifts by 8 as CombinePixel does, so 255 with 255 gives 254.
        auto color = front;
        if constexpr (Mode == dmAdd)
            color = hn::BitCast(d, hn::SaturatedAdd(f, b));
        else if constexpr (Mode == dmSub)
            color = hn::BitCast(d, hn::SaturatedSub(f, b));
        else if constexpr (Mode == dmMin)
            color = hn::BitCast(d, hn::Min(f, b));
        else if constexpr (Mode == dmMax)
            color = hn::BitCast(d, hn::Max(f, b));
        else
            color = join(odd(hn::Mul(even(f), even(b))), odd(hn::Mul(odd(f), odd(b))));
        hn::StoreU(hn::Or(hn::AndNot(alphaMask, color), hn::And(front, alphaMask)), d, dest);
    }
#endif
}

// Goes along a row in ever smaller steps and never touches pixels past its width: with 8 lanes, 15
// pixels are one wide vector, one of 4 and three single pixels.
template <TDrawMode Mode>
void CombineRows(const TPixelTransfer block, int masterAlpha)
{
    const hn::ScalableTag<TColor32> wide;
    const hn::CappedTag<TColor32, 4> narrow;
    const hn::CappedTag<TColor32, 1> single;
    const auto width = std::size_t(block.Width);
    for (int y = 0; y < block.Height; ++y) {
        const TColor32* source = block.Source + y * block.SourceStride;
        TColor32* dest = block.Dest + y * block.DestStride;
        std::size_t x = 0;
        for (; x + hn::Lanes(wide) <= width; x += hn::Lanes(wide))
            CombineVector<Mode>(wide, source + x, dest + x, masterAlpha);
        for (; x + hn::Lanes(narrow) <= width; x += hn::Lanes(narrow))
            CombineVector<Mode>(narrow, source + x, dest + x, masterAlpha);
        for (; x < width; ++x)
            CombineVector<Mode>(single, source + x, dest + x, masterAlpha);
    }
}

// Turns the mode into a template argument once a block, which keeps the choice out of the pixel
// loops.
void CombineBlock(TDrawMode mode, const TPixelTransfer& block, int masterAlpha)
{
    switch (mode) {
    case dmBlend: return CombineRows<dmBlend>(block, masterAlpha);
    case dmAdd: return CombineRows<dmAdd>(block, masterAlpha);
    case dmSub: return CombineRows<dmSub>(block, masterAlpha);
    case dmModulate: return CombineRows<dmModulate>(block, masterAlpha);
    case dmMin: return CombineRows<dmMin>(block, masterAlpha);
    case dmMax: return CombineRows<dmMax>(block, masterAlpha);
    case dmOpaque:
    case dmCustom: break;
    }
}

}  // namespace Lumora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Lumora {

HWY_EXPORT(CombineBlock);

void CombinePixels(TDrawMode mode, const TPixelTransfer& block, int masterAlpha)
{
    // Catches the empty block that clipping returns, null pointers and all, and negative sizes,
    // which would become huge as std::size_t.
    if (block.Width <= 0 || block.Height <= 0)
        return;
    const std::size_t rowSize = block.Width * sizeof(TColor32);
    if (mode != dmOpaque && mode != dmCustom) {
        // The clamp matters to the blend, where 255 - masterAlpha would wrap round in its unsigned
        // words.
        HWY_DYNAMIC_DISPATCH(CombineBlock)(mode, block, std::clamp(masterAlpha, 0, 255));
    } else if (block.SourceStride == block.Width && block.DestStride == block.Width) {
        std::memcpy(block.Dest, block.Source, rowSize * block.Height);
    } else {
        // Also serves a source stride of 0, which copies the same row to every line.
        for (int y = 0; y < block.Height; ++y)
            std::memcpy(block.Dest + y * block.DestStride, block.Source + y * block.SourceStride, rowSize);
    }
}

}  // namespace Lumora
#endif
