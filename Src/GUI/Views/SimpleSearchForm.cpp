/*
 * Takes the search settings, goes through the open document or a list of files object by object,
 * and passes the hits to the host's results view. Execute and accept lead to DoSearch, which picks
 * one of the two sources; both end in SearchSlideShow, which gathers one document's hits into a
 * group. All this runs on the GUI thread and handles events after each object, so the user can
 * cancel and the open document can change in mid-search. The flag m_searching keeps a second
 * search from starting meanwhile and decides which of the two pages is visible.
 */
#include "GUI/Views/SimpleSearchForm.h"

#include "GUI/Controls/ProgressDisplay.h"
#include "GUI/Views/SearchResultsView.h"
#include "GUI/Views/SeparatorSlideShowObject.h"
#include "GUI/Views/SlideShowTree.h"
#include "MiscUnits/FileTools.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedLayout>

namespace Lumora {

namespace {

constexpr TResourceString _sSearchCaption{"Suchen"};
constexpr TResourceString _sSearchWords{" &Suchbegriffe"};
constexpr TResourceString _sSearchWhat{" In die Suche einbeziehen: "};
constexpr TResourceString _sKeywords{"Stich&worte"};
constexpr TResourceString _sText{"Text"};
constexpr TResourceString _sFilenames{"&Dateinamen"};
constexpr TResourceString _sDirnames{"Datei&pfade"};
constexpr TResourceString _sAdditional{"weitere Daten"};
constexpr TResourceString _sSearchOptions{" weitere Suchoptionen: "};
constexpr TResourceString _sCaseSensitive{"&Groß- und Kleinschreibung beachten"};
constexpr TResourceString _sSingleExpression{"Worte müssen &zusammenhängen"};
constexpr TResourceString _sAllWords{"Alle Suchbegriffe müssen passen"};
constexpr TResourceString _sOkSearch{"&Ok, Suchen"};
constexpr TResourceString _sCancelSearch{"&Abbrechen"};
constexpr TResourceString _sSearchRunning{"Suche läuft..."};
constexpr TResourceString _sSlideShowsSearched{"Lumoras durchsucht:"};
constexpr TResourceString _sObjectsFound{"Objekte gefunden:"};
constexpr TResourceString _sSearchingSlideShow{"Durchsuche Lumora:"};
constexpr TResourceString _sTotalProgress{"Gesamtfortschritt"};
constexpr TResourceString _sGroupCaption{"\"%s\" (%d Objekte)"};
constexpr TResourceString _sCurrentSlideShow{"aktuelle Lumora"};
constexpr TResourceString _sNothingFound{"Die Suche war erfolglos."};

constexpr QSize FormSize(620, 254);
/// The display paints at once, which takes far longer than searching an object.
constexpr int ProgressInterval = 30;

QGroupBox* NewGroup(const QString& title, std::initializer_list<QWidget*> controls)
{
    auto* group = new QGroupBox(title);
    auto* box = new QVBoxLayout(group);
    for (QWidget* control : controls)
        box->addWidget(control);
    // Takes up the spare height, so the controls stay together at the top when the neighbouring
    // group is taller.
    box->addStretch();
    return group;
}

/// Sorted; of the names that lead to one file the first stays, and those that lead to none go.
QStringList DistinctFiles(QStringList names)
{
    names.sort(Qt::CaseInsensitive);
    QStringList files;
    // canonicalFilePath() gives an empty string for a file that does not exist. With that in the
    // set from the start, one test throws out missing files, empty lines and duplicates alike.
    QSet<QString> seen{QString()};
    for (const QString& name : names) {
        const QString found = name.isEmpty() || FileExists(name) ? name : FindIgnoringCase(ToSlashes(name));
        // The canonical path resolves links and "..", so "a/../b" and "b" count as one file. It
        // serves for comparison only; the list keeps the path as it was found.
        if (const QString file = QFileInfo(found).canonicalFilePath(); !seen.contains(file)) {
            seen.insert(file);
            files << found;
        }
    }
    return files;
}

// Whatever is not swSlideShowFiles is taken as a directory search, so the caller has to rule out
// swCurrentSlideShow first, as DoSearch does.
QStringList FilesToSearch(const TSearchProperties& properties)
{
    if (properties.SearchWhere == swSlideShowFiles)
        return SplitLines(properties.SlideShowFiles);
    const QString masks = "*." + _sSlideShowFileExt.Text() + CRLF + "*." + _sSlideShowListFileExt.Text();
    return Tools::ScanDirectoryStringList(properties.Directory, masks, true);
}

}  // namespace

// The controls are created without a parent. The layouts of the two pages and of the button box
// adopt them, and from then on Qt deletes them together with the dialog.
TSimpleSearchForm::TSimpleSearchForm(QWidget* owner)
    : QDialog(owner), SearchWordEdit(new QComboBox), KeyWordsCheck(new QCheckBox(_sKeywords)),
      TextCheck(new QCheckBox(_sText)), FilenameCheck(new QCheckBox(_sFilenames)),
      DirnameCheck(new QCheckBox(_sDirnames)), AdditionalCheck(new QCheckBox(_sAdditional)),
      CasesensitivCheck(new QCheckBox(_sCaseSensitive)), SingleExpressionCheck(new QCheckBox(_sSingleExpression)),
      AllwordsCheck(new QCheckBox(_sAllWords)), OkButton(new QPushButton(_sOkSearch)),
      CancelButton(new QPushButton(_sCancelSearch)), SearchPanel(new QWidget), TotalSlideShowsLabel(new QLabel),
      ObjectsFoundLabel(new QLabel), FilenameLabel(new TFileLabel), m_pages(new QStackedLayout)
{
    setWindowTitle(_sSearchCaption);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(OkButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    // Both slots are virtual, so the buttons reach the overrides in this class.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* box = new QVBoxLayout(this);
    box->addLayout(m_pages);
    // The settings page has to be added first: SetSearching returns to it by index 0.
    m_pages->addWidget(CreateSettingsPage());
    FillSearchPanel();
    m_pages->addWidget(SearchPanel);
    box->addWidget(buttons);
    OkButton->setDefault(true);
    resize(FormSize);
}

TSimpleSearchForm::~TSimpleSearchForm() = default;

QWidget* TSimpleSearchForm::CreateSettingsPage()
{
    SearchWordEdit->setEditable(true);
    // The list shows the stored history, which changes through RememberSearchText and not through
    // the combo box.
    SearchWordEdit->setInsertPolicy(QComboBox::NoInsert);
    // Completing would turn "berg" into an earlier "Bergsee".
    SearchWordEdit->setCompleter(nullptr);
    // Otherwise a long entry in the history would widen the whole dialog.
    SearchWordEdit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const auto& [one, other] :
         {std::pair(SingleExpressionCheck, AllwordsCheck), std::pair(AllwordsCheck, SingleExpressionCheck)}) {
        // Ticking one box unticks the other, whose own signal then carries false and does nothing,
        // so the two cannot call each other endlessly. Both may be off.
        connect(one, &QCheckBox::toggled, other, [box = other](bool checked) {
            if (checked)
                box->setChecked(false);
        });
    }

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins({});
    grid->addWidget(NewGroup(_sSearchWords, {SearchWordEdit}), 0, 0, 1, 2);
    grid->addWidget(NewGroup(_sSearchWhat, {KeyWordsCheck, TextCheck, FilenameCheck, DirnameCheck, AdditionalCheck}), 1,
                    0);
    grid->addWidget(NewGroup(_sSearchOptions, {CasesensitivCheck, SingleExpressionCheck, AllwordsCheck}), 1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

void TSimpleSearchForm::FillSearchPanel()
{
    // A bar without a range runs to and fro while it is visible.
    auto* animation = new QProgressBar;
    animation->setRange(0, 0);
    auto* display = new TProgressDisplay;
    display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    display->SetProgress(&Progress);
    FilenameLabel->SetSeparator("/");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(_sSearchRunning, animation);
    form->addRow(_sSlideShowsSearched, TotalSlideShowsLabel);
    form->addRow(_sObjectsFound, ObjectsFoundLabel);
    form->addRow(_sSearchingSlideShow, FilenameLabel);
    auto* box = new QVBoxLayout(SearchPanel);
    box->setContentsMargins({});
    box->addLayout(form);
    box->addWidget(display);
}

// The one table that ties the boxes to their flags, used for showing and for storing, so the two
// directions cannot drift apart.
std::vector<std::pair<QCheckBox*, TSearchWhatItem>> TSimpleSearchForm::WhatChecks() const
{
    return {{KeyWordsCheck, swKeywords},
            {TextCheck, swText},
            {FilenameCheck, swFilenames},
            {DirnameCheck, swDirnames},
            {AdditionalCheck, swAdditional}};
}

std::vector<std::pair<QCheckBox*, TSearchOption>> TSimpleSearchForm::OptionChecks() const
{
    // Of the two that exclude each other, the one that is ticked last wins.
    return {
        {CasesensitivCheck, soCaseSensitive}, {AllwordsCheck, soAllwords}, {SingleExpressionCheck, soSingleExpression}};
}

void TSimpleSearchForm::ShowProperties()
{
    for (const auto& [check, what] : WhatChecks())
        check->setChecked(Properties->SearchWhat.Contains(what));
    // If both exclusive flags are stored, AllwordsCheck is ticked first and then unticked again by
    // SingleExpressionCheck; the next StoreProperties writes soSingleExpression alone.
    for (const auto& [check, option] : OptionChecks())
        check->setChecked(Properties->SearchOptions.Contains(option));
    SearchWordEdit->clear();
    SearchWordEdit->addItems(SplitLines(Properties->SearchHistory));
    // Has to follow addItems, because filling an empty combo box selects its first entry and puts
    // that into the edit line.
    SearchWordEdit->setEditText(Properties->LastSearchText);
    SearchWordEdit->setFocus();
    SearchWordEdit->lineEdit()->selectAll();
}

void TSimpleSearchForm::StoreProperties()
{
    for (const auto& [check, what] : WhatChecks())
        Properties->SearchWhat.Set(what, check->isChecked());
    for (const auto& [check, option] : OptionChecks())
        Properties->SearchOptions.Set(option, check->isChecked());
    Properties->RememberSearchText(SearchWordEdit->currentText());
}

bool TSimpleSearchForm::Execute(TSlideShow* slideShow)
{
    // Null is allowed; a search in the current document then has no hits.
    SlideShow = slideShow;
    ShowProperties();
    return exec() == Accepted;
}

void TSimpleSearchForm::accept()
{
    // Events are handled during a search, so this can be called again before the first call has
    // returned.
    if (m_searching)
        return;
    CatchAndReport([this] {
        // Stored before the search starts, so the settings and the search text are kept even if it
        // is cancelled. An exception skips done(), and the dialog stays open.
        StoreProperties();
        done(DoSearch(*Properties) ? Accepted : Rejected);
    });
}

// Escape and the window's close button arrive here too. Closing at once would take the dialog away
// beneath the running loops, so they are left to notice Progress.Cancelled and return through
// accept.
void TSimpleSearchForm::reject()
{
    if (m_searching)
        Progress.Cancel();
    else
        QDialog::reject();
}

// The Cancel button stays enabled, since it is the way to stop a running search.
void TSimpleSearchForm::SetSearching(bool searching)
{
    m_searching = searching;
    OkButton->setEnabled(!searching);
    m_pages->setCurrentIndex(searching ? m_pages->indexOf(SearchPanel) : 0);
}

bool TSimpleSearchForm::DoSearch(const TSearchProperties& properties)
{
    if (m_searching)
        return false;
    // Left over from a cancelled search, the flag would end this one before its first object.
    Progress.Cancelled = false;
    m_objectsFound = 0;
    ObjectsFoundLabel->setNum(0);
    TotalSlideShowsLabel->setNum(0);
    SetSearching(true);
    // Brings the settings page back on each way out, whether by cancelling, by an exception or at
    // the normal end.
    const auto end = qScopeGuard([this] { SetSearching(false); });

    const bool inFiles = properties.SearchWhere != swCurrentSlideShow;
    auto results = inFiles ? SearchFiles(properties, FilesToSearch(properties)) : nullptr;
    auto resultsList = inFiles ? nullptr : SearchCurrentSlideShow(properties);
    // A cancelled search shows nothing; the hits gathered so far are freed here.
    if (Progress.Cancelled)
        return false;
    ShowResults(std::move(results), std::move(resultsList));
    return true;
}

std::unique_ptr<TSlideShowObjectList> TSimpleSearchForm::SearchCurrentSlideShow(const TSearchProperties& properties)
{
    auto group = SlideShow ? SearchSlideShow(properties, *SlideShow, false) : nullptr;
    if (!group)
        return nullptr;
    // A caption such as "Berge" (3 Objekte) becomes aktuelle Lumora "Berge" (3 Objekte).
    group->GroupCaption.prepend(_sCurrentSlideShow.Text() + u' ');
    auto results = std::make_unique<TSlideShowObjectList>();
    // This list owns the group, whereas the group's own list merely refers to objects that still
    // belong to the document.
    results->Add(std::move(group));
    return results;
}

std::unique_ptr<TSlideShow> TSimpleSearchForm::SearchFiles(const TSearchProperties& properties, QStringList files)
{
    files = DistinctFiles(std::move(files));
    auto results = std::make_unique<TSlideShow>();
    TSingleProgress* task = Progress.AddProgress(1, int(files.size()), _sTotalProgress);
    const auto endTask = qScopeGuard([&] { Progress.DeleteProgress(task); });
    for (int done = 0; done < files.size() && !Progress.Cancelled;) {
        task->Next(files[done]);
        // The document lives only until the end of this statement, hence the hits are copied. A
        // file that cannot be loaded adds no group but still counts as searched.
        if (TSlideShow show; show.LoadFromFile(files[done]) == sslrOk) {
            if (auto group = SearchSlideShow(properties, show, true))
                results->Objects.Add(std::move(group));
        }
        TotalSlideShowsLabel->setNum(++done);
        QCoreApplication::processEvents();
    }
    return results;
}

std::unique_ptr<TSeparatorSlideShowObject> TSimpleSearchForm::SearchSlideShow(const TSearchProperties& properties,
                                                                              TSlideShow& slideShow, bool copyHits)
{
    auto group = std::make_unique<TSeparatorSlideShowObject>();
    group->FileName = slideShow.FileName();
    FilenameLabel->SetFileName(group->FileName);
    TSingleProgress* task = Progress.AddProgress(1, slideShow.GetTotalCount());
    const auto endTask = qScopeGuard([&] { Progress.DeleteProgress(task); });

    int position = 0;
    // Already due, so the first object is displayed at once.
    Int64 nextDisplay = GetTickCount();
    // Guarded because the events may delete the object. The pointer then turns null and the loop
    // ends with the hits it has.
    TGuardedPtr object = slideShow.GetNextSlideShowObject(nullptr);
    while (object && !Progress.Cancelled) {
        if (properties.MatchesObject(*object)) {
            copyHits ? group->AddCopiedHit(*object) : group->AddLiveHit(*object);
            ++m_objectsFound;
        }
        if (++position == task->Max() || GetTickCount() >= nextDisplay) {
            ObjectsFoundLabel->setNum(m_objectsFound);
            task->SetPositionAndCaption(position, object->ObjectCaption());
            // Read again after painting, so the interval runs from its end: if painting takes 50
            // ms, another 30 ms of searching follow before the next display.
            nextDisplay = GetTickCount() + ProgressInterval;
        }
        // Step on first and handle events afterwards. The other way round, an object deleted by
        // the events would leave null here, and null asks for the first object again.
        object = slideShow.GetNextSlideShowObject(object);
        QCoreApplication::processEvents();
    }

    // The events may have deleted some.
    group->DropLiveHits();
    // Counted from the finished list, as m_objectsFound adds up over all files of the search.
    const int count = group->CreateCollection().GetTotalCount();
    group->GroupCaption = Format(_sGroupCaption, ExtractFileName(group->FileName), count);
    return count > 0 ? std::move(group) : nullptr;
}

void TSimpleSearchForm::ShowResults(std::unique_ptr<TSlideShow> results,
                                    std::unique_ptr<TSlideShowObjectList> resultsList)
{
    using SlideShowControlInterfaces::MainApplication;
    if (!results && !resultsList) {
        MessageDlg(_sNothingFound, mtInformation);
        return;
    }
    Assert(!results || !resultsList, "einer von beiden Parametern muss nil sein!");
    Assert(MainApplication, "There is no MainApplication.");
    auto* view = dynamic_cast<TSearchResultsView*>(MainApplication->GetPluginView(TSearchResultsViewPlugin::Class()));
    if (!view)
        throw EInvalidCast("The host has no view for search results.");
    // Both go to the view although one of them is null, so it also hears about the kind that this
    // search did not produce.
    view->SetResults(std::move(results));
    view->SetResultsList(std::move(resultsList));
    // Then a drag from the results is one within that document.
    if (view->ResultsList())
        view->Tree->SetContext(SlideShow);
}

}  // namespace Lumora
