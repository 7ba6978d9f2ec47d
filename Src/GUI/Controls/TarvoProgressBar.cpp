/*
 * Draws a progress bar as two complementary parts that meet at a split computed from the position.
 * The parts are plain colours, the owner's bitmaps or a lit and a darkened meter made here.
 * Changes of look and size only mark the meters as outdated, so several of them cost one Rebuild
 * at the next paint.
 */
#include "GUI/Controls/TarvoProgressBar.h"

#include "MiscUnits/BitmapTools.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr Byte UnfilledDarkening = 150;
/// The last line of every segment is darker.
constexpr int SegmentLength = 3;
constexpr Byte GapDarkening = 100;

/// The colour that lies step of steps along the way.
TColor Mix(TColor from, TColor to, int step, int steps)
{
    const QColor a = ToQColor(from);
    const QColor b = ToQColor(to);
    const auto channel = [&](int first, int last) {
        // Halfway through, 0 and 200 give 100. Steps beyond the end stay at the last colour; steps
        // itself must not be 0.
        return Byte(Round(first + Quotient((last - first) * std::min(step, steps), steps)));
    };
    return RGB(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

}  // namespace

void TTarvoProgressBar::SetPosition(int position)
{
    position = std::clamp(position, 0, m_max);
    if (std::exchange(m_position, position) != position)
        update();
}

void TTarvoProgressBar::SetMax(int max)
{
    // At least 1, so that paintEvent can divide by it and the clamp in SetPosition has a valid
    // range.
    m_max = std::max(max, 1);
    m_position = std::min(m_position, m_max);
    update();
}

void TTarvoProgressBar::SetBitmapstyle(TProgressBitmapStyle style)
{
    m_style = style;
    Rebuild();
    update();
}

void TTarvoProgressBar::SetBitmapFirst(const TBitmap& bitmap)
{
    m_bitmapFirst = bitmap;
    // Rebuild leaves the bitmaps alone in this style, so the one just stored is not overwritten.
    SetBitmapstyle(pbsBitmap);
}

void TTarvoProgressBar::SetBitmapSecond(const TBitmap& bitmap)
{
    m_bitmapSecond = bitmap;
    SetBitmapstyle(pbsBitmap);
}

TBitmap TTarvoProgressBar::CreateVUMeter(TColor first, TColor second, TColor third) const
{
    if (!m_fromLeftTop)
        std::swap(first, third);
    TBitmap32 meter(width(), height(), Color32(m_colorBackground));
    const int half = (Length() - 1) / 2;
    for (int i = 0; i < Length(); ++i) {
        // A length of 10 gives a half of 4, so the last line asks for step 5 of 4, which Mix
        // limits. Lengths of 1 and 2 give a half of 0 and use the first colour alone.
        TColor color = half == 0 ? first : i < half ? Mix(first, second, i, half) : Mix(second, third, i - half, half);
        if (i % SegmentLength == SegmentLength - 1)
            color = BitmapTools::Darken(color, GapDarkening);
        meter.FillRectS(ToRect(Stretch(m_border + i, 1, m_border)), Color32(color));
    }
    return TBitmap(meter);
}

void TTarvoProgressBar::paintEvent(QPaintEvent*)
{
    if (m_needsRebuild)
        CatchAndReport([this] { Rebuild(); });
    // A vertical bar has its unfilled part on top: at 30 of 100 the first part is 70. With
    // FromLeftTop off, the darkened meter lies there and the lit one rises from below.
    const int firstPart = m_direction == pbdHorizontal ? m_position : m_max - m_position;
    const int split = Round(Quotient(Int64(firstPart) * (Length() + 1), m_max));

    QPainter painter(this);
    if (m_style == pbsNone) {
        painter.fillRect(Stretch(m_border, m_border + split, m_border),
                         ToQColor(m_fromLeftTop ? m_colorFirst : m_colorSecond));
        // Painted last, as the first part reaches beyond the split and would otherwise leave a
        // strip at position 0.
        painter.fillRect(Stretch(m_border + split, Length(), m_border),
                         ToQColor(m_fromLeftTop ? m_colorSecond : m_colorFirst));
        return;
    }
    painter.setClipRect(Stretch(0, split, 0));
    painter.drawImage(0, 0, (m_fromLeftTop ? m_bitmapFirst : m_bitmapSecond).Image());
    // Both images are drawn from the same origin and only clipped differently, so the segments run
    // on across the split.
    painter.setClipRect(Stretch(split, Length() + 2 * m_border, 0));
    painter.drawImage(0, 0, (m_fromLeftTop ? m_bitmapSecond : m_bitmapFirst).Image());
}

void TTarvoProgressBar::resizeEvent(QResizeEvent*)
{
    m_needsRebuild = true;
}

void TTarvoProgressBar::Rebuild()
{
    // Cleared before the work, so a failing rebuild is not tried again at every paint.
    m_needsRebuild = false;
    if (m_style != pbsVUMeter)
        return;
    const auto dark = [](TColor color) { return BitmapTools::Darken(ColorToRGB(color), UnfilledDarkening); };
    m_bitmapFirst = CreateVUMeter(m_colorFirst, m_colorSecond, m_colorThird);
    m_bitmapSecond = CreateVUMeter(dark(m_colorFirst), dark(m_colorSecond), dark(m_colorThird));
}

int TTarvoProgressBar::Length() const
{
    return (m_direction == pbdHorizontal ? width() : height()) - 2 * m_border;
}

QRect TTarvoProgressBar::Stretch(int begin, int length, int inset) const
{
    // Length turns negative when the borders exceed the widget; the stretch is then empty.
    length = std::max(length, 0);
    if (m_direction == pbdHorizontal)
        return {begin, inset, length, std::max(height() - 2 * inset, 0)};
    return {inset, begin, std::max(width() - 2 * inset, 0), length};
}

}  // namespace Lumora
