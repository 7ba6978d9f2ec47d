/*
 * Follows the pointer through an event filter on the whole application, from the press on a
 * control until the drop, and previews where the control would go. Handle() waits until the
 * pointer has moved far enough, then MoveTo() looks for a site, lets it fill in m_drag and shows
 * the result, which Drop() finally carries out. A control that floats moves with its window during
 * the drag, while a docked one stays in its site until the drop. Each drag has one object, which
 * End() removes.
 */
#include "Platform/Widgets/DockDragger.h"

#include "Platform/Widgets/DockForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>

namespace Lumora {

namespace {

constexpr int OutlineWidth = 3;

/// A window of its own, so that it shows above floating windows and outside the program's.
std::unique_ptr<QWidget> CreateOutline()
{
    // Transparent for input and shown without activation, so that it takes neither the mouse nor
    // the focus from the drag.
    auto outline = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput);
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->setAttribute(Qt::WA_ShowWithoutActivating);
    outline->setBackgroundRole(QPalette::Highlight);
    outline->setAutoFillBackground(true);
    return outline;
}

QRect FloatingBounds(const TDockControl& control, QPoint pointer)
{
    if (control.Floating())
        return control.window()->geometry();
    QRect bounds = QRect(QPoint(), control.UndockSize.isValid() ? control.UndockSize : control.size());
    bounds += TDockForm::Margins;
    // Held by its title bar, as far along it as the control was grasped.
    const int grasp = std::clamp(control.mapFromGlobal(pointer).x(), 0, control.width());
    // Scales the grasp to the width of the window: 50 along a control 199 wide becomes 100 in a
    // window 400 wide. The added 1 avoids a division by zero and keeps the pointer inside at the
    // right end.
    bounds.moveTopLeft(pointer - QPoint(grasp * bounds.width() / (control.width() + 1), TDockForm::Margins.top() / 2));
    return bounds;
}

}  // namespace

void TDockDragger::Start(TDockControl& control, QPoint screenPoint)
{
    // The control is the parent, so the dragger goes with it if it is deleted during the drag.
    qApp->installEventFilter(new TDockDragger(control, screenPoint));
}

TDockDragger::TDockDragger(TDockControl& control, QPoint screenPoint)
    : QObject(&control), m_control(control), m_start(screenPoint), m_startBounds(FloatingBounds(control, screenPoint))
{
}

TDockDragger::~TDockDragger()
{
    SetSite(nullptr);
}

bool TDockDragger::eventFilter(QObject* watched, QEvent* event)
{
    bool consumed = false;
    // The filter also sees events on their way to a QWindow; counting only those for widgets keeps
    // one event from being handled twice.
    if (watched->isWidgetType())
        CatchAndReport([&] { consumed = Handle(*event); });
    return consumed;
}

bool TDockDragger::Handle(QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: break;
    case QEvent::MouseButtonDblClick:
        // The press was the second click of a double click, which floats or docks the control: no drag begins.
        if (!m_dragging)
            End();
        return m_dragging;
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::Shortcut: return m_dragging;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (m_dragging)
            HandleKey(static_cast<QKeyEvent&>(event));
        return m_dragging;
    default: return false;
    }

    const auto& mouse = static_cast<QMouseEvent&>(event);
    const QPoint point = mouse.globalPosition().toPoint();
    const bool mayDock = !mouse.modifiers().testFlag(Qt::ControlModifier);
    // A release no longer lists its own button, so letting go of the left one leads to the drop,
    // while releasing another counts as a move. Without a drag under way End() just cleans up, and
    // the event still reaches its widget as a click.
    if (mouse.buttons().testFlag(Qt::LeftButton)) {
        const QPoint way = point - m_start;
        m_dragging = m_dragging || std::max(std::abs(way.x()), std::abs(way.y())) >= Threshold;
        if (m_dragging)
            MoveTo(point, mayDock);
    } else if (m_dragging && event.type() == QEvent::MouseButtonRelease) {
        MoveTo(point, mayDock);
        Drop();
    } else {
        End();
    }
    return m_dragging;
}

void TDockDragger::HandleKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Control) {
        // The pointer has not moved, but holding Ctrl prevents docking, so the same position is
        // judged anew. DragPos is set, since keys get here only while dragging.
        MoveTo(ToQPoint(m_drag.DragPos.value()), event.type() == QEvent::KeyRelease);
    } else if (event.key() == Qt::Key_Escape) {
        if (m_control.Floating())
            m_control.window()->move(m_startBounds.topLeft());
        End();
    }
}

void TDockDragger::MoveTo(QPoint screenPoint, bool mayDock)
{
    // Reckoned from the start and not from the last move: a pointer 30 to the right of where it
    // was pressed puts the window 30 to the right of its first place.
    const QRect floatingBounds = m_startBounds.translated(screenPoint - m_start);
    if (m_control.Floating())
        m_control.window()->move(floatingBounds.topLeft());

    m_drag = {.Control = &m_control, .DragPos = ToPoint(screenPoint)};
    SetSite(mayDock ? SiteAt(screenPoint) : nullptr);
    if (m_site) {
        // An empty DockRect makes Drop() do nothing, so a refusal by the site does not turn into
        // floating.
        if (!m_site->DockOver(m_drag))
            m_drag.DockRect = {};
    } else if (!m_control.Floating()) {
        m_drag.DockRect = ToRect(floatingBounds);
    }
    ShowPreview();
}

TDockControl* TDockDragger::SiteAt(QPoint screenPoint) const
{
    QWidget* widget = WindowAt(screenPoint);
    if (QWidget* child = widget ? widget->childAt(widget->mapFromGlobal(screenPoint)) : nullptr)
        widget = child;
    // Stops at the window, because a floating window has a parent too, and the search would go on
    // into what lies behind it.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        auto* site = dynamic_cast<TDockControl*>(widget);
        if (site && site->CanDock(m_control))
            return site;
    }
    return nullptr;
}

QWidget* TDockDragger::WindowAt(QPoint screenPoint) const
{
    const QWidget* dragged = m_control.Floating() ? m_control.window() : nullptr;
    const auto counts = [&](const QWidget* window) {
        return window && window != dragged && window != m_outline.get() && window->isVisible() && !window->isMinimized()
               && window->geometry().contains(screenPoint);
    };
    if (QWidget* topmost = QApplication::topLevelAt(screenPoint); counts(topmost))
        return topmost;

    // The desktop does not tell what lies beneath the dragged window, but a window stays above its parent's.
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window with a parent replaces one found earlier; one without is taken only while
        // nothing has been found.
        if (counts(window) && (!found || window->parentWidget()))
            found = window;
    }
    return found;
}

void TDockDragger::SetSite(TDockControl* site)
{
    if (site == m_site)
        return;
    // The old site hears of the leaving before another is entered. The shade is a child of its
    // site, so each site needs a new one.
    if (m_site)
        m_site->DockLeave();
    delete m_shade;
    m_site = site;
    if (site)
        m_shade = new QRubberBand(QRubberBand::Rectangle, site);
}

void TDockDragger::ShowPreview()
{
    const QRect bounds = ToQRect(m_drag.DockRect);
    if (m_shade) {
        m_shade->setGeometry(QRect(m_site->mapFromGlobal(bounds.topLeft()), bounds.size()));
        m_shade->setVisible(!bounds.isEmpty());
    }
    if (!m_outline)
        m_outline = CreateOutline();
    if (!bounds.isEmpty()) {
        const QRect area(QPoint(), bounds.size());
        m_outline->setGeometry(bounds);
        // Leaves only a frame: a preview of 200 by 100 gets a hole of 194 by 94. One too small for
        // a hole stays filled.
        m_outline->setMask(QRegion(area) - area.adjusted(OutlineWidth, OutlineWidth, -OutlineWidth, -OutlineWidth));
    }
    m_outline->setVisible(!bounds.isEmpty());
}

void TDockDragger::Drop()
{
    const TGuardedPtr<TDockControl> site = m_site;
    const TGuardedPtr<TDockControl> control(&m_control);
    // Ends the drag before docking, so that the filter and the preview are gone when sites
    // rearrange. This clears m_site, hence the copy above, but m_drag lasts until the deferred
    // deletion.
    End();
    if (m_drag.DockRect.IsEmpty())
        return;
    if (site)
        m_control.DropOn(*site, m_drag);
    else
        m_control.ManualFloat(m_drag.DockRect);
    // A container may have handed its clients over to the site, and be gone.
    if (TDockControl* dropped = control && control->isVisible() ? control : site)
        dropped->Activate();
}

void TDockDragger::End()
{
    qApp->removeEventFilter(this);
    SetSite(nullptr);
    m_outline.reset();
    // What the drop sets off may free the control while this object is still at work.
    setParent(qApp);
    // Deferred, because the callers still read members after this returns.
    deleteLater();
}

}  // namespace Lumora
