#pragma once

#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/SlideShowControlViewUnit.h"

namespace Lumora {

class TSeparatorSlideShowObject;
class TSlideShowTree;
class TVirtualNode;
class TVirtualTreeColumnSizeManager;

/// Lists what the last search has found, in one TSeparatorSlideShowObject for each document, and leads to the hits.
class TSearchResultsView : public TSlideShowControlView {
    LUMORA_CLASS(TSearchResultsView, TSlideShowControlView)
public:
    TSlideShowTree* const Tree;
    TVirtualTreeColumnSizeManager* const ColumnManager;

    /// @name For hits in files
    /// @{
    QAction* const OpenInSlideShowAction;
    QAction* const OpenNewSlideShowInstanceAction;
    /// @}

    /// @name For hits in the open document
    /// @{
    QAction* const GoToAction;
    QAction* const SelectResultsAction;
    /// @}

    explicit TSearchResultsView(QWidget* owner = nullptr);
    ~TSearchResultsView() override;

    QString Caption() const override;

    /// @name The groups of a search in files
    /// Setting either kind replaces both, unless it is null and there are no results of that kind. Results that are
    /// given by reference stay the caller's.
    /// @{
    TSlideShow* Results() const { return m_results; }
    void SetResults(std::unique_ptr<TSlideShow> results);
    void SetResults(TSlideShow& results);
    /// @}

    /// @name The group of a search in the open document
    /// @{
    TSlideShowObjectList* ResultsList() const { return m_resultsList; }
    void SetResultsList(std::unique_ptr<TSlideShowObjectList> results);
    void SetResultsList(TSlideShowObjectList& results);
    /// @}

    bool OwnsResults() const { return m_owned || (!m_results && !m_resultsList); }

    /// The first column takes the width that the others leave.
    virtual void InitColumnManager();

    /// Hits in another document are dropped.
    void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) override;
    void SlideShowModified() override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

private:
    void SetUpTree();
    void ShowResults(TSlideShow* results, TSlideShowObjectList* resultsList, std::unique_ptr<TObject> owned);
    void DropHits(const std::function<bool(const TSlideShowObject&)>& drop);
    /// Null for a group's own row.
    TSeparatorSlideShowObject* GroupAbove(TVirtualNode* node) const;
    void UpdateActions();
    void TreeChange();

    void GoTo();
    void SelectResults();
    void OpenInSlideShow();
    void OpenNewSlideShowInstance();

    std::unique_ptr<TObject> m_owned;
    TGuardedPtr<TSlideShow> m_results;
    TGuardedPtr<TSlideShowObjectList> m_resultsList;
    /// While set, a change of the selection is not the user's.
    bool m_updating = false;
};

class TSearchResultsViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TSearchResultsViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TSearchResultsView::Class(); }
    QString Description() const override;
};

}  // namespace Lumora

namespace Lumora::SearchResultsView {

void StartUp();
void ShutDown();

}  // namespace Lumora::SearchResultsView
