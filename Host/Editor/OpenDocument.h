#pragma once

#include "Chore/Document/SlideShow.h"
#include "GUI/Views/SlideShowControlInterfaces.h"
#include "Host/Editor/StoredNames.h"
#include "Host/Editor/ThumbnailMaker.h"

namespace Lumora {

class TViewList;

/// The document in the editor: it keeps the views in step with it and with each other, and does the editing that
/// belongs to none of them.
class TOpenDocument {
public:
    /// The file name, the modified flag, the undo history, the objects or the selection have changed.
    std::function<void()> OnStateChanged = [] {};
    /// Some of the paths that were to be inserted gave no object.
    std::function<void(const QStringList& complaints)> OnUnusablePaths = [](const QStringList&) {};

    TThumbnailMaker Thumbnails;

    /// It starts with an empty show.
    explicit TOpenDocument(const TViewList& views);

    TSlideShow& Show() const { return *m_show; }
    TStoredNames& StoredNames() { return *m_storedNames; }
    void SetShow(std::unique_ptr<TSlideShow> show);
    /// For every new view.
    void Bind(ISlideShowControl& view);

    /// @name The selection
    /// @{
    /// The one that the user has worked in last; null when no such view is open.
    ISlideShowTreeControl* CurrentControl() const;
    /// The object that the property views show; null when there is none.
    TSlideShowObject* ActiveObject() const { return m_active.First(); }
    /// Applies a change to the selection or the focus of every view that has them.
    void ChangeSelection(const std::function<void(ISlideShowTreeControl&)>& change);
    /// @}

    /// @name Editing; each is one undo step, and what it inserts becomes the selection
    /// @{
    /// Behind the selection, or else at the end.
    void InsertPaths(const QStringList& paths);
    void Paste();
    void DeleteSelection();
    /// @}
    void CopySelection() const;
    /// False when the step could not be taken back entirely.
    bool Undo();

private:
    template <typename Control>
    std::vector<Control*> Controls() const;
    TSlideShowObjectRefList TopmostSelection() const;
    std::pair<TSlideShowObjectList&, int> InsertionPlace() const;
    void InsertPathsAt(const QStringList& paths, TSlideShowObjectList& list, int index);
    void InsertAt(const TSlideShowObjectList& objects, TSlideShowObjectList& list, int index);

    void RelayUpdates();
    TSlideShowObjectRefList NoteUpdates();
    void RelayActiveObjects(ISlideShowControl* sender);
    void RelayToOtherTrees(ISlideShowTreeControl* sender, const std::function<void(ISlideShowTreeControl&)>& tell);
    bool DropDeletedActiveObjects();

    const TViewList& m_views;
    std::unique_ptr<TSlideShow> m_show;
    std::optional<TStoredNames> m_storedNames;
    TSlideShowObjectRefList m_active;
    /// The same objects, to tell which of them are gone.
    std::vector<TGuardedPtr<TSlideShowObject>> m_guardedActive;
    TGuardedPtr<TObject> m_currentView;
    bool m_relayingUpdates = false;
    bool m_relayingSelection = false;
};

}  // namespace Lumora
