#pragma once

#include "GUI/Controls/Progress.h"
#include "GUI/Views/SearchPropertiesUnit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace Lumora {

class TFileLabel;
class TSeparatorSlideShowObject;
class TSlideShow;
class TSlideShowObjectList;

/// Asks what to search for, searches, and hands the hits to the host's TSearchResultsView. Where to search is for the
/// host to set in SearchProperties beforehand.
class TSimpleSearchForm : public QDialog, public TObject {
    LUMORA_CLASS(TSimpleSearchForm, TObject)
public:
    QComboBox* const SearchWordEdit;
    QCheckBox* const KeyWordsCheck;
    QCheckBox* const TextCheck;
    QCheckBox* const FilenameCheck;
    QCheckBox* const DirnameCheck;
    QCheckBox* const AdditionalCheck;
    QCheckBox* const CasesensitivCheck;
    QCheckBox* const SingleExpressionCheck;
    QCheckBox* const AllwordsCheck;
    QPushButton* const OkButton;
    QPushButton* const CancelButton;

    /// @name In place of the settings while the search runs
    /// @{
    QWidget* const SearchPanel;
    QLabel* const TotalSlideShowsLabel;
    QLabel* const ObjectsFoundLabel;
    TFileLabel* const FilenameLabel;
    /// @}

    TProgress Progress;
    TSearchProperties* const Properties = SearchPropertiesUnit::SearchProperties;
    /// The open document.
    TGuardedPtr<TSlideShow> SlideShow;

    explicit TSimpleSearchForm(QWidget* owner = nullptr);
    ~TSimpleSearchForm() override;

    /// Shows the dialog modally; true when a search has run to its end.
    bool Execute(TSlideShow* slideShow);
    /// Searches without asking, and handles pending events meanwhile. False when it was cancelled.
    bool DoSearch(const TSearchProperties& properties);

    /// Searches with what the controls say, and then closes.
    void accept() override;
    /// During a search it only cancels; the dialog closes when the search has stopped.
    void reject() override;

private:
    QWidget* CreateSettingsPage();
    void FillSearchPanel();
    std::vector<std::pair<QCheckBox*, TSearchWhatItem>> WhatChecks() const;
    std::vector<std::pair<QCheckBox*, TSearchOption>> OptionChecks() const;
    void ShowProperties();
    void StoreProperties();
    void SetSearching(bool searching);

    std::unique_ptr<TSlideShowObjectList> SearchCurrentSlideShow(const TSearchProperties& properties);
    std::unique_ptr<TSlideShow> SearchFiles(const TSearchProperties& properties, QStringList files);
    /// Null when nothing was found.
    std::unique_ptr<TSeparatorSlideShowObject> SearchSlideShow(const TSearchProperties& properties,
                                                               TSlideShow& slideShow, bool copyHits);
    void ShowResults(std::unique_ptr<TSlideShow> results, std::unique_ptr<TSlideShowObjectList> resultsList);

    QStackedLayout* const m_pages;
    bool m_searching = false;
    int m_objectsFound = 0;
};

}  // namespace Lumora
