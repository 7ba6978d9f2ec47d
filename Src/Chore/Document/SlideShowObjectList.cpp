/*
 * Holds the nodes of the object tree in order and walks, changes and copies that tree. A list
 * either owns its objects or only refers to them, and the two kinds have separate insertion
 * methods. An owning list makes itself the owner of each object it takes in, numbers it and,
 * inside a document, connects its OnChange to that document. Removal ends in Extract, which closes
 * the gap and renumbers. The walks rely on these owners and indexes, so code that changes m_items
 * directly must restore them.
 */
#include "Chore/Document/SlideShowObjectList.h"

#include "Chore/Document/SlideShow.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

// The document is looked up at each change: an object that was taken out of it may outlive it.
void NotifyDocument(TSlideShowObject* sender, TUpdateItemMoreInfo more, TObject* changeSender)
{
    if (TSlideShow* show = sender->FindOwnerSlideShow())
        show->OnSlideShowObjectModified(sender, more, changeSender);
}

// Goes down to the last object of the last group at each level, taking turns with LastRecursive.
// An object without children is its own last one, and null stays null.
TSlideShowObject* LastBelow(TSlideShowObject* object)
{
    const TSlideShowObjectList* children = object ? object->ChildList() : nullptr;
    return children && !children->Empty() ? children->LastRecursive() : object;
}

}  // namespace

TSlideShowObjectList::TSlideShowObjectList(TObject* owner, bool ownsObjects)
    : m_owner(owner), m_ownsObjects(ownsObjects)
{
}

// NOLINTNEXTLINE(bugprone-exception-escape): Clear passes no index that is out of range
TSlideShowObjectList::~TSlideShowObjectList()
{
    // The owner is being destroyed too, so the objects must no longer reach it.
    ReleaseGuards();
    Clear();
}

void TSlideShowObjectList::SetOwner(TObject* owner)
{
    m_owner = owner;
    // The objects already here must report to the new owner's document, so they are connected
    // again with all their descendants.
    PrepareAllObjects();
    Numerize();
}

TSlideShow* TSlideShowObjectList::FindOwnerSlideShow() const
{
    // An owner can be the document, a group or another list; the last two pass the question
    // upwards. A list without an owner belongs to no document.
    TObject* owner = m_owner;
    if (auto* show = dynamic_cast<TSlideShow*>(owner))
        return show;
    if (const auto* object = dynamic_cast<TSlideShowObject*>(owner))
        return object->FindOwnerSlideShow();
    if (const auto* list = dynamic_cast<TSlideShowObjectList*>(owner))
        return list->FindOwnerSlideShow();
    return nullptr;
}

TSlideShowObject* TSlideShowObjectList::GetItem(int index) const
{
    // An index past the end is an ordinary answer of null, on which GetNextSibling and SetItem
    // rely. A negative one goes on to CheckIndex.
    if (index >= Count())
        return nullptr;
    CheckIndex(index, Count());
    return m_items[index];
}

int TSlideShowObjectList::IndexOf(const TSlideShowObject* object) const
{
    // An owned object knows its index, which saves the search. The comparison guards against an
    // object that is elsewhere, such as a clone that names this list as its owner without being in
    // it.
    if (m_ownsObjects && object && GetItem(object->Index()) == object)
        return object->Index();
    const auto found = std::ranges::find(m_items, object);
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

void TSlideShowObjectList::AssertOwning(bool owning) const
{
    Assert(m_ownsObjects == owning, owning ? "list does not own its objects!" : "list owns its objects!");
}

int TSlideShowObjectList::Add(std::unique_ptr<TSlideShowObject> object)
{
    const int index = Count();
    Insert(index, std::move(object));
    return index;
}

void TSlideShowObjectList::Insert(int index, std::unique_ptr<TSlideShowObject> object)
{
    AssertOwning(true);
    Assert(object != nullptr, "object = nil!");
    CheckIndex(index, Count() + 1);
    // The pointer is released only after the vector has taken it, so the object is not lost if the
    // vector fails to grow.
    m_items.insert(m_items.begin() + index, object.get());
    TSlideShowObject& inserted = *object.release();
    // The index is set here because Numerize starts behind the new object, and does nothing while
    // numbering is off.
    inserted.m_index = index;
    Numerize(index + 1);
    PrepareObject(inserted);
}

void TSlideShowObjectList::SetItem(int index, std::unique_ptr<TSlideShowObject> object)
{
    if (!GetItem(index))
        return;
    // The new object goes in before the old one, now one place further on, is destroyed. An index
    // past the end is ignored, and the replacement is then destroyed with the parameter.
    Insert(index, std::move(object));
    Delete(index + 1);
}

void TSlideShowObjectList::ExchangeObjects(TSlideShowObject& old, std::unique_ptr<TSlideShowObject> replacement)
{
    SetItem(IndexOf(&old), std::move(replacement));
}

// All numbers but the last lead through groups, and the last is the place in the list reached. The
// object is moved only at the end, so after false the caller still has it.
bool TSlideShowObjectList::InsertAtPath(std::unique_ptr<TSlideShowObject>&& object, const TPath& path)
{
    if (path.empty() || path.back() < 0)
        return false;
    TSlideShowObjectList* list = this;
    for (auto index = path.begin(); index + 1 != path.end(); ++index) {
        auto* group = list->ValidIndex(*index) ? dynamic_cast<ICollection*>(list->GetItem(*index)) : nullptr;
        if (!group)
            return false;
        list = &group->CreateCollection();
    }
    // A place past the end means appending: with two children in the first object, the path 0, 5
    // inserts at index 2 of its list.
    list->Insert(std::min(path.back(), list->Count()), std::move(object));
    return true;
}

int TSlideShowObjectList::Add(TSlideShowObject* object)
{
    Insert(Count(), object);
    return Count() - 1;
}

// A list that only refers to objects changes neither their owner nor their index, so they keep
// their place in the tree.
void TSlideShowObjectList::Insert(int index, TSlideShowObject* object)
{
    AssertOwning(false);
    CheckIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, object);
}

void TSlideShowObjectList::SetItem(int index, TSlideShowObject* object)
{
    AssertOwning(false);
    if (index >= Count())
        return;
    CheckIndex(index, Count());
    m_items[index] = object;
}

// Each object comes before its children: A with children B and C, followed by D, gives A, B, C, D.
// This list must not own its objects.
void TSlideShowObjectList::AddObjectsFlat(const TSlideShowObjectList& objects)
{
    for (int i = 0, count = objects.Count(); i < count; ++i) {
        TSlideShowObject* object = objects.GetItem(i);
        Add(object);
        if (const TSlideShowObjectList* children = object->ChildList())
            AddObjectsFlat(*children);
    }
}

// Nothing is destroyed here: for an owning list the caller takes over the object. Its Owner still
// names this list afterwards.
TSlideShowObject* TSlideShowObjectList::Extract(int index)
{
    CheckIndex(index, Count());
    TSlideShowObject* object = m_items[index];
    m_items.erase(m_items.begin() + index);
    Numerize(index);
    return object;
}

std::unique_ptr<TSlideShowObject> TSlideShowObjectList::TakeAt(int index)
{
    AssertOwning(true);
    return std::unique_ptr<TSlideShowObject>(Extract(index));
}

std::unique_ptr<TSlideShowObject> TSlideShowObjectList::Take(const TSlideShowObject* object)
{
    const int index = IndexOf(object);
    return index < 0 ? nullptr : TakeAt(index);
}

void TSlideShowObjectList::Delete(int index)
{
    if (m_ownsObjects)
        TakeAt(index);
    else
        Extract(index);
}

int TSlideShowObjectList::Remove(const TSlideShowObject* object)
{
    const int index = IndexOf(object);
    if (index >= 0)
        Delete(index);
    return index;
}

void TSlideShowObjectList::Clear()
{
    // Deleting from the end leaves no later objects to renumber.
    while (!Empty())
        Delete(Count() - 1);
}

void TSlideShowObjectList::Move(int curIndex, int newIndex)
{
    CheckIndex(curIndex, Count());
    CheckIndex(newIndex, Count());
    TSlideShowObject* object = m_items[curIndex];
    m_items.erase(m_items.begin() + curIndex);
    // The new index counts after the removal: moving A from 0 to 2 in A, B, C gives B, C, A. Only
    // the indexes from the smaller of the two places onwards can change.
    m_items.insert(m_items.begin() + newIndex, object);
    Numerize(std::min(curIndex, newIndex));
}

void TSlideShowObjectList::Sort(const TCompare& compare, bool recursive)
{
    // On a copy, so that a comparison that throws loses no object.
    std::vector<TSlideShowObject*> sorted = m_items;
    // A stable sort keeps objects that compare equal in their present order.
    std::ranges::stable_sort(sorted, [&](TSlideShowObject* a, TSlideShowObject* b) { return compare(a, b) < 0; });
    m_items = std::move(sorted);
    Numerize();
    if (!recursive)
        return;
    for (const TSlideShowObject* object : m_items) {
        if (TSlideShowObjectList* children = object->ChildList())
            children->Sort(compare, true);
    }
}

void TSlideShowObjectList::Assign(const TSlideShowObjectList& source)
{
    if (&source == this)
        return;
    // The source may lie below this list, so it is read before anything is destroyed.
    TSlideShowObjectList copy(nullptr, source.m_ownsObjects);
    for (TSlideShowObject* object : source) {
        if (source.m_ownsObjects)
            copy.Add(object->Clone());
        else
            copy.Add(object);
    }
    // The old objects go into the temporary list together with the old ownership, so its
    // destructor deletes them only if this list owned them.
    std::swap(m_items, copy.m_items);
    std::swap(m_ownsObjects, copy.m_ownsObjects);
    Provisional = source.Provisional;
    // The clones were prepared for the temporary list and must now get this one as their owner.
    PrepareAllObjects();
}

void TSlideShowObjectList::Prepare(TSlideShowObject& object, bool inDocument)
{
    // The owner comes first because NotifyDocument finds the document through it.
    object.SetOwner(this);
    if (inDocument)
        object.OnChange = NotifyDocument;
    TSlideShowObjectList* children = object.ChildList();
    // Children that are only referred to belong to another list and keep their connections.
    if (!children || !children->m_ownsObjects)
        return;
    for (TSlideShowObject* child : *children)
        children->Prepare(*child, inDocument);
}

void TSlideShowObjectList::PrepareObject(TSlideShowObject& object)
{
    // The document is looked up once here and the answer is passed down the whole subtree.
    if (m_ownsObjects)
        Prepare(object, FindOwnerSlideShow() != nullptr);
}

void TSlideShowObjectList::PrepareAllObjects()
{
    for (TSlideShowObject* object : m_items)
        PrepareObject(*object);
}

void TSlideShowObjectList::Numerize(int from)
{
    if (!m_ownsObjects || !Numbering)
        return;
    for (int i = std::max(from, 0), count = Count(); i < count; ++i)
        m_items[i]->m_index = i;
}

int TSlideShowObjectList::GetTotalCount() const
{
    // Groups count along with their children: A with B and C, followed by D, makes 4.
    int count = Count();
    for (const TSlideShowObject* object : m_items) {
        if (const TSlideShowObjectList* children = object->ChildList())
            count += children->GetTotalCount();
    }
    return count;
}

int TSlideShowObjectList::GetTotalLength() const
{
    // Only the direct members are asked, and disabled ones add nothing. The sum has 64 bits, so
    // many long durations cannot overflow before the result is limited to int.
    Int64 length = 0;
    for (const TSlideShowObject* object : m_items) {
        if (object->Enabled())
            length += object->GetDuration();
    }
    return Saturate(length);
}

TSlideShowObject* TSlideShowObjectList::LastRecursive() const
{
    return LastBelow(Last());
}

// Walks in the order of AddObjectsFlat: first into the children, then to the next sibling, then to
// that of the nearest ancestor that has one. With A holding B and C, followed by D, the climb from
// C passes A and finds D. It follows the objects' owners and does not stop at this list.
TSlideShowObject* TSlideShowObjectList::GetNextSlideShowObject(const TSlideShowObject* object) const
{
    if (Empty() || !object)
        return First();
    if (const TSlideShowObjectList* children = object->ChildList(); children && !children->Empty())
        return children->First();
    for (; object && object->Owner(); object = object->GetParent()) {
        if (TSlideShowObject* sibling = object->Owner()->GetNextSibling(object))
            return sibling;
    }
    return nullptr;
}

// The reverse walk: from D back to C, the last below A, from B to its parent A, and from A to
// null. Starting from null gives the last object.
TSlideShowObject* TSlideShowObjectList::GetPrevSlideShowObject(const TSlideShowObject* object) const
{
    if (!object)
        return LastRecursive();
    if (object->Index() > 0 && object->Owner())
        return LastBelow(object->Owner()->GetItem(object->Index() - 1));
    return object->GetParent();
}

TSlideShowObject* TSlideShowObjectList::GetNextSibling(const TSlideShowObject* object) const
{
    return GetItem(object->Index() + 1);
}

TSlideShowObject* TSlideShowObjectList::FindSlideShowObject(const TPath& path) const
{
    // An empty path gives null, as does a number that fits no child.
    TSlideShowObject* object = nullptr;
    for (const int index : path) {
        const TSlideShowObjectList* list = object ? object->ChildList() : this;
        if (!list || !list->ValidIndex(index))
            return nullptr;
        object = list->GetItem(index);
    }
    return object;
}

TSlideShowObjectRefList::TSlideShowObjectRefList(std::initializer_list<TSlideShowObject*> objects)
    : TSlideShowObjectRefList(std::vector(objects))
{
}

TSlideShowObjectRefList::TSlideShowObjectRefList(const std::vector<TSlideShowObject*>& objects)
    : TSlideShowObjectRefList()
{
    for (TSlideShowObject* object : objects)
        Add(object);
}

TSlideShowObjectRefList& TSlideShowObjectRefList::operator=(const TSlideShowObjectRefList& other)
{
    // Assign copies the pointers of a list that only refers to objects, without cloning them.
    Assign(other);
    return *this;
}

}  // namespace Lumora
