/*
 * Supplies what selection views share: descending into groups, going to an object by its path,
 * firing events and updating the active objects. The two select methods call each other virtually,
 * so a descendant's override is reached at each level of the recursion.
 */
#include "GUI/Views/SlideShowTreeControlViewUnit.h"

#include <algorithm>

namespace Lumora {

void TSlideShowTreeControlView::SelectSlideShowObject(TSlideShowObject* object, bool withChildren)
{
    if (withChildren && object && object->ChildList())
        SelectSlideShowObjects(*object->ChildList(), withChildren);
}

void TSlideShowTreeControlView::SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren)
{
    // A copy: the list may be that of the active objects, which follows the selection.
    for (TSlideShowObject* object : std::vector(objects.Items()))
        SelectSlideShowObject(object, withChildren);
}

void TSlideShowTreeControlView::GotoSlideShowObject(TSlideShowObject* object)
{
    if (object)
        GotoSlideShowObjectPath(object->Path());
}

void TSlideShowTreeControlView::FrameEnter()
{
    if (const auto onEnter = GetOnEnter())
        onEnter(this);
}

void TSlideShowTreeControlView::FocusChangedEvent()
{
    if (m_onFocusedNode)
        m_onFocusedNode(this);
}

void TSlideShowTreeControlView::SelectionChangedEvent()
{
    if (m_onSelection)
        m_onSelection(this);
}

bool TSlideShowTreeControlView::SetActiveObjects(std::vector<TSlideShowObject*> selection, TSlideShowObject* focused)
{
    if (selection.empty() && focused)
        selection = {focused};
    // Rotating brings the focused object to the front and keeps the order of the others: A, B, C
    // with C focused becomes C, A, B. A focused object outside the selection changes nothing.
    if (const auto position = std::ranges::find(selection, focused); position != selection.end())
        std::rotate(selection.begin(), position, position + 1);

    TSlideShowObjectList* active = ActiveObjects();
    // The comparison includes the order, so moving the focus within an unchanged selection can
    // count as a change.
    if (!active || active->Items() == selection)
        return false;
    active->Clear();
    for (TSlideShowObject* object : selection)
        active->Add(object);
    ActiveObjectsChangedEvent();
    return true;
}

}  // namespace Lumora
