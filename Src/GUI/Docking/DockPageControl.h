#pragma once

#include "Platform/Widgets/DockControl.h"

class QTabBar;

namespace Lumora {

class TPageControlJoinView;
class TView;
class TViewManager;

/// A dock site that shows one of its clients at a time, below a row of tabs. Dragging a tab drags its client.
class TDockPageControl : public TDockControl {
    LUMORA_CLASS(TDockPageControl, TDockControl)
public:
    /// Keeps the container from being dissolved; set, too, once that has been asked for.
    bool SuppressDissolve = false;
    /// The user has chosen another tab.
    TNotifyEvent OnChange;

    explicit TDockPageControl(QWidget* owner = nullptr);

    /// The container that it belongs to, and that one's manager; null where there is none.
    virtual TView* GetView() const;
    virtual TViewManager* GetViewManager() const;

    bool AllowDocking() const { return m_allowDocking; }
    void SetAllowDocking(bool allow) { m_allowDocking = allow; }

    QString PageCaption(int index) const;
    /// -1 and null without tabs.
    int ActivePageIndex() const;
    TDockControl* ActivePage() const;
    /// An index without a tab changes nothing.
    void SetActivePageIndex(int index);

    /// Asks the manager to dissolve the container when it is left with one view.
    void DissolveIfSpent();

    bool CanDock(const TDockControl& control) const override;
    bool DockOver(TDockDrag& drag) override;

protected:
    void DockDrop(const TDockDrag& drag) override;
    bool DoUnDock(TDockControl* newTarget, TDockControl& client) override;
    void DoAddDockClient(TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;
    void RevealClient(TDockControl& client) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Change();
    void TakeTabsOf(TPageControlJoinView& container);
    void ArrangePages();

    QTabBar* m_tabs;
    bool m_allowDocking = true;
};

}  // namespace Lumora
