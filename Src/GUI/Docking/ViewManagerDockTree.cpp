#include "GUI/Docking/ViewManagerDockTree.h"

#include "GUI/Docking/View.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Widgets/Hints.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int GripSize = TZoneTree::CaptionBarSize - 2;
constexpr int CloseButtonSize = GripSize - 2;
/// The size of the letters in a line of GripSize pixels.
constexpr int CaptionFontSize = 10;
constexpr int CaptionPadding = 3;
/// Where the two grip lines begin, across the bar.
constexpr int GripOffsets[] = {3, 6};
constexpr int GripThickness = 2;

/// The line that shows where a dragged splitter would go.
class TSplitterLine final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QBrush(palette().color(QPalette::WindowText), Qt::Dense4Pattern));
    }
};

/// All four edges belong to the frame.
void PaintRaisedFrame(QPainter& painter, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const QColor light = ToQColor(clBtnHighlight);
    const QColor shadow = ToQColor(clBtnShadow);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), light);
    painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), light);
    painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), shadow);
    painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), shadow);
}

void PaintCloseButton(QPainter& painter, int x, int y)
{
    PaintRaisedFrame(painter, x, y, x + CloseButtonSize - 1, y + CloseButtonSize - 1);
    const QRectF cross = QRectF(x, y, CloseButtonSize, CloseButtonSize).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(clBtnText), 1.25));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void PaintCaption(QPainter& painter, const QString& caption, const TRect& room)
{
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(CaptionFontSize);
    const int textWidth = QFontMetrics(font).horizontalAdvance(caption);
    const TRect box{std::max(room.Left + (room.Width() - textWidth) / 2 - CaptionPadding, room.Left), room.Top,
                    std::min(room.Left + (room.Width() + textWidth) / 2 + CaptionPadding, room.Right), room.Bottom};
    if (box.IsEmpty())
        return;

    const QColor face = ToQColor(clBtnFace);
    painter.fillRect(ToQRect(box), face);
    PaintRaisedFrame(painter, box.Left, box.Top, box.Right, box.Bottom);
    for (const int offset : GripOffsets) {
        painter.fillRect(box.Left, box.Top + offset + 1, 1, 1, face);
        painter.fillRect(box.Right, box.Top + offset + 1, 1, 1, face);
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(clBtnText));
    painter.drawText(ToQRect({box.Left + CaptionPadding, box.Top, box.Right, box.Bottom + 1}), Qt::TextSingleLine,
                     caption);
    painter.restore();
}

bool IsStacked(const TDockZone& zone)
{
    return zone.Parent()->Orientation == doHorizontal;
}

/// Everything in this tree is a dock control.
TDockControl* ControlOf(const TZoneHit& hit)
{
    return static_cast<TDockControl*>(hit.Control());
}

TPoint PointOf(const QMouseEvent& event)
{
    return ToPoint(event.position().toPoint());
}

}  // namespace

TViewManagerDockTree::TViewManagerDockTree(TDockControl& site)
    : TZoneTree(static_cast<IZoneSite&>(*this)), m_control(site)
{
    BeginUpdate();
    for (QWidget* child : site.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* control = dynamic_cast<TDockControl*>(child); control && !control->isWindow()) {
            control->Dock(&site, nullptr, alLeft);
            TZoneTree::InsertControl(*control, alLeft, nullptr);
        }
    }
    EndUpdate();
    site.setMouseTracking(true);
    site.installEventFilter(this);
}

void TViewManagerDockTree::PaintSite(QPainter& painter)
{
    for (const TDockControl* client : m_control.DockClients()) {
        const TDockZone* zone = FindControlZone(client);
        if (!zone || !client->Visible())
            continue;
        painter.save();
        painter.setClipRect(ToQRect(zone->Bounds()), Qt::IntersectClip);
        PaintDockFrame(painter, *client, CaptionRect(*client));
        painter.restore();
    }
}

void TViewManagerDockTree::PaintDockFrame(QPainter& painter, const TDockControl& control, const TRect& bar)
{
    const TRect r = bar.Moved(0, 1);
    if (!CaptionsOnTop) {
        if (AllowDocking())
            PaintCloseButton(painter, r.Left + 1, r.Top + 1);
        for (const int offset : GripOffsets)
            PaintRaisedFrame(painter, r.Left + offset, r.Top + GripSize + 1, r.Left + offset + GripThickness,
                             r.Bottom - 2);
        return;
    }

    const int buttonLeft = AllowDocking() ? r.Right - GripSize + 1 : r.Right;
    const int gripRight = buttonLeft - CaptionPadding;
    if (AllowDocking())
        PaintCloseButton(painter, buttonLeft, r.Top + 1);
    for (const int offset : GripOffsets)
        PaintRaisedFrame(painter, r.Left + 2, r.Top + offset, gripRight, r.Top + offset + GripThickness);
    if (const auto* view = dynamic_cast<const TView*>(&control); view && !view->Caption().isEmpty())
        PaintCaption(painter, view->Caption(), {r.Left, r.Top, gripRight, r.Top + GripSize - 1});
}

void TViewManagerDockTree::SplitterMouseDown(TDockZone& zone, TPoint point)
{
    m_sizingZone = &zone;
    SplitterMouseMove(point);
}

void TViewManagerDockTree::SplitterMouseMove(TPoint point)
{
    if (!m_sizingZone)
        return;
    m_splitterPos = LimitSplitterPosition(*m_sizingZone, IsStacked(*m_sizingZone) ? point.Y : point.X);
    DrawSizeSplitter();
}

void TViewManagerDockTree::SplitterMouseUp()
{
    delete m_splitterLine;
    TDockZone* zone = std::exchange(m_sizingZone, nullptr);
    if (zone && zone->NextVisible())
        MoveSplitter(*zone, m_splitterPos);
}

bool TViewManagerDockTree::eventFilter(QObject*, QEvent* event)
{
    bool consumed = false;
    CatchAndReport([&] { consumed = m_control.UseDockManager && WindowProc(*event); });
    return consumed;
}

TRect TViewManagerDockTree::SiteRect() const
{
    return ToRect(m_control.contentsRect());
}

TRect TViewManagerDockTree::SiteToScreen(const TRect& rect) const
{
    return m_control.ClientToScreen(rect);
}

void TViewManagerDockTree::InvalidateSite()
{
    m_control.update();
}

QStringList TViewManagerDockTree::HiddenClientNames() const
{
    QStringList names;
    for (const TDockControl* client : m_control.DockClients()) {
        if (!client->Visible() && !client->Name().isEmpty())
            names << client->Name();
    }
    return names;
}

IDockClient* TViewManagerDockTree::FindControl(const QString& name) const
{
    return m_control.FindDockableControl(name);
}

void TViewManagerDockTree::DockControl(IDockClient& client, bool hide)
{
    auto& control = static_cast<TDockControl&>(client);
    if (hide)
        control.hide();
    control.Dock(&m_control, nullptr, alNone);
}

bool TViewManagerDockTree::WindowProc(QEvent& event)
{
    switch (event.type()) {
    case QEvent::Paint: {
        QPainter painter(&m_control);
        PaintSite(painter);
        return false;
    }
    case QEvent::MouseMove:
        SplitterMouseMove(PointOf(static_cast<QMouseEvent&>(event)));
        UpdateCursor(PointOf(static_cast<QMouseEvent&>(event)));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return MouseDown(static_cast<QMouseEvent&>(event));
    case QEvent::MouseButtonRelease: return MouseUp(static_cast<QMouseEvent&>(event));
    case QEvent::ContextMenu:
        // The right button has opened the view's menu already.
        return InternalHitTest(ToPoint(static_cast<QContextMenuEvent&>(event).pos())).Code == HTCAPTION;
    case QEvent::ToolTip: return ShowHint(static_cast<QHelpEvent&>(event));
    default: return false;
    }
}

bool TViewManagerDockTree::MouseDown(const QMouseEvent& event)
{
    const TZoneHit hit = InternalHitTest(PointOf(event));
    TDockControl* control = ControlOf(hit);
    const QPoint screenPoint = event.globalPosition().toPoint();
    if (auto* view = dynamic_cast<TView*>(control); view && event.button() == Qt::RightButton) {
        if (hit.Code == HTCAPTION)
            view->ViewActionListPopupMenu->popup(screenPoint);
        return hit.Code == HTCAPTION;
    }
    if (event.button() != Qt::LeftButton)
        return false;

    switch (hit.Code) {
    case HTBORDER: SplitterMouseDown(*hit.Zone, PointOf(event)); return true;
    case HTCLOSE: m_closing = control; return true;
    case HTCAPTION:
        if (event.type() == QEvent::MouseButtonDblClick) {
            control->ManualDock(nullptr, nullptr, alTop);
            control->Activate();
        } else {
            if (control->DragMode == dmAutomatic)
                control->BeginDrag(screenPoint);
            control->SetFocus();
        }
        return true;
    default: return false;
    }
}

bool TViewManagerDockTree::MouseUp(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    if (m_splitterLine) {
        SplitterMouseUp();
        return true;
    }
    TDockControl* pressed = std::exchange(m_closing, nullptr);
    const TZoneHit hit = InternalHitTest(PointOf(event));
    if (hit.Code == HTCLOSE && ControlOf(hit) == pressed)
        pressed->hide();
    return pressed != nullptr;
}

bool TViewManagerDockTree::ShowHint(const QHelpEvent& event)
{
    const TZoneHit hit = InternalHitTest(ToPoint(event.pos()));
    if (hit.Code == HTBORDER) {
        QToolTip::hideText();
    } else if (hit.Code == HTCAPTION || hit.Code == HTCLOSE) {
        const TDockControl& control = *ControlOf(hit);
        const auto* view = dynamic_cast<const TView*>(&control);
        QToolTip::showText(event.globalPos(), PlainTextHint(view ? view->Caption_() : control.windowTitle()),
                           &m_control, ToQRect(CaptionRect(control)));
    } else {
        return false;
    }
    return true;
}

void TViewManagerDockTree::UpdateCursor(TPoint point)
{
    if (m_sizingZone)
        return;
    if (const TZoneHit hit = InternalHitTest(point); hit.Code == HTBORDER)
        m_control.setCursor(IsStacked(*hit.Zone) ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        m_control.setCursor(Qt::ArrowCursor);
}

void TViewManagerDockTree::DrawSizeSplitter()
{
    if (!m_splitterLine)
        m_splitterLine = new TSplitterLine(&m_control);
    const TRect zone = m_sizingZone->Bounds();
    const int begin = m_splitterPos - SplitterWidth / 2;
    m_splitterLine->setGeometry(IsStacked(*m_sizingZone) ? QRect(zone.Left, begin, zone.Width(), SplitterWidth)
                                                         : QRect(begin, zone.Top, SplitterWidth, zone.Height()));
    m_splitterLine->show();
}

}  // namespace Lumora
