#pragma once

#include "Platform/Runtime/Class.h"

#include <memory>
#include <vector>

namespace Lumora {

using TListIndexEvent = std::function<void(TObject* sender, int index)>;

/// An object list that reports its changes, and holds the reports back between BeginUpdate and EndUpdate.
class TObjectListEvent : public TObject, public virtual IInterface {
    LUMORA_CLASS(TObjectListEvent, TObject)
public:
    /// An object on its way into the list: a unique_ptr for a list that owns its objects, else a plain pointer.
    class TItem {
    public:
        TItem(TObject* object) : m_object(object) {}
        template <typename T>
        TItem(std::unique_ptr<T> object) : m_object(object.get()), m_owned(std::move(object))
        {
        }

    private:
        friend class TObjectListEvent;

        TObject* m_object;
        std::unique_ptr<TObject> m_owned;
    };

    /// Any change.
    TNotifyEvent OnChange;
    TListIndexEvent OnAdded;
    TListIndexEvent OnDeleted;
    TListIndexEvent OnModified;
    /// An object has entered the list; this one is never held back.
    TListIndexEvent OnInitObject;

    explicit TObjectListEvent(bool ownsObjects = true) : m_ownsObjects(ownsObjects) {}

    /// Destroys a list that was shared as an interface. Throws, and leaves it, while others still hold it.
    static void Free(std::shared_ptr<TObjectListEvent>& list);

    template <typename Interface>
    bool SupportsInterface() const
    {
        return Is<Interface>(this);
    }

    bool OwnsObjects() const { return m_ownsObjects; }
    int Count() const { return int(m_items.size()); }
    TObject* GetItem(int index) const;
    int IndexOf(const TObject* object) const;

    /// Returns the index.
    int Add(TItem item);
    void Insert(int index, TItem item);
    void SetItem(int index, TItem item);
    void Delete(int index);
    /// Returns and reports the index that the object had, also the -1 of one that was not in the list.
    int Remove(const TObject* object);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);

    virtual void BeginUpdate();
    /// The outermost fires OnChange once, if anything has changed.
    virtual void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    bool Changed() const { return m_changed; }

protected:
    virtual void DoChange();
    virtual void DoAdded(int index) { Report(OnAdded, index); }
    virtual void DoDeleted(int index) { Report(OnDeleted, index); }
    virtual void DoModified(int index) { Report(OnModified, index); }
    virtual void DoInitObject(int index);

private:
    void Report(const TListIndexEvent& event, int index);
    void CheckOwnership(const TItem& item) const;
    TItem Take(int index);

    std::vector<TItem> m_items;
    bool m_ownsObjects;
    int m_updateCount = 0;
    bool m_changed = false;
};

}  // namespace Lumora
