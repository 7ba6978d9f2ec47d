/*
 * Draws lines and frames one pixel wide into a 32-bit bitmap. TLine turns a line into a range of
 * steps along its longer axis, cut to the clip rectangle; the drawing functions find the pixel
 * across that axis with its colour or coverage, and TPlotter sets or blends it. Colours depend on
 * the distance from the unclipped start, so clipping does not shift a stipple. Horizontal and
 * vertical lines that include both ends go to the bitmap's rectangle fill instead.
 */
#include "Platform/Graphics/Lines.h"

namespace Lumora {

namespace {

/// Puts single pixels into a bitmap, within its clip rectangle.
class TPlotter {
public:
    TPlotter(TBitmap32& bitmap, TDrawMode mode)
        : Clip(bitmap.ClipRect()), m_bits(bitmap.Bits()), m_width(bitmap.Width()), m_mode(mode)
    {
    }

    void Plot(TPoint point, TColor32 color, int coverage = 255) const
    {
        // TLine clips only along the line, so the coordinate across it can still lie outside.
        if (Clip.Contains(point)) {
            TColor32& pixel = m_bits[std::ptrdiff_t(point.Y) * m_width + point.X];
            pixel = m_mode == dmBlend ? BlendPixel(color, pixel, coverage) : color;
        }
    }

    const TRect Clip;

private:
    TColor32* m_bits;
    int m_width;
    TDrawMode m_mode;
};

/// A line seen along the axis on which it is longer; only the steps inside the clip rectangle are walked.
struct TLine {
    TLine(QPointF from, QPointF to, const TRect& clip)
        : Steep(std::abs(to.y() - from.y()) > std::abs(to.x() - from.x())), From(Steep ? from.transposed() : from),
          To(Steep ? to.transposed() : to)
    {
        // The line covers [Low, High) on an axis where pixel i is [i, i + 1).
        const bool forward = To.x() >= From.x();
        // The start is included and the end left out in both directions: from 2 to 5 gives [2, 5),
        // pixels 2 to 4, and from 5 to 2 gives [3, 6), pixels 5 to 3.
        Low = forward ? From.x() : To.x() + 1;
        High = forward ? To.x() : From.x() + 1;
        Begin = std::max(Trunc(std::floor(Low)), Steep ? clip.Top : clip.Left);
        // A line whose ends coincide gets no steps, which also keeps Across from dividing by zero.
        End = Low < High ? std::min(Trunc(std::ceil(High)), Steep ? clip.Bottom : clip.Right) : Begin;
    }

    double Across(int along) const { return From.y() + (along - From.x()) * (To.y() - From.y()) / (To.x() - From.x()); }
    // The share of the step that the line covers: a line from 2.25 to 5 covers 0.75 of pixel 2.
    // Low and High are not clipped, so a cut line keeps its full coverage at the clip edge.
    double Coverage(int along) const { return std::min(along + 1.0, High) - std::max(double(along), Low); }
    TPoint Pixel(int along, int across) const { return Steep ? TPoint{across, along} : TPoint{along, across}; }

    bool Steep;
    QPointF From;
    QPointF To;
    double Low;
    double High;
    int Begin;
    int End;
};

template <typename ColorAt>
void DrawLine(const TPlotter& plotter, TPoint from, TPoint to, ColorAt colorAt)
{
    const TLine line(ToQPoint(from), ToQPoint(to), plotter.Clip);
    // Adding a half before floor rounds halves the same way on both sides of zero.
    for (int i = line.Begin; i < line.End; ++i)
        plotter.Plot(line.Pixel(i, Trunc(std::floor(line.Across(i) + 0.5))), colorAt(std::abs(i - line.From.x())));
}

void DrawSmoothLine(TBitmap32& bitmap, QPointF from, QPointF to, TColor32 color)
{
    const TPlotter plotter(bitmap, dmBlend);
    const TLine line(from, to, plotter.Clip);
    for (int i = line.Begin; i < line.End; ++i) {
        // The coverage is split between the two pixels that the line runs between: at 3.25, a full
        // step gives pixel 3 about 191 and pixel 4 about 64.
        const double across = line.Across(i);
        const double near = std::floor(across);
        const double coverage = 255 * line.Coverage(i);
        plotter.Plot(line.Pixel(i, Trunc(near)), color, Round(coverage * (1 - (across - near))));
        plotter.Plot(line.Pixel(i, Trunc(near + 1)), color, Round(coverage * (across - near)));
    }
}

/// Draws every pixel of the frame once; colorAt gets the distance from the top left corner.
template <typename ColorAt>
void DrawFrame(const TPlotter& plotter, const TRect& rect, ColorAt colorAt)
{
    if (rect.IsEmpty())
        return;
    // The length of the sides already drawn, so that a stipple runs on round the corners. Each
    // side leaves out its end, which the next one draws: a frame of 4 by 3 has sides of 3, 2, 3
    // and 2 pixels, starting at distances 0, 3, 5 and 8.
    double walked = 0;
    const auto side = [&](TPoint from, TPoint to) {
        DrawLine(plotter, from, to, [&](double distance) { return colorAt(walked + distance); });
        walked += std::abs(double(to.X) - from.X) + std::abs(double(to.Y) - from.Y);
    };
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    // A single row or column is one line, as going round it would draw pixels twice. Its end lies
    // one past the last pixel because ends are left out.
    if (bottom == rect.Top) {
        side(rect.TopLeft(), {rect.Right, rect.Top});
    } else if (right == rect.Left) {
        side(rect.TopLeft(), {rect.Left, rect.Bottom});
    } else {
        side(rect.TopLeft(), {right, rect.Top});
        side({right, rect.Top}, {right, bottom});
        side({right, bottom}, {rect.Left, bottom});
        side({rect.Left, bottom}, rect.TopLeft());
    }
}

auto Solid(TColor32 color)
{
    return [color](double) { return color; };
}

TColor32 StippleColor(const std::vector<TColor32>& colors, double counter)
{
    if (colors.empty() || !std::isfinite(counter))
        return 0;
    const auto count = double(colors.size());
    // The first fmod keeps the sign, so the count is added and the second brings the result back
    // below the count. With three colours, -0.5 becomes 2.5, halfway between the last colour and
    // the first.
    counter = std::fmod(std::fmod(counter, count) + count, count);
    const auto index = std::size_t(counter);
    const TColor32 next = colors[(index + 1) % colors.size()];
    const auto mix = [&](int (*component)(TColor32)) {
        return Byte(Round(std::lerp(component(colors[index]), component(next), counter - double(index))));
    };
    return Color32(mix(RedComponent), mix(GreenComponent), mix(BlueComponent), mix(AlphaComponent));
}

}  // namespace

TColor32 TStipple::Color() const
{
    return StippleColor(Colors, Counter);
}

TColor32 TStipple::Next()
{
    // The colour is read at the old counter. The counter itself is not wrapped; StippleColor does
    // that at each reading.
    return StippleColor(Colors, std::exchange(Counter, Counter + Step));
}

void HorzLineTS(TBitmap32& bitmap, int x1, int y, int x2, TColor32 color)
{
    // The rectangle leaves out its right and bottom sides, so both get one more; in 64 bits and
    // saturated, the largest int does not overflow.
    bitmap.FillRectTS({x1, y, Saturate(Int64(x2) + 1), Saturate(Int64(y) + 1)}, color);
}

void VertLineTS(TBitmap32& bitmap, int x, int y1, int y2, TColor32 color)
{
    bitmap.FillRectTS({x, y1, Saturate(Int64(x) + 1), Saturate(Int64(y2) + 1)}, color);
}

void FrameRectS(TBitmap32& bitmap, const TRect& rect, TColor32 color)
{
    DrawFrame({bitmap, dmOpaque}, rect, Solid(color));
}

void FrameRectTS(TBitmap32& bitmap, const TRect& rect, TColor32 color)
{
    DrawFrame({bitmap, dmBlend}, rect, Solid(color));
}

void FrameRectTSP(TBitmap32& bitmap, const TRect& rect, const TStipple& stipple)
{
    DrawFrame({bitmap, dmBlend}, rect,
              [&](double distance) { return StippleColor(stipple.Colors, stipple.Counter + distance * stipple.Step); });
}

void LineS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color)
{
    DrawLine({bitmap, dmOpaque}, from, to, Solid(color));
}

void LineTS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color)
{
    DrawLine({bitmap, dmBlend}, from, to, Solid(color));
}

void LineAS(TBitmap32& bitmap, TPoint from, TPoint to, TColor32 color)
{
    DrawSmoothLine(bitmap, ToQPoint(from), ToQPoint(to), color);
}

void LineXS(TBitmap32& bitmap, TFixedPoint from, TFixedPoint to, TColor32 color)
{
    DrawSmoothLine(bitmap, QPointF(from.X, from.Y) / FixedOne, QPointF(to.X, to.Y) / FixedOne, color);
}

}  // namespace Lumora
