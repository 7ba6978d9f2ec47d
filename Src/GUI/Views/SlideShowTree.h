#pragma once

#include "Chore/Document/SlideShow.h"
#include "Platform/Widgets/VirtualStringTree.h"

namespace Lumora {

class TToolBoxPreset;

/// @name Something was dropped; the host makes objects of it and inserts them there (-1: at the end)
/// @{
using TSlideShowTreeOnGetFilesEvent =
    std::function<void(TObject* sender, const QStringList& files, TSlideShowObjectList& list, int insertIndex)>;
using TSlideShowTreeOnGetToolBoxPresetEvent =
    std::function<void(TObject* sender, TToolBoxPreset& preset, TSlideShowObjectList& list, int insertIndex)>;
/// @}

enum TSlideShowTreeColumn : int {
    stcObject,
    stcDuration,
    stcFileSize,
    stcFileDate,
    stcSound,
    stcText,
    stcKeywords,
    stcExif,
    stcFileName,
    stcSlideShow
};

/// A document's objects as a tree with columns, check boxes for Enabled, and drag and drop.
class TSlideShowTree : public TVirtualStringTree {
    LUMORA_CLASS(TSlideShowTree, TVirtualStringTree)
public:
    TNotifyEvent OnWMSetFocus;
    TNotifyEvent OnWMKillFocus;
    /// Dropped objects have been inserted or moved, and the update queue tells how.
    TNotifyEvent OnSlideShowChanged;
    TSlideShowTreeOnGetToolBoxPresetEvent OnGetToolBoxPreset;
    TSlideShowTreeOnGetFilesEvent OnGetFiles;

    /// Captions start with the position among the siblings.
    bool Numerize = true;
    bool EnabledCheckBoxes = true;
    /// Shown in place of the document's top level; whoever sets it also sets the number of top-level nodes.
    TGuardedPtr<TSlideShowObjectList> SlideShowObjectList;

    explicit TSlideShowTree(QWidget* owner = nullptr);

    TSlideShow* SlideShow() const { return m_slideShow; }
    /// Starts anew with the document's top level; null unbinds.
    virtual void SetSlideShow(TSlideShow* slideShow);
    /// Keeps the rows, and says which document the objects of SlideShowObjectList belong to.
    void SetContext(TSlideShow* slideShow) { m_slideShow = slideShow; }
    /// Replaces the columns by those of TSlideShowTreeColumn.
    virtual void CreateSlideShowColumns();

    /// @name From nodes to objects
    /// @{

    /// Null for null and for the root.
    virtual TSlideShowObject* GetSlideShowObject(TVirtualNode* node);
    QString GetSlideShowObjectCaption(TVirtualNode* node);
    bool ParentNodeDisabled(const TVirtualNode& node);
    static bool ParentSelected(const TVirtualNode& node);
    /// @}

    /// @name From objects to nodes; only OpenPath makes any
    /// @{
    struct TObjectNode {
        /// The object's node, or that of the collapsed group that hides it; null when there is neither.
        TVirtualNode* Node = nullptr;
        /// The number of levels between that node and the object.
        int Remaining = 0;
        TPath Path;
    };
    virtual TObjectNode FindSlideShowObjectNode(const TSlideShowObject* object);
    /// The path counts from the children of start, or from the top level.
    TVirtualNode* NodeAtPath(const TPath& path, TVirtualNode* start = nullptr);
    /// Where the path leaves the nodes: the last sibling of that level, or the node that has no children.
    TVirtualNode* LastNodeAtPath(const TPath& path, TVirtualNode* start = nullptr);
    TVirtualNode* FindPointerNode(const TSlideShowObject* object) const;
    /// Expands the groups on the way.
    TVirtualNode* OpenPath(const TPath& path);
    /// @}

    /// @name Selection and focus, in the order of the tree
    /// @{
    virtual TSlideShowObject* FocusedNodeSlideShowObject() { return GetSlideShowObject(FocusedNode()); }
    virtual TSlideShowObject* GetFirstSelectedSlideShowObject() { return GetSlideShowObject(GetFirstSelected()); }
    virtual TSlideShowObject* GetNextSelectedSlideShowObject(const TSlideShowObject* object);
    virtual TSlideShowObject* GetLastSelectedSlideShowObject() { return GetVisibleSelection().Last(); }
    /// With all that lies in selected groups that are collapsed.
    virtual TSlideShowObjectRefList GetSortedSelectionSlideShowObject();
    /// Without those that lie below another selected node.
    virtual TSlideShowObjectRefList GetSortedSelectionWithoutChildrenSlideShowObject();
    virtual TSlideShowObjectRefList GetVisibleSelection();
    virtual bool IsSlideShowObjectSelected(const TSlideShowObject* object);
    /// @}

    /// Replays the document's update queue and leaves it as it is.
    virtual void ApplySlideShowUpdates();
    /// Makes the nodes show the objects that are in their places now.
    void BindNodes();
    /// One undo step. It queues the records for the other views; the caller ends with TSlideShow::CallOnModified().
    virtual void DeleteSelection();

    QString DoGetText(TVirtualNode& node, int column) override;
    TVirtualTreeImage DoGetImageIndex(TVirtualNode& node, int column) override;
    std::optional<QColor> DoGetTextColor(TVirtualNode& node, int column) override;
    QString DoGetHint(TVirtualNode& node) override;
    void DoDragOver(TVirtualTreeDrag& drag) override;
    void DoDragDrop(TVirtualTreeDrag& drag) override;

protected:
    void DoInitNode(TVirtualNode& node) override;
    int DoInitChildren(TVirtualNode& node) override;
    bool DoChecking(TVirtualNode& node) override;
    void DoChecked(TVirtualNode& node) override;
    bool DoRenderData(QMimeData& data) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const TSlideShowObjectList* ListBelow(TVirtualNode& parent);
    TSlideShowObjectRefList ObjectsOf(const std::vector<TVirtualNode*>& nodes);
    bool ShowsAsDisabled(TVirtualNode& node);
    void BindNode(TVirtualNode& node, bool outdated);
    void BindChildren(TVirtualNode& parent);
    void AddExpandedNodes(TVirtualNode* first, TSlideShowObjectList& objects);
    bool DropData(const TVirtualTreeDrag& drag);

    TGuardedPtr<TSlideShow> m_slideShow;
};

}  // namespace Lumora

namespace Lumora::SlideShowTree {

/// The captions of the columns, separated by CR LF.
QString GetSlideShowTreeColumnNames();

/// Deletes the objects, none of them inside another, in one undo step, and queues a record from the sender for each.
/// Objects no longer in the show are left alone. False when none was left to delete. The caller ends with
/// TSlideShow::CallOnModified(), or replays the queue in its views.
bool DeleteSlideShowObjects(TSlideShow& show, std::vector<TSlideShowObject*> objects, TObject* sender);

}  // namespace Lumora::SlideShowTree
