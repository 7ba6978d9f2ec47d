#pragma once

#include "GUI/Docking/DockPageControl.h"
#include "GUI/Docking/SubView.h"

namespace Lumora {

/// A container that shows its views as tabs.
class TPageControlJoinView : public TSubView {
    LUMORA_CLASS(TPageControlJoinView, TSubView)
public:
    TDockPageControl* const PageControl;
    /// Read with the view's record, and applied once the tabs are there.
    int ActivePageToRestore = 0;

    explicit TPageControlJoinView(QWidget* owner = nullptr);
    ~TPageControlJoinView() override;

    TDockControl* GetDockSiteControl() const override { return PageControl; }
    TView* GetView(int index) const override;
    void SetDontDeleteSelf(bool value) override;
    void SetAllowDocking(bool allow) override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    void DoAfterLoad() override;

    bool DockOver(TDockDrag& drag) override;

protected:
    void DockDrop(const TDockDrag& drag) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PageControlChange();
};

}  // namespace Lumora
