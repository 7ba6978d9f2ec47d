#include "GUI/Docking/DockPageControl.h"

#include "GUI/Docking/FloatingViewForm.h"
#include "GUI/Docking/PageControlJoinView.h"
#include "GUI/Docking/ViewManager.h"

#include <QMouseEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int FrameWidth = 2;

}  // namespace

TDockPageControl::TDockPageControl(QWidget* owner) : TDockControl(owner), m_tabs(new QTabBar(this))
{
    DockSite = true;
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->installEventFilter(this);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { CatchAndReport([this] { Change(); }); });
}

TView* TDockPageControl::GetView() const
{
    return dynamic_cast<TView*>(parentWidget());
}

TViewManager* TDockPageControl::GetViewManager() const
{
    const TView* container = GetView();
    return container ? container->ViewManager : nullptr;
}

QString TDockPageControl::PageCaption(int index) const
{
    return m_tabs->tabText(index).replace("&&", "&");
}

int TDockPageControl::ActivePageIndex() const
{
    return m_tabs->currentIndex();
}

TDockControl* TDockPageControl::ActivePage() const
{
    return ActivePageIndex() < 0 ? nullptr : DockClients()[ActivePageIndex()];
}

void TDockPageControl::SetActivePageIndex(int index)
{
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(index);
    ArrangePages();
}

void TDockPageControl::DissolveIfSpent()
{
    auto* container = dynamic_cast<TSubView*>(GetView());
    if (SuppressDissolve || DockClientCount() != 1 || !container || !container->ViewManager)
        return;
    SuppressDissolve = true;
    container->ViewManager->PostDestroySubView(*container);
}

bool TDockPageControl::CanDock(const TDockControl& control) const
{
    const TViewManager* manager = GetViewManager();
    return (!manager || manager->AllowDocking()) && Is<TView>(&control) && control.HostDockSite() != this
           && Inherited::CanDock(control);
}

bool TDockPageControl::DockOver(TDockDrag& drag)
{
    if (auto* container = dynamic_cast<TPageControlJoinView*>(GetView()))
        return container->DockOver(drag);
    const bool accept = m_allowDocking && Is<TView>(drag.Control) && drag.Control->HostDockSite() != this;
    drag.DropAlign = alClient;
    drag.DockRect = accept ? ClientToScreen(ToRect(rect())) : TRect();
    return accept && Inherited::DockOver(drag);
}

void TDockPageControl::DockDrop(const TDockDrag& drag)
{
    auto* container = dynamic_cast<TPageControlJoinView*>(GetView());
    const TAlign side = container && drag.DropAlign != alClient ? container->DropSide(drag) : alClient;
    if (side != alNone && side != alClient)
        drag.Control->ManualDock(container, nullptr, side);
    else if (auto* dropped = dynamic_cast<TPageControlJoinView*>(drag.Control))
        TakeTabsOf(*dropped);
    else if (drag.Control->HostDockSite() != this)
        Inherited::DockDrop(drag);
}

bool TDockPageControl::DoUnDock(TDockControl*, TDockControl&)
{
    const TViewManager* manager = GetViewManager();
    return m_allowDocking && (!manager || manager->AllowUndock);
}

void TDockPageControl::DoAddDockClient(TDockControl& client)
{
    const auto* view = dynamic_cast<TView*>(&client);
    const QSignalBlocker blocker(m_tabs);
    const int index = m_tabs->addTab((view ? view->Caption() : client.windowTitle()).replace(u'&', "&&"));
    m_tabs->setTabData(index, quintptr(&client));
    SetActivePageIndex(index);
    TFloatingViewForm::UpdateCaptionAround(*this);
}

void TDockPageControl::DoRemoveDockClient(TDockControl& client)
{
    const QSignalBlocker blocker(m_tabs);
    for (int index = m_tabs->count() - 1; index >= 0; --index) {
        if (m_tabs->tabData(index) == quintptr(&client))
            m_tabs->removeTab(index);
    }
    ArrangePages();
    TFloatingViewForm::UpdateCaptionAround(*this);
    DissolveIfSpent();
}

void TDockPageControl::RevealClient(TDockControl& client)
{
    SetActivePageIndex(int(std::ranges::find(DockClients(), &client) - DockClients().begin()));
}

bool TDockPageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonPress && m_allowDocking) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = m_tabs->tabAt(mouse->position().toPoint());
        if (index >= 0 && mouse->button() == Qt::LeftButton)
            DockClients()[index]->BeginDrag(mouse->globalPosition().toPoint());
    }
    return false;
}

void TDockPageControl::resizeEvent(QResizeEvent*)
{
    CatchAndReport([this] { ArrangePages(); });
}

void TDockPageControl::paintEvent(QPaintEvent*)
{
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = contentsRect() + QMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    frame.tabBarSize = m_tabs->size();
    frame.tabBarRect = m_tabs->geometry();
    frame.selectedTabRect = m_tabs->tabRect(ActivePageIndex());
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TDockPageControl::Change()
{
    ArrangePages();
    if (OnChange)
        OnChange(this);
    DissolveIfSpent();
}

void TDockPageControl::TakeTabsOf(TPageControlJoinView& container)
{
    TDockPageControl& source = *container.PageControl;
    const bool suppressed = std::exchange(source.SuppressDissolve, true);
    for (TDockControl* tab : std::vector(source.DockClients())) {
        if (!tab->ManualDock(this, nullptr, alClient))
            break;
    }
    if (source.DockClients().empty()) {
        // Its tab bar or window may still be handling the drag, so it is freed later.
        container.Dock(nullptr, nullptr, alNone);
        if (!container.ViewManager)
            container.deleteLater();
    } else {
        source.SuppressDissolve = suppressed;
        source.DissolveIfSpent();
    }
}

void TDockPageControl::ArrangePages()
{
    const int tabHeight = m_tabs->sizeHint().height();
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    m_tabs->setGeometry(0, 0, width(), tabHeight);
    const QMargins margins(FrameWidth, std::max(tabHeight - overlap, 0) + FrameWidth, FrameWidth, FrameWidth);
    if (margins != contentsMargins())
        setContentsMargins(margins);
    RealignClients(false);
    for (TDockControl* client : DockClients())
        Conceal(*client, client != ActivePage());
}

}  // namespace Lumora
