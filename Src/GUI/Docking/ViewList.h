#pragma once

#include "GUI/Docking/View.h"

#include <vector>

namespace Lumora {

/// The views of a manager. The list frees none of them; it keeps their ViewManager up to date.
class TViewList : public TObject {
    LUMORA_CLASS(TViewList, TObject)
public:
    /// May be null.
    TViewManager* const Manager;
    TViewNotifyEvent OnViewAdded;
    TViewNotifyEvent OnViewDeleting;

    explicit TViewList(TViewManager* manager = nullptr) : Manager(manager) {}
    ~TViewList() override;

    int Count() const { return int(m_views.size()); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    /// -1 when it is not listed.
    int IndexOf(const TView* view) const;
    TView* GetItem(int index) const;
    TView* First() const { return GetItem(0); }
    TView* Last() const { return GetItem(Count() - 1); }
    auto begin() const { return m_views.begin(); }
    auto end() const { return m_views.end(); }

    /// Returns its index. A view that is listed already stays where it is.
    virtual int Add(TView* view);
    virtual void Insert(int index, TView* view);
    void SetItem(int index, TView* view);
    /// Returns the index it had, or -1.
    virtual int Remove(TView* view);
    virtual void Delete(int index);
    virtual void Clear();

private:
    void Attach(TView& view);
    void Detach(TView& view);

    std::vector<TView*> m_views;
};

}  // namespace Lumora
