#include "MiscUnits/ObjectListEvent.h"

#include "Platform/Runtime/Text.h"

#include <algorithm>

namespace Lumora {

void TObjectListEvent::Free(std::shared_ptr<TObjectListEvent>& list)
{
    if (list.use_count() > 1)
        throw Exception(Format("Interface wird noch referenziert! %d", list.use_count()));
    list.reset();
}

TObject* TObjectListEvent::GetItem(int index) const
{
    CheckIndex(index, Count());
    return m_items[index].m_object;
}

int TObjectListEvent::IndexOf(const TObject* object) const
{
    const auto found = std::ranges::find(m_items, object, &TItem::m_object);
    return found != m_items.end() ? int(found - m_items.begin()) : -1;
}

void TObjectListEvent::CheckOwnership(const TItem& item) const
{
    Assert(item.m_owned.get() == (m_ownsObjects ? item.m_object : nullptr), "The item does not suit OwnsObjects");
}

TObjectListEvent::TItem TObjectListEvent::Take(int index)
{
    CheckIndex(index, Count());
    TItem item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    return item;
}

int TObjectListEvent::Add(TItem item)
{
    const int index = Count();
    Insert(index, std::move(item));
    return index;
}

void TObjectListEvent::Insert(int index, TItem item)
{
    CheckIndex(index, Count() + 1);
    CheckOwnership(item);
    m_items.insert(m_items.begin() + index, std::move(item));
    DoInitObject(index);
    DoAdded(index);
}

void TObjectListEvent::SetItem(int index, TItem item)
{
    CheckIndex(index, Count());
    CheckOwnership(item);
    m_items[index] = std::move(item);
    DoInitObject(index);
    DoModified(index);
}

void TObjectListEvent::Delete(int index)
{
    Take(index);
    DoDeleted(index);
}

int TObjectListEvent::Remove(const TObject* object)
{
    const int index = IndexOf(object);
    if (index >= 0)
        Take(index);
    DoDeleted(index);
    return index;
}

void TObjectListEvent::Clear()
{
    while (Count() > 0)
        Take(Count() - 1);
    DoChange();
}

void TObjectListEvent::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(m_items[index1], m_items[index2]);
    DoChange();
}

void TObjectListEvent::Move(int curIndex, int newIndex)
{
    CheckIndex(newIndex, Count());
    TItem item = Take(curIndex);
    m_items.insert(m_items.begin() + newIndex, std::move(item));
    DoChange();
}

void TObjectListEvent::BeginUpdate()
{
    if (m_updateCount++ == 0)
        m_changed = false;
}

void TObjectListEvent::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0 && m_changed) {
        DoChange();
        m_changed = false;
    }
}

void TObjectListEvent::DoChange()
{
    if (m_updateCount == 0 && OnChange)
        OnChange(this);
    m_changed = true;
}

void TObjectListEvent::DoInitObject(int index)
{
    if (OnInitObject)
        OnInitObject(this, index);
}

void TObjectListEvent::Report(const TListIndexEvent& event, int index)
{
    if (m_updateCount == 0 && event)
        event(this, index);
    DoChange();
}

}  // namespace Lumora
