/*
 * Builds the menus of the editor window and keeps their state in step with the document. Each
 * entry passes through AddAction, which guards against overlapping actions and reports errors. The
 * Create methods also sort actions into m_needSelection and m_needObjects, which EnableActions
 * later goes through. They fill the context menu m_objectMenu on the way, so the order in which
 * the constructor calls them is the order of its entries.
 */
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/DoubleClickPlugin.h"
#include "GUI/Docking/ViewPlugin.h"
#include "Host/Editor/EditorWindow.h"
#include "Host/Editor/Workspace.h"
#include "Platform/Runtime/Files.h"

#include <QMenuBar>
#include <QScopedValueRollback>

namespace Lumora {

namespace {

using SlideShowGlobals::SlideShowPlugins;

QString Text(const char* text)
{
    return TResourceString(text);
}

}  // namespace

// Wraps the work so that an exception ends in CatchAndReport and does not travel into Qt's event
// loop. While one action runs, for instance with a dialog open, any other is dropped, not queued.
QAction* TEditorWindow::AddAction(QMenu& menu, const QString& caption, const QKeySequence& keys,
                                  std::function<void()> work)
{
    return menu.addAction(caption, keys, this, [this, work = std::move(work)] {
        // The player, for one, lets waiting keys through before its window blocks this one.
        if (m_actionRunning)
            return;
        // Reset on leaving, whichever way the work ends; otherwise one failure would block the
        // menus for good.
        const QScopedValueRollback running(m_actionRunning, true);
        CatchAndReport(work);
    });
}

void TEditorWindow::CreateFileMenu()
{
    QMenu& menu = *menuBar()->addMenu(Text("&Datei"));
    AddAction(menu, Text("&Neu"), QKeySequence::New, [this] { New(); });
    AddAction(menu, Text("Ö&ffnen…"), QKeySequence::Open, [this] { Open(); });
    AddAction(menu, Text("&Speichern"), QKeySequence::Save, [this] { Save(); });
    AddAction(menu, Text("Speichern &unter…"), Qt::CTRL | Qt::SHIFT | Qt::Key_S, [this] { SaveAs(); });
    menu.addSeparator();
    AddAction(menu, Text("&Dateien hinzufügen…"), Qt::CTRL | Qt::Key_I, [this] { AddFiles(); });
    AddAction(menu, Text("&Ordner hinzufügen…"), Qt::CTRL | Qt::SHIFT | Qt::Key_I, [this] { AddFolder(); });
    menu.addSeparator();
    // close() leads to closeEvent, where unsaved changes are asked about.
    AddAction(menu, Text("&Beenden"), Qt::CTRL | Qt::Key_Q, [this] { close(); });
}

void TEditorWindow::CreateEditMenu()
{
    QMenu& menu = *menuBar()->addMenu(Text("&Bearbeiten"));
    // Has no caption yet; EnableActions writes it with the name of the step, and needs this action
    // to exist.
    m_undoAction = AddAction(menu, {}, QKeySequence::Undo, [this] { Undo(); });
    menu.addSeparator();
    // The copy must come first, since deleting takes away what would be copied.
    QAction* cut = AddAction(menu, Text("&Ausschneiden"), QKeySequence::Cut, [this] {
        Document.CopySelection();
        Document.DeleteSelection();
    });
    QAction* copy = AddAction(menu, Text("&Kopieren"), QKeySequence::Copy, [this] { Document.CopySelection(); });
    QAction* paste = AddAction(menu, Text("&Einfügen"), QKeySequence::Paste, [this] { Document.Paste(); });
    QAction* remove = AddAction(menu, Text("&Löschen"), QKeySequence::Delete, [this] { Document.DeleteSelection(); });
    // Pasting is not in the list, because it needs no selection and stays enabled.
    m_needSelection << cut << copy << remove;
    m_objectMenu->addActions({cut, copy, paste, remove});
    menu.addSeparator();
    m_needObjects << AddAction(menu, Text("Alles aus&wählen"), QKeySequence::SelectAll,
                               [this] { Document.ChangeSelection(&ISlideShowTreeControl::SelectAll); });
    m_needObjects << AddAction(menu, Text("&Suchen…"), QKeySequence::Find, [this] { Search(); });
}

// One entry for each double-click plugin. The action keeps a bare pointer to the plugin, which
// therefore has to outlive the window.
void TEditorWindow::CreateObjectMenu()
{
    QMenu& menu = *menuBar()->addMenu(Text("&Objekt"));
    for (const auto& entry : SlideShowPlugins->GetPlugins(TDoubleClickPlugin::Class())) {
        auto* plugin = entry->GetPluginAs<TDoubleClickPlugin>();
        m_needSelection << AddAction(menu, plugin->Caption(), {}, [plugin] { plugin->Execute(); });
    }
    m_objectMenu->addSeparator();
    // The same actions appear in both menus, so enabling or disabling one shows in both.
    m_objectMenu->addActions(menu.actions());
}

void TEditorWindow::CreatePlayMenu()
{
    QMenu& menu = *menuBar()->addMenu(Text("&Wiedergabe"));
    // Null as the start object means that no object is chosen to start from.
    m_needObjects << AddAction(menu, Text("&Abspielen"), Qt::Key_F5, [this] { Play(nullptr); });
    m_needSelection << AddAction(menu, Text("Ab &hier abspielen"), Qt::SHIFT | Qt::Key_F5,
                                 [this] { Play(Document.ActiveObject()); });
    m_objectMenu->addSeparator();
    // Takes the entry added last, "Ab hier abspielen"; another one added to m_needSelection in
    // between would end up here instead.
    m_objectMenu->addAction(m_needSelection.last());
}

void TEditorWindow::CreateViewMenu()
{
    QMenu& menu = *menuBar()->addMenu(Text("&Ansicht"));
    TPlugins plugins = SlideShowPlugins->GetPlugins(TViewPlugin::Class());
    plugins.Sort();
    for (const auto& entry : plugins) {
        // The plugin class is captured by value, as the entry belongs to a local list that is gone
        // when the action runs.
        AddAction(menu, entry->GetPlugin()->Caption(), {}, [this, plugin = entry->PluginClass()] {
            if (TView* view = Workspace->ShowView(plugin))
                view->SetFocus();
        });
    }
}

// Called through OnStateChanged, so the menus must be complete before the document first reports a
// change. The selection group follows the active object, the other one asks whether the show has
// objects.
void TEditorWindow::EnableActions()
{
    const TSlideShow& show = Document.Show();
    const TSlideShowUndoList& undo = show.UndoList;
    m_undoAction->setEnabled(undo.UndoAvailable());
    m_undoAction->setText(undo.UndoAvailable() ? Format(Text("&Rückgängig: %s"), undo.UndoStepCaption())
                                               : Text("&Rückgängig"));
    for (QAction* action : std::as_const(m_needSelection))
        action->setEnabled(Document.ActiveObject() != nullptr);
    for (QAction* action : std::as_const(m_needObjects))
        action->setEnabled(!show.Objects.Empty());
}

void TEditorWindow::ShowTitle()
{
    const TSlideShow& show = Document.Show();
    const QString name = show.FileName().isEmpty() ? Text("Unbenannt") : ExtractFileName(show.FileName());
    // Qt replaces "[*]" with an asterisk while the window is marked as modified: "Beispiel.qsx* -
    // Lumora".
    setWindowTitle(name + "[*] - Lumora");
    setWindowModified(show.Modified());
}

}  // namespace Lumora
