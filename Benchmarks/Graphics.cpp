/*
 * Times the drawing of one bitmap onto another in several draw modes, and a large reduction with
 * the Mitchell filter, against memcpy, QPainter and libswscale. The pictures are random noise made
 * before the timed loops, so only the drawing counts. The QPainter blend is open to other rows
 * too, as a benchmark or as a function that does one blend for each call.
 */
#include "Benchmarks/Figure.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Runtime/Random.h"

#include <QPainter>

#include <cstring>
#include <span>

extern "C" {
#include <libswscale/swscale.h>
}

namespace Lumora::Benchmarks {

namespace {

TBitmap32 Noise(int width, int height)
{
    TBitmap32 bitmap(width, height);
    for (TColor32& pixel : std::span(bitmap.Bits(), std::size_t(width) * height))
        pixel = clBlack32 | Random(1 << 24);
    return bitmap;
}

// The frame is not reset between passes, so each pass draws onto the result of the one before.
template <TDrawMode Mode, int Width = 1920, int Height = 1080>
void Draw(benchmark::State& state)
{
    TBitmap32 frame = Noise(Width, Height);
    TBitmap32 picture = Noise(Width, Height);
    picture.DrawMode = Mode;
    picture.MasterAlpha = 100;
    for (auto _ : state)
        frame.Draw(0, 0, picture);
}

void Memcpy(benchmark::State& state)
{
    TBitmap32 frame = Noise(1920, 1080);
    const TBitmap32 picture = Noise(1920, 1080);
    for (auto _ : state)
        std::memcpy(frame.Bits(), picture.ConstBits(), picture.Image().sizeInBytes());
}

void Mitchell(benchmark::State& state)
{
    TBitmap32 photo = Noise(6000, 4000);
    photo.StretchFilter = sfMitchell;
    TBitmap32 frame(1620, 1080);
    for (auto _ : state)
        frame.Draw(frame.BoundsRect(), photo);
}

void SwscaleBicubic(benchmark::State& state)
{
    const TBitmap32 photo = Noise(6000, 4000);
    TBitmap32 frame(1620, 1080);
    // The B and C of swscale's bicubic; a third for each makes it the Mitchell-Netravali filter,
    // so both sides of the row use the same kind of kernel.
    const double parameters[] = {1.0 / 3, 1.0 / 3};
    SwsContext* scaler = sws_getContext(6000, 4000, AV_PIX_FMT_BGRA, 1620, 1080, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr,
                                        nullptr, parameters);
    const uint8_t* source[4] = {photo.Image().constBits()};
    uint8_t* dest[4] = {reinterpret_cast<uint8_t*>(frame.Bits())};
    // Bytes from one row to the next: 6000 pixels of 4 bytes make 24,000, with no padding between
    // rows.
    const int sourceStride[4] = {6000 * 4};
    const int destStride[4] = {1620 * 4};
    for (auto _ : state)
        sws_scale(scaler, source, sourceStride, 0, 4000, dest, destStride);
    sws_freeContext(scaler);
}

const bool added = AddFigures({
    {"opaque copy, 1080p", Draw<dmOpaque>, 1.3, "memcpy", Memcpy},
    {"blend with master alpha, 1080p", Draw<dmBlend>, 1.2, "QPainter blend", PainterBlend1080p},
    {"blend with master alpha, 4K", Draw<dmBlend, 3840, 2160>, 1.2, "QPainter blend",
     [](benchmark::State& state) { PainterBlend(state, 3840, 2160); }},
    {"combiner add, 1080p", Draw<dmAdd>, 1.5, "QPainter blend", PainterBlend1080p},
    {"combiner subtract, 1080p", Draw<dmSub>, 1.5, "QPainter blend", PainterBlend1080p},
    {"combiner modulate, 1080p", Draw<dmModulate>, 1.5, "QPainter blend", PainterBlend1080p},
    {"combiner minimum, 1080p", Draw<dmMin>, 1.5, "QPainter blend", PainterBlend1080p},
    {"combiner maximum, 1080p", Draw<dmMax>, 1.5, "QPainter blend", PainterBlend1080p},
    {"Mitchell, 6000 x 4000 to 1620 x 1080", Mitchell, 0.25, "libswscale bicubic", SwscaleBicubic},
});

}  // namespace

std::function<void()> PainterBlendPass(int width, int height)
{
    // The order of the members matters: Frame wraps the memory of Pixels without copying it, and
    // Painter paints on Frame. They are built from top to bottom and destroyed in reverse, so the
    // painter ends before its image goes, and the image before its pixels.
    struct TBlend {
        TBitmap32 Pixels;
        const TBitmap32 Picture;
        QImage Frame;
        QPainter Painter;

        TBlend(int width, int height)
            : Pixels(Noise(width, height)), Picture(Noise(width, height)),
              Frame(reinterpret_cast<uchar*>(Pixels.Bits()), width, height, QImage::Format_RGB32), Painter(&Frame)
        {
            // The counterpart of the MasterAlpha of 100 in Draw.
            Painter.setOpacity(100.0 / 255);
        }
    };
    // Shared, because a std::function must be copyable and a QPainter is not. Copies of the
    // returned function paint on the same frame, which lives as long as the last of them.
    const auto blend = std::make_shared<TBlend>(width, height);
    return [blend] { blend->Painter.drawImage(0, 0, blend->Picture.OpaqueView()); };
}

void PainterBlend(benchmark::State& state, int width, int height)
{
    const std::function<void()> pass = PainterBlendPass(width, height);
    for (auto _ : state)
        pass();
}

void PainterBlend1080p(benchmark::State& state)
{
    PainterBlend(state, 1920, 1080);
}

}  // namespace Lumora::Benchmarks
