#include "Platform/Widgets/DockForm.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace Lumora {

namespace {

constexpr int Border = TDockForm::Margins.left();
constexpr int CornerReach = 16;

Qt::CursorShape ResizeCursor(Qt::Edges edges)
{
    const bool sideways = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (sideways && upright)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    return sideways ? Qt::SizeHorCursor : upright ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

}  // namespace

TDockForm::TDockForm(QWidget* owner) : TDockControl(owner), m_closeButton(new QToolButton(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_Hover);
    setContentsMargins(Margins);
    setMinimumSize(MinimumSize);

    m_closeButton->setText("×");
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
}

void TDockForm::Reveal()
{
    raise();
}

bool TDockForm::ClientCanDock() const
{
    return DockClients().front()->DragMode == dmAutomatic;
}

void TDockForm::DoAddDockClient(TDockControl& client)
{
    DockClientVisibilityChanged(client);
}

void TDockForm::DoRemoveDockClient(TDockControl& client)
{
    DockClientVisibilityChanged(client);
    if (DockClients().empty())
        deleteLater();
}

void TDockForm::DockClientVisibilityChanged(TDockControl&)
{
    RealignClients(false);
    setVisible(VisibleDockClientCount() > 0);
}

bool TDockForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setCursor(ResizeCursor(EdgesAt(static_cast<QHoverEvent*>(event)->position().toPoint())));
        break;
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange: update(); break;
    default: break;
    }
    return Inherited::event(event);
}

void TDockForm::resizeEvent(QResizeEvent* event)
{
    const QRect bar = TitleBar();
    m_closeButton->setGeometry(bar.right() + 1 - bar.height(), bar.top(), bar.height(), bar.height());
    Inherited::resizeEvent(event);
}

void TDockForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const bool active = windowHandle() && windowHandle() == QGuiApplication::focusWindow();
    const QRect bar = TitleBar().adjusted(0, 0, -m_closeButton->width() - 1, 0);
    painter.fillRect(bar, palette().color(active ? QPalette::Highlight : QPalette::Mid));
    const QRect text = bar.adjusted(Border, 0, -Border, 0);
    painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(windowTitle(), Qt::ElideRight, text.width()));
}

void TDockForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || DockClients().empty() || contentsRect().contains(point))
        return;
    if (const Qt::Edges edges = EdgesAt(point))
        windowHandle()->startSystemResize(edges);
    else if (ClientCanDock())
        DockClients().front()->BeginDrag(event->globalPosition().toPoint());
    else
        windowHandle()->startSystemMove();
}

QRect TDockForm::TitleBar() const
{
    return {Border, Border, width() - 2 * Border, Margins.top() - Border - 2};
}

Qt::Edges TDockForm::EdgesAt(QPoint point) const
{
    Qt::Edges edges;
    if (!rect().adjusted(Border, Border, -Border, -Border).contains(point)) {
        edges.setFlag(Qt::LeftEdge, point.x() < CornerReach);
        edges.setFlag(Qt::TopEdge, point.y() < CornerReach);
        edges.setFlag(Qt::RightEdge, point.x() >= width() - CornerReach);
        edges.setFlag(Qt::BottomEdge, point.y() >= height() - CornerReach);
    }
    return edges;
}

}  // namespace Lumora
