/*
 * Shows a movable part of a larger area and keeps two scroll bars in step with it. Changes of size
 * go through UpdateBar, which sets a bar's visibility, place and range; changes of position go
 * through OnPositionChanged. Both end in OnScrollBarScroll, which shifts the picture by the
 * difference from m_lastPosition. Hidden bars have no extent, so the client rectangle follows from
 * their actual sizes.
 */
#include "GUI/Controls/ScrollerWinPaintBox.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int BarThickness = 14;
constexpr int SmallChange = 10;
constexpr int LargeChange = 50;

}  // namespace

TWinPaintBoxScrollBar::TWinPaintBoxScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setRange(0, 0);
    setSingleStep(SmallChange);
    setPageStep(LargeChange);
    setAutoFillBackground(true);
    // Neither the paint box's cursor nor its mouse events are meant for its bars.
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_NoMousePropagation);
    Apply({BarThickness, BarThickness}, false);
}

void TWinPaintBoxScrollBar::Apply(QSize size, bool visible)
{
    // The shown size is remembered apart from the widget's real one, which is 0 by 0 while hidden.
    // GetClientRect can thus subtract width() and height() without asking about visibility.
    m_size = size;
    resize(visible ? size : QSize(0, 0));
    setVisible(visible);
}

TScrollerWinPaintBox::TScrollerWinPaintBox(QWidget* parent)
    : TWinPaintBox(parent), HorzScrollBar(new TWinPaintBoxScrollBar(Qt::Horizontal, this)),
      VertScrollBar(new TWinPaintBoxScrollBar(Qt::Vertical, this)), m_panel(new QWidget(this))
{
    SetKeepDoubleBuffer(false);
    m_panel->setAutoFillBackground(true);
    m_panel->hide();
    for (const QScrollBar* bar : {HorzScrollBar, VertScrollBar})
        connect(bar, &QScrollBar::valueChanged, this, [this] { CatchAndReport([this] { OnPositionChanged(); }); });
}

void TScrollerWinPaintBox::SetClientWidth(int width)
{
    m_area.setWidth(width);
    // The range is what does not fit: an area of 500 in a client width of 300 scrolls from 0 to
    // 200. Subtracting in 64 bits avoids an overflow.
    UpdateBar(*HorzScrollBar, m_horzAllowed, Saturate(Int64(width) - ClientWidth()));
}

void TScrollerWinPaintBox::SetClientHeight(int height)
{
    m_area.setHeight(height);
    UpdateBar(*VertScrollBar, m_vertAllowed, Saturate(Int64(height) - ClientHeight()));
}

void TScrollerWinPaintBox::SetPaintBoxSize(int areaWidth, int areaHeight)
{
    m_area = {areaWidth, areaHeight};
    // From the size without bars, or two bars that are no longer needed would keep each other.
    const auto needsHorz = [&](bool vert) {
        return m_horzAllowed && width() - (vert ? VertScrollBar->GetWidth() : 0) < areaWidth;
    };
    const auto needsVert = [&](bool horz) {
        return m_vertAllowed && height() - (horz ? HorzScrollBar->GetHeight() : 0) < areaHeight;
    };
    // In a box of 100 by 100, an area of 95 by 200 needs the vertical bar, which leaves a width of
    // 86, so the horizontal one is needed too. Both are settled before the ranges are computed, as
    // each bar reduces the other's client size.
    HorzScrollBar->SetVisible(needsHorz(needsVert(false)));
    VertScrollBar->SetVisible(needsVert(needsHorz(false)));
    SetClientWidth(areaWidth);
    SetClientHeight(areaHeight);
}

void TScrollerWinPaintBox::SetHorzScrollBarVisible(bool allowed)
{
    m_horzAllowed = allowed;
    // Setting the same width again makes UpdateBar apply the new permission.
    SetClientWidth(PaintBoxWidth());
}

void TScrollerWinPaintBox::SetVertScrollBarVisible(bool allowed)
{
    m_vertAllowed = allowed;
    SetClientHeight(PaintBoxHeight());
}

void TScrollerWinPaintBox::SetPanel(std::unique_ptr<QWidget> panel)
{
    delete m_panel;
    // Ownership passes to the Qt parent. Null leaves the corner empty.
    m_panel = panel.release();
    if (m_panel)
        m_panel->setParent(this);
    InitScrollBars();
}

TRect TScrollerWinPaintBox::GetClientRect() const
{
    return {0, 0, std::max(width() - VertScrollBar->width(), 0), std::max(height() - HorzScrollBar->height(), 0)};
}

TRect TScrollerWinPaintBox::GetPaintBoxClientRect() const
{
    return Bounds(-HorzScrollBar->GetPosition(), -VertScrollBar->GetPosition(), PaintBoxWidth(), PaintBoxHeight());
}

void TScrollerWinPaintBox::SetScrollBarPosition(int x, int y)
{
    {
        // Without the blockers each bar that moves would fire OnScroll. The block ends before
        // OnPositionChanged, which then runs once, even if neither bar moved.
        const QSignalBlocker horz(HorzScrollBar);
        const QSignalBlocker vert(VertScrollBar);
        HorzScrollBar->SetPosition(x);
        VertScrollBar->SetPosition(y);
    }
    OnPositionChanged();
}

void TScrollerWinPaintBox::ScrollCanvas(int dx, int dy)
{
    // Given a rectangle, Qt leaves child widgets in place; otherwise the bars would move along
    // with the picture.
    scroll(dx, dy, ToQRect(GetClientRect()));
}

void TScrollerWinPaintBox::InitScrollBars()
{
    VertScrollBar->move(width() - VertScrollBar->GetWidth(), 0);
    // Changes only the remembered size while the bar is hidden; it does not show it.
    VertScrollBar->SetHeight(ClientHeight());
    HorzScrollBar->move(0, height() - HorzScrollBar->GetHeight());
    HorzScrollBar->SetWidth(ClientWidth());
    if (m_panel) {
        m_panel->setGeometry(ClientWidth(), ClientHeight(), VertScrollBar->GetWidth(), HorzScrollBar->GetHeight());
        m_panel->setVisible(HorzScrollBar->GetVisible() && VertScrollBar->GetVisible());
    }
}

void TScrollerWinPaintBox::OnScrollBarScroll()
{
    const QPoint position(HorzScrollBar->GetPosition(), VertScrollBar->GetPosition());
    // Old minus new: moving from 0 to 30 gives -30, which shifts the picture to the left. As the
    // position is stored at the same time, a repeated call moves nothing.
    const QPoint way = std::exchange(m_lastPosition, position) - position;
    ScrollCanvas(way.x(), way.y());
}

void TScrollerWinPaintBox::OnPositionChanged()
{
    OnScrollBarScroll();
    if (OnScroll)
        OnScroll(this);
}

void TScrollerWinPaintBox::Resize()
{
    Inherited::Resize();
    SetPaintBoxSize(PaintBoxWidth(), PaintBoxHeight());
}

void TScrollerWinPaintBox::UpdateBar(TWinPaintBoxScrollBar& bar, bool allowed, int excess)
{
    // Visibility comes first, because InitScrollBars places the bars and the corner by it.
    bar.SetVisible(allowed && excess > 0);
    InitScrollBars();
    bar.setMaximum(std::max(excess, 0));
    // Showing or hiding a bar changes its position without a signal.
    OnScrollBarScroll();
}

}  // namespace Lumora
