/*
 * Keeps an ordered list of views and, with it, each view's link to its manager. Views enter
 * through Insert or SetItem, where Attach first takes them out of another manager's list; they
 * leave through Delete, which tells the handlers before the view is unlinked.
 */
#include "GUI/Docking/ViewList.h"

#include "GUI/Docking/ViewManager.h"

#include <algorithm>
#include <utility>

namespace Lumora {

TViewList::~TViewList()
{
    if (Manager) {
        for (TView* view : m_views)
            Detach(*view);
    }
}

int TViewList::IndexOf(const TView* view) const
{
    const auto found = std::ranges::find(m_views, view);
    return found == m_views.end() ? -1 : int(found - m_views.begin());
}

TView* TViewList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return m_views[index];
}

int TViewList::Add(TView* view)
{
    Insert(Count(), view);
    return IndexOf(view);
}

void TViewList::Insert(int index, TView* view)
{
    CheckIndex(index, Count() + 1);
    if (IndexOf(view) >= 0)
        return;
    m_views.insert(m_views.begin() + index, view);
    Attach(*view);
    if (OnViewAdded)
        OnViewAdded(this, view);
}

void TViewList::SetItem(int index, TView* view)
{
    CheckIndex(index, Count());
    TView* replaced = std::exchange(m_views[index], view);
    // The slot already holds the new view, so setting a view over itself finds it still listed and
    // does not detach it.
    if (IndexOf(replaced) < 0)
        Detach(*replaced);
    Attach(*view);
}

int TViewList::Remove(TView* view)
{
    const int index = IndexOf(view);
    if (index >= 0)
        Delete(index);
    return index;
}

void TViewList::Delete(int index)
{
    TView* view = GetItem(index);
    // The view may be on its way to destruction, so it has to leave the list whatever a handler does.
    CatchAndReport([&] {
        if (Manager)
            Manager->DoDeleteView(view);
        if (OnViewDeleting)
            OnViewDeleting(this, view);
    });
    // Erased by value, because a handler may have removed the view or shifted the indexes; only
    // the call that really erased it detaches it.
    if (std::erase(m_views, view) > 0)
        Detach(*view);
    if (Manager)
        Manager->DoDeletedView();
}

void TViewList::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

void TViewList::Attach(TView& view)
{
    // Leaving the old manager's list clears the link, so this must come before the new one is set.
    if (view.ViewManager && view.ViewManager != Manager)
        view.ViewManager->Views.Remove(&view);
    view.ViewManager = Manager;
    if (Manager) {
        view.SetOwner(Manager);
        view.SetAllowDocking(Manager->AllowDocking());
    }
}

void TViewList::Detach(TView& view)
{
    if (view.ViewManager == Manager)
        view.ViewManager = nullptr;
}

}  // namespace Lumora
