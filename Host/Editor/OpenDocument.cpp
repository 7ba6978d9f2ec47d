/*
 * Holds the current show and relays changes between it and the open views. An edit fills the
 * show's update queue; RelayUpdates then drops deleted active objects, requests thumbnails, lets
 * the views replay the queue, empties it and selects what was inserted. Selection travels on a
 * second path: a tree's report goes through RelayToOtherTrees, and the active objects go out
 * through RelayActiveObjects. Two flags, m_relayingUpdates and m_relayingSelection, keep the
 * views' answers from starting another round. The constructor calls SetShow because the other
 * methods need a show, and a new view has to pass through Bind.
 */
#include "Host/Editor/OpenDocument.h"

#include "Chore/Document/DoubleClickPlugin.h"
#include "Chore/Document/MainPropertiesUnit.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "GUI/Docking/ViewList.h"
#include "GUI/Views/LiveObjects.h"
#include "GUI/Views/SlideShowTree.h"
#include "GUI/Views/VirtualTreeDataView.h"
#include "Host/Documents.h"
#include "Objects/Pictures/PicSlideShowObject.h"

#include <QScopedValueRollback>

#include <set>

namespace Lumora {

// Walks the view list afresh at each call, so views opened or closed in between are accounted for.
// A view that does not implement Control is left out.
template <typename Control>
std::vector<Control*> TOpenDocument::Controls() const
{
    std::vector<Control*> controls;
    for (TView* view : m_views) {
        if (auto* control = dynamic_cast<Control*>(view))
            controls.push_back(control);
    }
    return controls;
}

TOpenDocument::TOpenDocument(const TViewList& views) : m_views(views)
{
    // Not through the object's Change: a thumbnail is no reason to ask for saving.
    Thumbnails.OnThumbnailChanged = [this](TSlideShowObject& object) {
        // An entry with this flag alone meets neither condition in NoteUpdates, so a finished
        // thumbnail does not request itself again.
        m_show->UpdateList.Add(nullptr, object, utModified, {uimThumbnailChanged});
        RelayUpdates();
    };
    SetShow(std::make_unique<TSlideShow>());
}

void TOpenDocument::SetShow(std::unique_ptr<TSlideShow> show)
{
    // The old show lives until the end of this method, because the views and m_active may still
    // point into it until they are reset below.
    const auto previous = std::exchange(m_show, std::move(show));
    m_storedNames.emplace(*m_show);
    // The queue and the modified flag are reset before the handlers are attached, so the resets
    // are not reported and the show starts out unmodified.
    m_show->FreeUpdates();
    m_show->SetModified(false);
    m_show->OnChange = [this](TObject*) { RelayUpdates(); };
    m_show->OnFilenameChanged = m_show->OnModifiedChanged = [this](TObject*) { OnStateChanged(); };
    // Every edit records a step, whereas only those of an object's content mark the document themselves.
    m_show->UndoList.OnChange = [this](TObject*) {
        m_show->SetModified(true);
        OnStateChanged();
    };

    m_active.Clear();
    {
        const QScopedValueRollback quiet(m_relayingSelection, true);
        for (ISlideShowControl* view : Controls<ISlideShowControl>())
            view->InitSlideShow(m_show.get(), &m_active);
    }
    // This also empties m_guardedActive, which still refers to objects of the previous show.
    RelayActiveObjects(nullptr);
    for (TSlideShowObject* object : m_show->Objects)
        Thumbnails.Request(*object);
}

void TOpenDocument::Bind(ISlideShowControl& view)
{
    view.InitSlideShow(m_show.get(), &m_active);
    view.ActiveObjectsChanged(nullptr);
    view.SetOnSlideShowChanged([this](ISlideShowControl*) { RelayUpdates(); });
    view.SetOnActiveObjectsChange([this](ISlideShowControl* sender) { RelayActiveObjects(sender); });
    view.SetOnGetFiles([this](ISlideShowControl*, const QStringList& paths, TSlideShowObjectList& list, int index) {
        InsertPathsAt(paths, list, index);
    });
    view.SetOnGetToolBoxPreset(
        [this](ISlideShowControl*, TToolBoxPreset& preset, TSlideShowObjectList& list, int index) {
            if (preset.Objects)
                InsertAt(*preset.Objects, list, index);
        });
    view.SetOnDoubleClickSlideShowObject([](TObject*) {
        if (TDoubleClickPlugin* action = MainPropertiesUnit::MainProperties->GetSlideShowObjectDoubleClickHandler())
            action->Execute();
    });

    auto* tree = dynamic_cast<ISlideShowTreeControl*>(&view);
    if (!tree)
        return;
    if (auto* catalog = dynamic_cast<TCustomVirtualTreeDataView*>(tree))
        catalog->FollowFocus = true;
    // The newcomer adopts the selection of the current tree before its own handlers are set, so
    // this step is not passed on to the other trees.
    tree->SelectionChanged(CurrentControl());
    tree->SetOnEnter([this](ISlideShowControl* sender) { m_currentView = sender->GetImplementingObject(); });
    tree->SetOnSelectionChange([this](ISlideShowTreeControl* sender) {
        RelayToOtherTrees(sender, [&](ISlideShowTreeControl& other) { other.SelectionChanged(sender); });
    });
    tree->SetOnFocusedNodeChange([this](ISlideShowTreeControl* sender) {
        RelayToOtherTrees(
            sender, [&](ISlideShowTreeControl& other) { other.FocusedNodeChanged(sender, sender->FocusedNode()); });
    });
}

ISlideShowTreeControl* TOpenDocument::CurrentControl() const
{
    // The pointer is guarded: once the view is gone the cast gives null, and the first open tree
    // stands in for it.
    if (auto* current = dynamic_cast<ISlideShowTreeControl*>(m_currentView.get()))
        return current;
    const auto trees = Controls<ISlideShowTreeControl>();
    return trees.empty() ? nullptr : trees.front();
}

TSlideShowObjectRefList TOpenDocument::TopmostSelection() const
{
    ISlideShowTreeControl* control = CurrentControl();
    return (control ? control->GetSortedSelectionWithoutChildren() : std::nullopt).value_or(TSlideShowObjectRefList());
}

void TOpenDocument::ChangeSelection(const std::function<void(ISlideShowTreeControl&)>& change)
{
    {
        // The trees may report these changes while the loop runs. The flag makes RelayToOtherTrees
        // ignore such reports, as each tree gets the change directly.
        const QScopedValueRollback quiet(m_relayingSelection, true);
        for (ISlideShowTreeControl* tree : Controls<ISlideShowTreeControl>())
            change(*tree);
    }
    // A view makes its selection the active objects only while the user is in it.
    m_active = TopmostSelection();
    RelayActiveObjects(nullptr);
}

std::pair<TSlideShowObjectList&, int> TOpenDocument::InsertionPlace() const
{
    // With the last selected object at index 2 of its owner's list, the place is index 3 of that
    // same list, so new objects become its siblings. With nothing selected it is the end of the
    // show's top level.
    if (const TSlideShowObject* last = TopmostSelection().Last())
        return {*last->Owner(), last->Index() + 1};
    return {m_show->Objects, TSlideShowObjectList::AtEnd};
}

void TOpenDocument::InsertPaths(const QStringList& paths)
{
    const auto [list, index] = InsertionPlace();
    InsertPathsAt(paths, list, index);
}

void TOpenDocument::InsertPathsAt(const QStringList& paths, TSlideShowObjectList& list, int index)
{
    const auto [files, complaints] = Documents::FindFiles(paths);
    // Switches off the immediate loading of EXIF data while the objects are created. The guard
    // restores the old value however the method is left.
    const QScopedValueRollback noMetadata(PicSlideShowObject::LoadEXIFImmediately, false);
    std::vector<std::unique_ptr<TSlideShowObject>> objects;
    for (const QString& file : files) {
        if (auto object = Documents::CreateObject(file))
            objects.push_back(std::move(object));
    }
    // The whole batch goes in with one call. Complaints wait until the views are up to date, so
    // their handler finds the new objects in place.
    if (!objects.empty())
        list.InsertObjects(std::move(objects), index, true, true, true);
    RelayUpdates();
    if (!complaints.isEmpty())
        OnUnusablePaths(complaints);
}

/// Takes the objects out of their list.
void TOpenDocument::InsertAt(const TSlideShowObjectList& objects, TSlideShowObjectList& list, int index)
{
    if (!objects.Empty())
        list.InsertObjects(objects, index, false, true, true, true);
    RelayUpdates();
}

void TOpenDocument::CopySelection() const
{
    if (const TSlideShowObjectRefList objects = TopmostSelection(); !objects.Empty())
        objects.SaveToClipBoard();
}

void TOpenDocument::Paste()
{
    const auto [list, index] = InsertionPlace();
    const bool pasted = list.InsertFromClipBoard(index, true);
    // Comes before the exception, so that the views also learn of whatever a failed paste has
    // already queued.
    RelayUpdates();
    if (!pasted)
        throw Exception(TResourceString("Die Objekte in der Zwischenablage sind beschädigt."));
}

void TOpenDocument::DeleteSelection()
{
    if (SlideShowTree::DeleteSlideShowObjects(*m_show, TopmostSelection().Items(), nullptr))
        RelayUpdates();
}

bool TOpenDocument::Undo()
{
    bool undone = false;
    {
        // The views hear of the step when all of it has been taken back.
        const QScopedValueRollback later(m_relayingUpdates, true);
        undone = m_storedNames->ExecuteUndoStep();
    }
    // Calls made during the step returned at once because of the flag; this one deals with what
    // they left in the queue.
    RelayUpdates();
    return undone;
}

void TOpenDocument::RelayUpdates()
{
    if (m_relayingUpdates)
        return;
    TSlideShowObjectRefList inserted;
    {
        const QScopedValueRollback busy(m_relayingUpdates, true);
        // A view that has not replayed the queue yet must not be asked to follow one that has.
        const QScopedValueRollback quiet(m_relayingSelection, true);
        // Has to precede the views' turn: they were given a pointer to m_active and would meet
        // deleted objects in it. NoteUpdates in turn reads the queue and so must run before
        // FreeUpdates.
        const bool lostActiveObjects = DropDeletedActiveObjects();
        inserted = NoteUpdates();
        for (ISlideShowControl* view : Controls<ISlideShowControl>())
            view->SlideShowModified();
        m_show->FreeUpdates();
        if (lostActiveObjects)
            RelayActiveObjects(nullptr);
    }
    // By now both flags are restored and the trees have replayed the queue, so the new objects can
    // be found in them.
    if (!inserted.Empty()) {
        ChangeSelection([&](ISlideShowTreeControl& tree) {
            tree.ClearSelection();
            tree.SelectSlideShowObjects(inserted, false);
            tree.SetFocusedNode(inserted.First());
            tree.GotoSlideShowObject(inserted.First());
        });
    }
    OnStateChanged();
}

/// Sees to the thumbnails and file names of the queued changes, and returns the topmost of the objects that have come.
TSlideShowObjectRefList TOpenDocument::NoteUpdates()
{
    TSlideShowObjectRefList topmost;
    std::set<const TSlideShowObject*> inserted;
    for (const TUpdateItem& item : m_show->UpdateList) {
        TSlideShowObject* object = item.SlideShowObject;
        // An object may have been inserted and removed again before the queue is handled. Such an
        // entry gets no thumbnail and is not selected.
        if (!IsInSlideShow(object, *m_show))
            continue;
        if (item.UpdateType == utInserted || item.More.ContainsAny({uimFullUpdate, uimContentChanged})) {
            Thumbnails.Request(*object);
            m_storedNames->Note(*object);
        }
        // If a group G is queued, then its child C and C's child D, the result is G alone: C is
        // skipped for its parent G, yet enters the set, and so D is skipped for C. An object
        // queued twice is added once. The parent test sees earlier entries only, so it relies on
        // parents being queued ahead of their children.
        if (item.UpdateType == utInserted && inserted.insert(object).second && !inserted.contains(object->GetParent()))
            topmost.Add(object);
    }
    return topmost;
}

bool TOpenDocument::DropDeletedActiveObjects()
{
    // With A, B and C active and B deleted, the guarded list shrinks to A and C, and m_active is
    // rebuilt from it in the same order. If nothing was removed, m_active stays untouched.
    if (std::erase_if(m_guardedActive, [&](const auto& object) { return !IsInSlideShow(object, *m_show); }) == 0)
        return false;
    m_active = TSlideShowObjectRefList(std::vector<TSlideShowObject*>(m_guardedActive.begin(), m_guardedActive.end()));
    return true;
}

void TOpenDocument::RelayActiveObjects(ISlideShowControl* sender)
{
    // The guarded copy is renewed at each relay, since DropDeletedActiveObjects later rebuilds
    // m_active from it. A null sender means that no view is skipped.
    m_guardedActive.assign(m_active.begin(), m_active.end());
    for (ISlideShowControl* view : Controls<ISlideShowControl>()) {
        if (view != sender)
            view->ActiveObjectsChanged(sender);
    }
    OnStateChanged();
}

void TOpenDocument::RelayToOtherTrees(ISlideShowTreeControl* sender,
                                      const std::function<void(ISlideShowTreeControl&)>& tell)
{
    // Stops the echo: when tree A reports a selection and tree B follows it, B's own report
    // arrives here while the flag is set and goes no further.
    if (m_relayingSelection)
        return;
    const QScopedValueRollback busy(m_relayingSelection, true);
    for (ISlideShowTreeControl* tree : Controls<ISlideShowTreeControl>()) {
        if (tree != sender)
            tell(*tree);
    }
}

}  // namespace Lumora
