/*
 * Queues change records in order of arrival; the overload that takes an object also stores the
 * path it has at that moment.
 */
#include "Chore/Document/Updates.h"

#include "Chore/Document/SlideShowObject.h"

namespace Lumora {

void TUpdateList::Add(TObject* sender, TSlideShowObject* object, TUpdateType type, TUpdateItemMoreInfo more, TPath path)
{
    m_items.push_back({object, type, sender, more, std::move(path)});
}

void TUpdateList::Add(TObject* sender, TSlideShowObject& object, TUpdateType type, TUpdateItemMoreInfo more)
{
    Add(sender, &object, type, more, object.Path());
}

TUpdateItem TUpdateList::GetItems(int index) const
{
    CheckIndex(index, Count());
    return m_items[index];
}

void TUpdateList::SetItems(int index, TUpdateItem item)
{
    CheckIndex(index, Count());
    m_items[index] = std::move(item);
}

// Later records move down by one, so a loop with a rising index must not advance after deleting.
void TUpdateList::Delete(int index)
{
    CheckIndex(index, Count());
    m_items.erase(m_items.begin() + index);
}

}  // namespace Lumora
