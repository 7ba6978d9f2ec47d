#pragma once

#include "Host/Editor/OpenDocument.h"

#include <QMainWindow>

namespace Lumora {

class TWorkspace;

/// The editor's main window. It is the library's MainApplication for as long as it lives.
class TEditorWindow : public QMainWindow, public IMainApplication {
public:
    TWorkspace* const Workspace;
    TOpenDocument Document;

    /// Opens on the screen, as the user has left it.
    explicit TEditorWindow(std::unique_ptr<TSlideShow> slideShow);
    ~TEditorWindow() override;

    void PreviewObject() override;
    void LaunchObject() override;
    /// The editor has no paint program; it hands the picture to the desktop.
    void EditPicture() override { LaunchObject(); }
    void RenameObjectFile() override;
    void SetObjectAsWallpaper() override;
    void SendObjectByEMail() override;

    TView* GetPluginView(const TClass* viewPlugin) override;
    TMainApplicationResult OpenSlideShowFile(const QString& fileName) override;
    void ShowObject(TSlideShowObject* object, bool flag, int option) override;
    void SelectObjects(const TSlideShowObjectList& objects, bool flag, int option) override;
    void SelectObject(TSlideShowObject* object, bool flag) override;
    TSlideShowObject* FindObjectByPath(const TPath& path, bool flag) override;
    void ClearObjectSelection(bool flag) override;
    void FocusObject(TSlideShowObject* object, bool flag) override;
    QMenu* GetObjectPopupMenu() override { return m_objectMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// @name In EditorMenus.cpp
    /// @{
    QAction* AddAction(QMenu& menu, const QString& caption, const QKeySequence& keys, std::function<void()> work);
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateObjectMenu();
    void CreatePlayMenu();
    void CreateViewMenu();
    void EnableActions();
    void ShowTitle();
    /// @}

    /// False when the user wants to keep unsaved work, or saving it has failed.
    bool MayDiscard();
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& fileName);
    void AddFiles();
    void AddFolder();
    void Undo();
    void Search();
    void Play(TSlideShowObject* startObject);
    QString StartFolder() const;

    QMenu* const m_objectMenu;
    QAction* m_undoAction = nullptr;
    QList<QAction*> m_needSelection;
    QList<QAction*> m_needObjects;
    bool m_actionRunning = false;
    QString m_lastFolder;
};

}  // namespace Lumora
