/*
 * Paints a wave overview with its background, frame, middle line and volume curve. Draw() fills
 * the gradient and passes the inside of the frame to DrawWaveData(), which turns the times into a
 * pixel area and a range of slices. TWavePainter then draws within that area, as joined lines or
 * as columns depending on how many slices share a pixel. Each stage narrows the bitmap's clip
 * rectangle through a guard that puts the former one back, and the painter derives its visible
 * columns from that clip, so it must be built after clipping.
 */
#include "Chore/Sound/SoundWaveViewer.h"

#include "Chore/Core/TimeToValue.h"
#include "Chore/Sound/SoundWaveData.h"
#include "Platform/Graphics/Lines.h"
#include "Platform/Sound/SoundApi.h"

#include <QScopeGuard>

namespace Lumora {

namespace {

constexpr TColor32 MiddleLineColor = Color32(255, 143, 0, 50);
constexpr TColor32 MarkerColor = Color32(48, 48, 143, 120);
constexpr TColor32 MarkerFrameColor = SetAlpha(clWhite32, 200);
constexpr int MarkerRadius = 3;
constexpr int SampleRange = 256;

/// Narrows the bitmap's clip rectangle for as long as the result lives.
auto ClipTo(TBitmap32& bitmap, const TRect& clip)
{
    // The caller must keep the result in a named variable; a discarded guard would restore the old
    // rectangle at once.
    const TRect previous = bitmap.ClipRect();
    bitmap.SetClipRect(clip.Intersected(previous));
    return qScopeGuard([&bitmap, previous] { bitmap.SetClipRect(previous); });
}

/// The share of the amount that part is of whole; nothing when there is no whole.
int Share(Extended part, Extended whole, int amount)
{
    // For example, 5000 of 20000 over 400 pixels is 100. The result is not limited: a part outside
    // the whole gives less than 0 or more than the amount.
    return whole != 0 ? Round(part / whole * amount) : 0;
}

/// Draws into a bitmap that is clipped already.
class TWavePainter {
public:
    TWavePainter(TBitmap32& bitmap, const TRect& rect, TColor32 color)
        : m_bitmap(bitmap), m_rect(rect), m_color(color), m_middle(rect.Top + rect.Height() / 2),
          m_firstColumn(Saturate(Int64(bitmap.ClipRect().Left) - rect.Left)),
          m_endColumn(Saturate(Int64(bitmap.ClipRect().Right) - rect.Left))
    {
    }

    void DrawWave(std::span<const std::int8_t> samples, int count) const
    {
        // The count is the nominal one, not the number of samples present, so an incomplete wave
        // keeps its scale and ends early. 100 slices on 400 pixels are joined 4 pixels apart; 1200
        // slices make columns of 3 each.
        if (count < m_rect.Width())
            JoinSamples(samples, Extended(m_rect.Width()) / count);
        else
            DrawColumns(samples, Extended(count) / m_rect.Width());
    }

    void DrawMiddleLine() const { HorzLineTS(m_bitmap, m_rect.Left, m_middle, m_rect.Right - 1, MiddleLineColor); }

    void DrawCurve(const TTimeToIntegerValue& curve, int fromTime, int toTime) const
    {
        const auto keyPoint = [&](int index) {
            const TTimeIntegerValue& key = curve.Key(index);
            // With times 1000 to 4999 on 400 pixels, a key at 2000 lies at 100. One at 500 would
            // lie at -50 and is moved to the left edge below.
            const int x = Share(Int64(key.Time) - fromTime, Int64(toTime) - fromTime + 1, m_rect.Width());
            const int height = Share(key.Value, FullSoundVolume, m_rect.Height());
            // The curve is two rows thick, this one and the one below. At volume 0 this is the
            // bottom row of the area; at full volume it is the row above the top, and only the
            // lower one shows.
            return TPoint{X(std::max(x, 0)), Saturate(Int64(m_rect.Bottom) - height - 1)};
        };
        const int first = KeyIndex(curve, fromTime);
        const int last = KeyIndex(curve, toTime);

        TPoint previous = keyPoint(first);
        // Before the first key of the curve its value runs level from the left edge.
        if (first == 0)
            DrawLevel(m_rect.Left, previous.X, previous.Y);
        // Starts at the first key itself, with a segment of no length. If a single key is in range
        // the loop is skipped and the marker after it is the only one.
        for (int index = first; first != last && index <= last; ++index) {
            const TPoint point = keyPoint(index);
            LineAS(m_bitmap, previous, point, m_color);
            LineAS(m_bitmap, Below(previous), Below(point), m_color);
            if (index == last)
                DrawLevel(point.X, point.X, point.Y);
            // The marker follows the segment that leaves its key, so that it lies over the lines
            // on both sides.
            DrawMarker(std::exchange(previous, point));
        }
        if (last == curve.Count() - 1)
            DrawLevel(previous.X, m_rect.Right - 1, previous.Y);
        DrawMarker(previous);
    }

private:
    static TPoint Below(TPoint point) { return {point.X, Saturate(Int64(point.Y) + 1)}; }
    static TRect PixelAt(TPoint point) { return Bounds(point.X, point.Y, 1, 1); }

    static int KeyIndex(const TTimeToIntegerValue& curve, int time)
    {
        TTimeIndexInfo info = tiiOk;
        const int index = curve.GetIndex(time, info);
        // Past the end the last key serves, before the start the first. The curve must have at
        // least one key.
        return info == tiiAfterLastValue ? curve.Count() - 1 : std::max(index, 0);
    }

    int X(int column) const { return Saturate(Int64(m_rect.Left) + column); }
    // The full range spans the height: on 100 rows a sample of 64 lies 25 rows below the middle,
    // and -128 lies 50 above.
    int Y(int sample) const { return Saturate(Int64(m_middle) + Share(sample, SampleRange, m_rect.Height())); }

    void JoinSamples(std::span<const std::int8_t> samples, Extended pixelsPerSample) const
    {
        // One sample beyond the right edge is included, so that the line crossing the edge is
        // drawn. At 4 pixels per sample, visible columns 101 to 200 need samples 25 to 51.
        const Int64 last = std::min(std::ssize(samples) - 1, Trunc<Int64>(m_endColumn / pixelsPerSample) + 1);
        const Int64 first = Trunc<Int64>(m_firstColumn / pixelsPerSample);
        // If the first samples are skipped, the line from here ends at or before the first visible
        // column.
        TPoint previous{m_rect.Left, Y(samples.front())};
        for (Int64 index = first; index <= last; ++index) {
            const TPoint point{X(Round(index * pixelsPerSample)), Y(samples[index])};
            LineS(m_bitmap, std::exchange(previous, point), point, m_color);
        }
    }

    void DrawColumns(std::span<const std::int8_t> samples, Extended samplesPerPixel) const
    {
        const auto sampleAt = [&](int column) {
            return std::min(Round<Int64>(column * samplesPerPixel), std::ssize(samples) - 1);
        };
        const int end = std::min(m_endColumn, Round((std::ssize(samples) - 1) / samplesPerPixel));
        for (int column = m_firstColumn; column < end; ++column) {
            const Int64 from = sampleAt(column);
            // Each range includes the first sample of the next column, so that neighbouring
            // columns meet. At 3 samples per pixel, column 10 covers samples 30 to 33 and column
            // 11 covers 33 to 36.
            const auto [lowest, highest] = std::ranges::minmax(samples.subspan(from, sampleAt(column + 1) - from + 1));
            const int x = X(lowest == highest ? column + 1 : column);
            m_bitmap.FillRectS(PixelAt({x, Y(lowest)}).United(PixelAt({x, Y(highest)})), m_color);
        }
    }

    /// A horizontal part of the curve, with both its ends.
    void DrawLevel(int left, int right, int y) const
    {
        m_bitmap.FillRectS(PixelAt({left, y}).United(PixelAt(Below({right, y}))), m_color);
    }

    void DrawMarker(TPoint key) const
    {
        // Cut before it is framed, so a marker at the border still gets a closed frame. Uncut it
        // measures 7 by 7 pixels.
        const TRect square = PixelAt(key).Inflated(MarkerRadius, MarkerRadius).Intersected(m_rect);
        m_bitmap.FillRectTS(square, MarkerColor);
        FrameRectTS(m_bitmap, square, MarkerFrameColor);
    }

    TBitmap32& m_bitmap;
    TRect m_rect;
    TColor32 m_color;
    int m_middle;
    // Visible columns, counted from the left of m_rect; the end column is not drawn.
    int m_firstColumn;
    int m_endColumn;
};

}  // namespace

void TSoundWaveViewer::Draw(TBitmap32& bitmap, const TRect& rect, const TRect& clip, bool selected,
                            const TSoundWaveData* wave, const TSoundWaveTimes& times,
                            const TTimeToIntegerValue* volumes) const
{
    const auto clipping = ClipTo(bitmap, clip.Intersected(rect));
    const TRect visible = bitmap.ClipRect();
    // Also keeps a rectangle without height from reaching the division below.
    if (visible.IsEmpty())
        return;

    TStipple gradient = selected ? TStipple{{clWhite32, Color32(clHighlight), clWhite32}}
                                 : TStipple{{Color32(clWindow), Color32(clBtnShadow), Color32(clBtnFace)}};
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        // Runs from 0 at the top over 1 in the middle towards 2, across the three colours.
        // Counting from the rectangle rather than the visible part gives a partial repaint the
        // same shades.
        gradient.Counter = float((double(y) - rect.Top) * 2 / rect.Height());
        bitmap.FillRectS({visible.Left, y, visible.Right, y + 1}, gradient.Color());
    }
    FrameRectS(bitmap, rect, Color32(clBtnShadow));
    DrawWaveData(bitmap, rect.Inflated(-1, -1), visible, selected, wave, times, volumes);
}

void TSoundWaveViewer::DrawWaveData(TBitmap32& bitmap, const TRect& rect, const TRect& clip, bool selected,
                                    const TSoundWaveData* wave, const TSoundWaveTimes& times,
                                    const TTimeToIntegerValue* volumes) const
{
    if (!wave || wave->Samples().empty() || wave->Count() <= 0)
        return;
    TRect area = rect;
    // A lead of 1000 in a total of 10000 leaves 50 of 500 pixels free. With a total of 0 nothing
    // is left free.
    area.Left = Saturate(Int64(rect.Left) + Share(times.LeadTime, times.TotalTime, rect.Width()));
    area.Right = Saturate(Int64(rect.Right) - Share(times.TrailTime, times.TotalTime, rect.Width()));

    const int count = wave->Count();
    int first = 0;
    int last = count - 1;
    if (times.ToTime != 0) {
        first = std::clamp(Share(times.FromTime, wave->Duration, count), 0, count);
        const int wanted = std::max(Share(times.ToTime, wave->Duration, count), 0);
        // The time asked for goes beyond the overview, so the wave gets only its part of the
        // width. With 1000 slices, of which 0 to 2000 are wanted, 400 pixels shrink to 200.
        if (wanted > count)
            area.Right = Saturate(Int64(area.Left) + Share(count - first, Int64(wanted) - first + 1, area.Width()));
        // Without a duration no time can be placed, and -1 makes the range empty.
        last = wave->Duration > 0 ? std::min(wanted, last) : -1;
    }

    const auto clipping = ClipTo(bitmap, clip.Intersected(area));
    if (bitmap.ClipRect().IsEmpty())
        return;
    const TWavePainter painter(bitmap, area, Color32(selected ? clWindow : clHighlight));
    // A stored overview may hold fewer samples than it counts.
    const auto samples = wave->Samples();
    // With 600 samples of a claimed 1000 this is 600, while DrawWave() still gets 1000 and fills
    // three fifths of the width. The painter must not get an empty range, as it reads the first
    // sample.
    const Int64 present = std::min<Int64>(last + 1, std::ssize(samples)) - first;
    if (present > 0)
        painter.DrawWave(samples.subspan(first, present), last - first + 1);
    painter.DrawMiddleLine();
    if (volumes && volumes->Count() > 0)
        painter.DrawCurve(*volumes, times.FromTime, times.ToTime != 0 ? times.ToTime : wave->Duration);
}

}  // namespace Lumora
