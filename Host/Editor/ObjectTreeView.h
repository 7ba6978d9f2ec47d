/*
 * Declares a view that wraps one TSlideShowTree, and a plugin that names the view's class. The
 * tree answers the selection queries, while the document steers the view through the other
 * overrides: InitSlideShow hands it the show, SlideShowModified has it replay the queued changes,
 * and SelectionChanged and FocusedNodeChanged make it follow another view.
 */
#pragma once

#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/SlideShowTreeControlViewUnit.h"

namespace Lumora {

class TSlideShowTree;

/// The library's object tree as a view. It follows the selection and the focus of the other views.
class TObjectTreeView : public TSlideShowTreeControlView {
    LUMORA_CLASS(TObjectTreeView, TSlideShowTreeControlView)
public:
    static constexpr int CaptionColumnWidth = 225;

    // The view's destructor deletes it explicitly instead of leaving that to Qt's parent. The
    // pointer is const, so the tree stays the same for the view's lifetime.
    TSlideShowTree* const Tree;

    explicit TObjectTreeView(QWidget* owner = nullptr);
    ~TObjectTreeView() override;

    QString Caption() const override;
    void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) override;
    void SlideShowModified() override;
    void SelectionChanged(ISlideShowTreeControl* sender) override;
    void FocusedNodeChanged(ISlideShowTreeControl* sender, TSlideShowObject* object) override;

    TSlideShowObject* GetFirstSelected() override;
    TSlideShowObject* GetLastSelected() override;
    TSlideShowObject* GetNextSelected(TSlideShowObject* object) override;
    std::optional<TSlideShowObjectRefList> GetSortedSelection() override;
    std::optional<TSlideShowObjectRefList> GetSortedSelectionWithoutChildren() override;
    std::optional<TSlideShowObjectRefList> GetVisibleSelection() override;
    bool IsSlideShowObjectSelected(TSlideShowObject* object) override;
    TSlideShowObject* FocusedNode() override;
    int SelectedCount() override;

    void SetFocusedNode(TSlideShowObject* object) override;
    void ClearSelection() override;
    void InvertSelection() override;
    void SelectAll() override;
    void SelectSlideShowObject(TSlideShowObject* object, bool withChildren) override;
    void SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren) override;
    void GotoSlideShowObjectPath(const TPath& path) override;

private:
    // Turns the tree's selection into the active objects, provided that the tree has the keyboard
    // focus; otherwise it returns without telling anybody.
    void TreeSelectionChanged();
    /// Empty for null and for an object that is not in the document.
    TPath PathOf(const TSlideShowObject* object) const;
};

class TObjectTreeViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TObjectTreeViewPlugin, TViewPlugin)
public:
    // Links the plugin to the view by its class object alone; no view is created here.
    const TClass* ViewClass() const override { return TObjectTreeView::Class(); }
};

}  // namespace Lumora
