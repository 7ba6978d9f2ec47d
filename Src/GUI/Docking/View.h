#pragma once

#include "Platform/Widgets/DockControl.h"

class QAction;
class QMenu;

namespace Lumora {

class TQBFStreamWinTypes;
class TView;
class TViewManager;

using TViewNotifyEvent = std::function<void(TObject* sender, TView* view)>;

/// Base of the editor's tool windows. A view docks into its manager, shares tabs with other views, or floats. Its
/// `objectName` identifies it in stored layouts. Hiding a view closes it: its manager frees it soon after.
class TView : public TDockControl {
    LUMORA_CLASS(TView, TDockControl)
public:
    /// Set by the manager's list.
    TViewManager* ViewManager = nullptr;
    /// The focus has come into the view, or has gone to another part of the program.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    /// @name The menu of the caption bar; its actions are also among the view's `actions`
    /// @{
    QMenu* const ViewActionListPopupMenu;
    QAction* const ResizeWidthAction;
    QAction* const ResizeHeightAction;
    /// @}

    explicit TView(QWidget* owner = nullptr);
    ~TView() override;

    /// The name that users know this class of view by; a class function.
    virtual QString Caption() const { return {}; }
    /// The caption of this very view.
    virtual QString Caption_() const { return Caption(); }

    bool AllowDocking() const { return m_allowDocking; }
    virtual void SetAllowDocking(bool allow);
    /// Tabs share the modes of their container.
    TViewSizeModes GetSizeModes() const override;
    void SetSizeModes(TViewSizeModes modes);

    /// A descendant appends its own values. Both give false in place of an exception.
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
    /// Called when the whole layout has been loaded.
    virtual void DoAfterLoad() {}
    /// For the host to call.
    virtual void InitView() {}

    struct TDockingRect {
        TAlign Align = alNone;
        /// On the screen; empty for alNone.
        TRect Rect;
    };
    /// What a drop at that point of the view means: the outer fifths stand for its sides.
    TDockingRect ComputeDockingRect(TPoint point) const;
    /// The side that the drag's position stands for; without a position, the one it names.
    TAlign DropSide(const TDockDrag& drag) const;

    void Dock(TDockControl* site, TDockControl* dropControl, TAlign side) override;
    bool DockOver(TDockDrag& drag) override;

protected:
    /// Fire OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    /// A view dropped on the centre joins this one in a tab container.
    void DockDrop(const TDockDrag& drag) override;
    bool DoUnDock(TDockControl* newTarget, TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;
    void DoEndDock() override;
    void VisibleChanged() override;
    TDockControl* CreateFloatingDockSite() override;

private:
    void InitSizeModeAction(QMenu& menu, QAction& action, TViewSizeMode mode);
    void FocusChanged(const QWidget* focus);
    void JoinAsTabs(TView& other);
    TView* TabContainer() const;

    bool m_allowDocking = true;
    TViewSizeModes m_sizeModes = AllViewSizeModes;
    bool m_entered = false;
    QMetaObject::Connection m_focusWatch;
};

/// The Caption_ of those controls that are views, separated by commas.
QString JoinViewCaptions(const std::vector<TDockControl*>& controls);

}  // namespace Lumora
