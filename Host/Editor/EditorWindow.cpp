/*
 * Holds the editor's main window together: the workspace with its views, the document they show,
 * and the dialogs around them. Views are bound to the document as the workspace creates them, and
 * changes in the document come back through OnStateChanged to refresh menus and title. Replacing
 * the show or closing the window first goes through MayDiscard, and saving ends in SaveTo, whose
 * result decides whether the change may go on. The remaining methods serve menus and plugins and
 * mostly pass the request on to the document or the workspace.
 */
#include "Host/Editor/EditorWindow.h"

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "GUI/Actions/LaunchApplicationUnit.h"
#include "GUI/Actions/PreviewSlideShowObjectUnit.h"
#include "GUI/Actions/SendSlideShowObjectEMailUnit.h"
#include "GUI/Actions/Wallpaper.h"
#include "GUI/Views/SearchPropertiesUnit.h"
#include "GUI/Views/SimpleSearchForm.h"
#include "Host/Documents.h"
#include "Host/Editor/Workspace.h"
#include "Host/Host.h"
#include "Host/StandardPlayer.h"
#include "Media/FileFilterTools.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Registry.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace Lumora {

namespace {

constexpr auto GeometryValue = "Geometry";
constexpr QSize FirstSize(1280, 800);
constexpr int MostComplaints = 10;

constexpr TResourceString _sAskSave{"Die Lumora wurde geändert. Sollen die Änderungen gespeichert werden?"};
constexpr TResourceString _sCannotSave{"Die Lumora konnte nicht gespeichert werden: %s"};
constexpr TResourceString _sCannotUndo{"Der Schritt konnte nicht vollständig rückgängig gemacht werden."};
constexpr TResourceString _sNoFile{"Das Objekt besitzt keine Datei, die umbenannt werden kann."};
constexpr TResourceString _sCannotRename{"Die Datei kann nicht in \"%s\" umbenannt werden."};

TRegistry EditorSettings()
{
    TRegistry settings;
    settings.OpenKey(SettingsKey + QString("\\Editor"), true);
    return settings;
}

/// A number field hands over what was typed when it loses the focus, which a shortcut does not make it do.
void FinishTyping()
{
    // The focus is given straight back, so the user can go on typing. Callers do this before they
    // read the document, or the number just typed would be left out.
    if (auto* field = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget())) {
        field->clearFocus();
        field->setFocus();
    }
}

QString DialogFilter(const QString& filter)
{
    // Qt's file dialogs expect filters separated by two semicolons.
    return FileFilterTools::ToNameFilters(filter).join(";;");
}

}  // namespace

// The order matters. The object menu exists before the Create methods, which add to it; the
// handlers are set before SetShow and LoadLayout, which may call them. A view created before
// OnViewCreated is set would not be bound to the document.
TEditorWindow::TEditorWindow(std::unique_ptr<TSlideShow> slideShow)
    : Workspace(new TWorkspace(this)), Document(Workspace->Views), m_objectMenu(new QMenu(this))
{
    SlideShowControlInterfaces::MainApplication = this;
    setCentralWidget(Workspace);
    CreateFileMenu();
    CreateEditMenu();
    CreateObjectMenu();
    CreatePlayMenu();
    CreateViewMenu();

    Document.OnStateChanged = [this] {
        EnableActions();
        ShowTitle();
    };
    // The text is put together at once and captured by value, because the list is only borrowed.
    // Of 25 complaints, the first 10 are shown. If the window goes first, the timer is dropped
    // with it.
    Document.OnUnusablePaths = [this](const QStringList& complaints) {
        // Not at once: the program that a drop comes from is waiting for it to end.
        QTimer::singleShot(0, this,
                           [text = complaints.mid(0, MostComplaints).join(u'\n')] { MessageDlg(text, mtWarning); });
    };
    Workspace->OnViewCreated = [this](TView& view) {
        // Views that are no slide show controls stay unbound.
        if (auto* control = dynamic_cast<ISlideShowControl*>(&view))
            Document.Bind(*control);
    };
    Document.SetShow(std::move(slideShow));

    const TRegistry settings = EditorSettings();
    // Without stored geometry the array is empty and restoreGeometry returns false; the first size
    // is then cut down to what the screen offers.
    if (!restoreGeometry(settings.ReadBinaryData(GeometryValue).value_or(QByteArray())))
        resize(FirstSize.boundedTo(screen()->availableSize()));
    show();  // first, or views that float would come to lie behind it
    Workspace->LoadLayout(settings);
    if (auto* view = dynamic_cast<TView*>(Document.CurrentControl()))
        view->SetFocus();
}

// The workspace is a child widget and would be deleted by the base class, after the document
// member is gone. The views are therefore cleared here, while the document still exists.
TEditorWindow::~TEditorWindow()
{
    Workspace->ClearViews();  // their handlers lead to the document
    SlideShowControlInterfaces::MainApplication = nullptr;
}

void TEditorWindow::closeEvent(QCloseEvent* event)
{
    // Refused until proven otherwise: if MayDiscard throws, the window stays open and the changes
    // are kept.
    event->ignore();
    CatchAndReport([&] { event->setAccepted(MayDiscard()); });
    if (!event->isAccepted())
        return;
    // Comes after the decision, so a cancelled close stores nothing, and a failure here does not
    // keep the window open.
    Succeeds([this] {
        TRegistry settings = EditorSettings();
        Workspace->SaveLayout(settings);
        settings.WriteBinaryData(GeometryValue, saveGeometry());
    });
}

// True when nothing is lost without consent: no changes, "No", or "Yes" followed by a save that
// worked. Cancelling, also in the file dialog behind Save, gives false. Typing is finished first,
// since it may be what modifies the show.
bool TEditorWindow::MayDiscard()
{
    FinishTyping();
    if (!Document.Show().Modified())
        return true;
    const TModalResult answer = MessageDlg(_sAskSave, mtConfirmation, mbYesNoCancel);
    return answer == mrNo || (answer == mrYes && Save());
}

// The folder last used for adding files comes before that of the show; the user's documents folder
// is the last resort.
QString TEditorWindow::StartFolder() const
{
    const QString folder = m_lastFolder.isEmpty() ? ExtractFilePath(Document.Show().FileName()) : m_lastFolder;
    return folder.isEmpty() ? SpecialFolder(TSpecialFolder::Documents) : folder;
}

void TEditorWindow::New()
{
    if (MayDiscard())
        Document.SetShow(Documents::New());
}

void TEditorWindow::Open()
{
    const QString fileName = QFileDialog::getOpenFileName(this, {}, StartFolder(), DialogFilter(_sSlideShowFileFilter));
    if (!fileName.isEmpty())
        OpenSlideShowFile(fileName);
}

TMainApplicationResult TEditorWindow::OpenSlideShowFile(const QString& fileName)
{
    if (!MayDiscard())
        return marCancel;
    try {
        // Loading is complete before SetShow is called, so a document that does not load leaves
        // the present show in place.
        Document.SetShow(Documents::Load(fileName));
        return marOK;
    } catch (const Exception& error) {
        MessageDlg(error.Message(), mtError);
        return marError;
    }
}

// False also when the user cancels the dialog for a show without a name.
bool TEditorWindow::Save()
{
    FinishTyping();
    const QString fileName = Document.Show().FileName();
    return fileName.isEmpty() ? SaveAs() : SaveTo(fileName);
}

bool TEditorWindow::SaveAs()
{
    // A dialog object is used so that a default suffix can be set; Qt appends it to a name typed
    // without one.
    QFileDialog dialog(this, {}, StartFolder(), DialogFilter(_sSlideShowFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(_sSlideShowFileExt);
    dialog.selectFile(Document.Show().FileName());
    return dialog.exec() == QDialog::Accepted && SaveTo(dialog.selectedFiles().first());
}

// Both ways of saving end here. The message is shown here too, so callers need only the result.
bool TEditorWindow::SaveTo(const QString& fileName)
{
    const bool saved = Document.StoredNames().SaveAs(fileName);
    if (!saved)
        MessageDlg(Format(_sCannotSave, fileName), mtError);
    return saved;
}

void TEditorWindow::AddFiles()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, TResourceString("Dateien hinzufügen"), StartFolder(),
                                      DialogFilter(SupportedFileFormats::AllSupportedFormatsFilter));
    if (files.isEmpty())
        return;
    // Remembered only after a choice; cancelling keeps the former folder.
    m_lastFolder = ExtractFilePath(files.first());
    Document.InsertPaths(files);
}

void TEditorWindow::AddFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, TResourceString("Ordner hinzufügen"), StartFolder());
    if (folder.isEmpty())
        return;
    m_lastFolder = folder;
    // The folder itself is handed over, not its files.
    Document.InsertPaths({folder});
}

// Having nothing to undo is no error; the message appears only when a step was tried and failed.
void TEditorWindow::Undo()
{
    if (Document.Show().UndoList.UndoAvailable() && !Document.Undo())
        MessageDlg(_sCannotUndo, mtError);
}

void TEditorWindow::Search()
{
    SearchPropertiesUnit::SearchProperties->SearchWhere = swCurrentSlideShow;
    TSimpleSearchForm(this).Execute(&Document.Show());
}

void TEditorWindow::Play(TSlideShowObject* startObject)
{
    FinishTyping();
    Document.Thumbnails.SetPaused(true);
    // Runs when PlayShow returns or throws, so the thumbnails do not stay paused after an error.
    const auto comeBack = qScopeGuard([this] {
        Document.Thumbnails.SetPaused(false);
        activateWindow();
    });
    PlayShow(Document.Show(), startObject, true);
}

void TEditorWindow::PreviewObject()
{
    PreviewSlideShowObjectUnit::PreviewSlideShowObject(Document.ActiveObject());
}

void TEditorWindow::LaunchObject()
{
    if (ISlideShowTreeControl* control = Document.CurrentControl())
        LaunchApplicationUnit::LaunchApplication(Document.Show(), *control);
}

void TEditorWindow::RenameObjectFile()
{
    const auto* files = dynamic_cast<const IFilename*>(Document.ActiveObject());
    // With no object selected, or one without files, the name stays empty, and the check below
    // answers with the same message as for a missing file.
    const QString fileName = files ? Document.Show().RelFilename(files->GetFilename()) : QString();
    if (!FileExists(fileName)) {
        MessageDlg(_sNoFile, mtError);
        return;
    }
    const QString oldName = ExtractFileName(fileName);
    const QString newName = QInputDialog::getText(this, TResourceString("Umbenennen"),
                                                  TResourceString("Neuer Dateiname:"), QLineEdit::Normal, oldName);
    // Cancelling gives an empty name, which ends quietly, as does an unchanged one.
    if (!newName.isEmpty() && newName != oldName && !Document.StoredNames().RenameFile(fileName, newName))
        MessageDlg(Format(_sCannotRename, newName), mtError);
}

void TEditorWindow::SetObjectAsWallpaper()
{
    const TSlideShowObject* object = Document.ActiveObject();
    // Without an active object nothing happens, not even a message.
    if (object && !Wallpaper::SetAsWallPaper(*object))
        MessageDlg(Wallpaper::_sErrorCreatingWallPaper, mtError);
}

void TEditorWindow::SendObjectByEMail()
{
    SendSlideShowObjectEMailUnit::SendSlideShowObjectEMail(Document.CurrentControl());
}

// May return null; the view menu checks for that before it sets the focus.
TView* TEditorWindow::GetPluginView(const TClass* viewPlugin)
{
    return Workspace->ShowView(viewPlugin);
}

// Like the selection methods below, this goes through ChangeSelection instead of addressing a tree
// directly. The unnamed parameters are ignored.
void TEditorWindow::ShowObject(TSlideShowObject* object, bool, int)
{
    Document.ChangeSelection([&](ISlideShowTreeControl& tree) { tree.GotoSlideShowObject(object); });
}

void TEditorWindow::SelectObjects(const TSlideShowObjectList& objects, bool, int)
{
    Document.ChangeSelection([&](ISlideShowTreeControl& tree) { tree.SelectSlideShowObjects(objects, true); });
}

void TEditorWindow::SelectObject(TSlideShowObject* object, bool)
{
    Document.ChangeSelection([&](ISlideShowTreeControl& tree) { tree.SelectSlideShowObject(object, false); });
}

// Searches the current show only.
TSlideShowObject* TEditorWindow::FindObjectByPath(const TPath& path, bool)
{
    return Document.Show().Objects.FindSlideShowObject(path);
}

void TEditorWindow::ClearObjectSelection(bool)
{
    Document.ChangeSelection(&ISlideShowTreeControl::ClearSelection);
}

void TEditorWindow::FocusObject(TSlideShowObject* object, bool)
{
    Document.ChangeSelection([&](ISlideShowTreeControl& tree) { tree.SetFocusedNode(object); });
}

}  // namespace Lumora
