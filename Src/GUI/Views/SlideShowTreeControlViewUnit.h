#pragma once

#include "GUI/Views/SlideShowControlViewUnit.h"

namespace Lumora {

/// Base of the views in which objects are selected. It has no selection itself, and answers every query with nothing.
class TSlideShowTreeControlView : public TSlideShowControlView, public virtual ISlideShowTreeControl {
    LUMORA_CLASS(TSlideShowTreeControlView, TSlideShowControlView)
public:
    using TSlideShowControlView::TSlideShowControlView;

    TSlideShowObject* GetFirstSelected() override { return nullptr; }
    TSlideShowObject* GetLastSelected() override { return nullptr; }
    TSlideShowObject* GetNextSelected(TSlideShowObject*) override { return nullptr; }
    std::optional<TSlideShowObjectRefList> GetSortedSelection() override { return std::nullopt; }
    std::optional<TSlideShowObjectRefList> GetSortedSelectionWithoutChildren() override { return std::nullopt; }
    std::optional<TSlideShowObjectRefList> GetVisibleSelection() override { return std::nullopt; }
    bool IsSlideShowObjectSelected(TSlideShowObject*) override { return false; }
    TSlideShowObject* FocusedNode() override { return nullptr; }
    void SetFocusedNode(TSlideShowObject*) override {}
    void ClearSelection() override {}
    void InvertSelection() override {}
    void SelectAll() override {}
    int SelectedCount() override { return 0; }
    void FocusedNodeChanged(ISlideShowTreeControl*, TSlideShowObject*) override {}
    /// Sees to the children; a descendant selects the object itself and then calls this.
    void SelectSlideShowObject(TSlideShowObject* object, bool withChildren) override;
    void SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren) override;
    void GotoSlideShowObject(TSlideShowObject* object) override;
    void GotoSlideShowObjectPath(const TPath&) override {}

    void SetOnSelectionChange(TSlideShowTreeControlEvent handler) override { m_onSelection = std::move(handler); }
    TSlideShowTreeControlEvent GetOnSelectionChange() const override { return m_onSelection; }
    void SetOnFocusedNodeChange(TSlideShowTreeControlEvent handler) override { m_onFocusedNode = std::move(handler); }
    TSlideShowTreeControlEvent GetOnFocusedNodeChange() const override { return m_onFocusedNode; }

    /// Fires OnEnter.
    void FrameEnter() override;

protected:
    /// @name Firing the events
    /// @{
    virtual void FocusChangedEvent();
    virtual void SelectionChangedEvent();
    /// @}

    /// Makes a selection the active objects, with the focused object first, or the focused object alone when nothing
    /// is selected. When that changes the list, it reports that and returns true.
    bool SetActiveObjects(std::vector<TSlideShowObject*> selection, TSlideShowObject* focused);

private:
    TSlideShowTreeControlEvent m_onSelection;
    TSlideShowTreeControlEvent m_onFocusedNode;
};

}  // namespace Lumora
