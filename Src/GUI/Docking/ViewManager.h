#pragma once

#include "GUI/Docking/ViewList.h"
#include "GUI/Docking/ViewManagerDockTree.h"
#include "Platform/Runtime/Guarded.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/WindowMessages.h"

#include <QHash>

#include <utility>

namespace Lumora {

class TRegistry;
class TSubView;

inline constexpr TResourceString _sViewFileFilter{"Ansichten (*.view)|*.VIEW"};
inline constexpr TResourceString _sViewFileExt{"view"};

/// Answers with a new view of that class and name, not yet added to the manager, or with null.
using TOnNeedViewNotifyEvent = std::function<TView*(TObject* sender, const QString& className, const QString& name)>;

/// The home of an editor's views. It lays out the docked ones, makes and dissolves their containers, frees those that
/// were closed, and saves and restores the whole arrangement.
///
/// A host adds a named view to Views, then docks it with ManualDock or floats it with ManualFloat.
class TViewManager : public TDockControl {
    LUMORA_CLASS(TViewManager, TDockControl)
public:
    /// @name Work that has to wait until the drag or event under way is over
    /// WParam is the address of the view.
    /// @{
    static constexpr Cardinal WM_DESTROYSUBVIEW = WM_USER + 1;
    static constexpr Cardinal WM_DESTROYVIEW = WM_USER + 2;
    static constexpr Cardinal WM_UPDATECLIENTS = WM_USER + 3;
    /// @}

    /// Far more than an editor has: each kind of view once, and fewer containers than views. A layout of more is
    /// damaged.
    static constexpr int MaxViews = 256;

    TViewList Views{this};
    /// False while a view is dragged over the centre of the container that it is in.
    bool AllowUndock = true;

    TOnNeedViewNotifyEvent OnNeedView;
    /// A view is about to leave Views, and has left it.
    TViewNotifyEvent OnDeleteView;
    TNotifyEvent OnDeletedView;
    /// A layout has been loaded.
    TNotifyEvent OnViewLoaded;

    explicit TViewManager(QWidget* owner = nullptr);

    TViewManagerDockTree& DockTree() const { return static_cast<TViewManagerDockTree&>(*DockManager()); }

    /// Whether views may be docked, undocked, dragged and closed.
    bool AllowDocking() const { return m_allowDocking; }
    void SetAllowDocking(bool allow);
    /// Where the manager lies in its window. Along the top or bottom its caption bars are at the left.
    void SetAlign(TAlign align);

    /// @name The first such view, null when there is none
    /// Class names ignore case.
    /// @{
    virtual TView* FindView(const QString& className, const QString& name) const;
    virtual TView* FindViewClass(const QString& className) const;
    /// Descendants of the class count too.
    virtual TView* FindViewClass(const TClass* viewClass) const;
    /// @}

    /// Adds the views among the control's children.
    virtual void FillViews(QWidget& control, bool recursive);
    /// Frees every view.
    virtual void ClearViews();
    /// Frees the containers; their views are left floating.
    void ClearOwnViews();
    virtual void Clear();

    virtual void UpdateClients();
    /// Fire OnDeleteView and OnDeletedView.
    virtual void DoDeleteView(TView* view);
    virtual void DoDeletedView();

    void PostDestroySubView(TSubView& container);
    void PostDestroyView(TView& view);
    void PostUpdateClients();
    virtual void KillPendingMessages();

    /// @name Layouts
    /// All give false for an error, except that LoadFromQBFStream throws; it gives false for data without chunks.
    /// Loading frees the present views first. Those that a damaged layout does not place are docked at the right.
    /// @{
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
    virtual bool SaveToStream(TStream& stream) const;
    virtual bool LoadFromStream(TStream& stream);
    virtual bool SaveToFile(const QString& fileName) const;
    virtual bool LoadFromFile(const QString& fileName);
    /// As a value of the open key.
    virtual bool SaveToRegistry(TRegistry& registry, const QString& valueName) const;
    virtual bool LoadFromRegistry(const TRegistry& registry, const QString& valueName);
    /// @}

    TDockControl* FindDockableControl(const QString& name) const override;
    bool DockOver(TDockDrag& drag) override;
    void DockLeave() override { AllowUndock = true; }

protected:
    void DockDrop(const TDockDrag& drag) override;
    bool DoUnDock(TDockControl* newTarget, TDockControl& client) override;
    void DoAddDockClient(TDockControl& client) override;
    void DoRemoveDockClient(TDockControl& client) override;
    void DockClientVisibilityChanged(TDockControl& client) override;
    void customEvent(QEvent* event) override;

private:
    bool AcceptsDrag(TDockDrag& drag);
    void HandleMessage(const TWindowMessage& message);
    void Dissolve(TSubView& container);
    /// The listed containers; freeing one may free others.
    std::vector<TGuardedPtr<TSubView>> Containers() const;

    void ReadChunk(TQBFStreamWinTypes& stream, int id);
    void ReadView(TQBFStreamWinTypes& stream);
    TView* ReadViewReference(TQBFStreamWinTypes& stream) const;
    /// FindView among the views that the layout has listed so far.
    TView* FindReadView(const QString& className, const QString& name) const;
    TView* CreateStoredView(const QString& className, const QString& name);
    void SettleLoadedViews();

    bool m_allowDocking = true;
    /// While a layout is read: its views by class name, case folded, and name.
    QHash<std::pair<QString, QString>, TGuardedPtr<TView>> m_readViews;
};

/// A name for a new container, which no container made or loaded so far has.
QString UniqueViewName();

/// Destroys a view, a container with the views in it. Those who are told of it still meet a whole object.
void FreeView(TDockControl& control);

}  // namespace Lumora
