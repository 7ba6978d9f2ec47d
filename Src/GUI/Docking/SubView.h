#pragma once

#include "GUI/Docking/View.h"

namespace Lumora {

/// Base of the views that hold other views. A descendant's destructor calls FreeViews.
class TSubView : public TView {
    LUMORA_CLASS(TSubView, TView)
public:
    using TView::TView;

    /// The site that the views are docked into.
    virtual TDockControl* GetDockSiteControl() const = 0;
    virtual int GetViewCount() const { return GetDockSiteControl()->DockClientCount(); }
    /// Null for an index beyond the views.
    virtual TView* GetView(int index) const;
    virtual IDockManager* GetDockManager() const { return GetDockSiteControl()->DockManager(); }

    /// Whether the container stays when it is left with one view.
    virtual bool GetDontDeleteSelf() const { return m_dontDeleteSelf; }
    virtual void SetDontDeleteSelf(bool value) { m_dontDeleteSelf = value; }

    /// Floats every view where it is on the screen.
    virtual void FloatClients();
    void FreeViews();

    /// Those of its views.
    QString Caption_() const override { return JoinViewCaptions(GetDockSiteControl()->DockClients()); }

private:
    bool m_dontDeleteSelf = false;
};

/// A container that divides its area among its views, as the manager does.
class TJoinView : public TSubView {
    LUMORA_CLASS(TJoinView, TSubView)
public:
    explicit TJoinView(QWidget* owner = nullptr);
    ~TJoinView() override;

    TDockControl* GetDockSiteControl() const override { return m_site; }
    void SetAllowDocking(bool allow) override;
    TDockControl* FindDockableControl(const QString& name) const override;

protected:
    void DoAddDockClient(TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;

private:
    TDockControl* const m_site = this;
};

}  // namespace Lumora
