#pragma once

#include "Chore/Document/SlideShowObjectList.h"

#include <QStringList>

#include <functional>
#include <optional>

class QMenu;

/// @file
/// The contract between a host's editor and the views that show its document.

namespace Lumora {

class ISlideShowControl;
class ISlideShowTreeControl;
class TToolBoxPreset;
class TView;

using TSlideShowControlEvent = std::function<void(ISlideShowControl* sender)>;
using TSlideShowTreeControlEvent = std::function<void(ISlideShowTreeControl* sender)>;

/// @name Something was dropped; the host makes objects of it and inserts them there (-1: at the end)
/// @{
using TSlideShowControlOnGetFilesEvent = std::function<void(ISlideShowControl* sender, const QStringList& files,
                                                            TSlideShowObjectList& list, int insertIndex)>;
using TSlideShowControlOnGetToolBoxPresetEvent =
    std::function<void(ISlideShowControl* sender, TToolBoxPreset& preset, TSlideShowObjectList& list, int insertIndex)>;
/// @}

/// A view that shows a document.
class ISlideShowControl : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001D0}";

    /// Replays the document's update queue and leaves it as it is: the host empties it when every view has been told.
    virtual void SlideShowModified() = 0;
    virtual void SlideShowPropertiesModified() = 0;
    virtual void ProgramPropertiesModified() = 0;
    /// The sender's selection has changed.
    virtual void SelectionChanged(ISlideShowTreeControl* sender) = 0;
    /// The sender has rewritten the list of active objects.
    virtual void ActiveObjectsChanged(ISlideShowControl* sender) = 0;
    /// Binds the view to a document and to the host's non-owning list of active objects; null unbinds.
    virtual void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) = 0;
    virtual TObject* GetImplementingObject() = 0;

    /// The view has received the focus.
    virtual void SetOnEnter(TSlideShowControlEvent handler) = 0;
    virtual TSlideShowControlEvent GetOnEnter() const = 0;
    /// The view has changed the document, and left records in its update queue.
    virtual void SetOnSlideShowChanged(TSlideShowControlEvent handler) = 0;
    virtual TSlideShowControlEvent GetOnSlideShowChanged() const = 0;
    /// The view has rewritten the list of active objects.
    virtual void SetOnActiveObjectsChange(TSlideShowControlEvent handler) = 0;
    virtual TSlideShowControlEvent GetOnActiveObjectsChange() const = 0;
    virtual void SetOnGetFiles(TSlideShowControlOnGetFilesEvent handler) = 0;
    virtual TSlideShowControlOnGetFilesEvent GetOnGetFiles() const = 0;
    virtual void SetOnGetToolBoxPreset(TSlideShowControlOnGetToolBoxPresetEvent handler) = 0;
    virtual TSlideShowControlOnGetToolBoxPresetEvent GetOnGetToolBoxPreset() const = 0;
    virtual void SetOnDoubleClickSlideShowObject(TNotifyEvent handler) = 0;
    virtual TNotifyEvent GetOnDoubleClickSlideShowObject() const = 0;
};

/// A view in which objects can be selected and focused.
class ISlideShowTreeControl : public virtual ISlideShowControl {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001D1}";

    /// @name The selected objects one by one; null at the end
    /// @{
    virtual TSlideShowObject* GetFirstSelected() = 0;
    virtual TSlideShowObject* GetLastSelected() = 0;
    virtual TSlideShowObject* GetNextSelected(TSlideShowObject* object) = 0;
    /// @}

    /// @name The selected objects in the order of the tree; nothing from a view that has no selection of its own
    /// @{

    /// With all that lies in selected groups that are closed.
    virtual std::optional<TSlideShowObjectRefList> GetSortedSelection() = 0;
    /// Without those that lie below another selected object.
    virtual std::optional<TSlideShowObjectRefList> GetSortedSelectionWithoutChildren() = 0;
    /// Without those that a closed group hides.
    virtual std::optional<TSlideShowObjectRefList> GetVisibleSelection() = 0;
    /// @}

    virtual bool IsSlideShowObjectSelected(TSlideShowObject* object) = 0;
    /// Null when no object is focused.
    virtual TSlideShowObject* FocusedNode() = 0;
    virtual void SetFocusedNode(TSlideShowObject* object) = 0;
    virtual void ClearSelection() = 0;
    virtual void InvertSelection() = 0;
    virtual void SelectAll() = 0;
    virtual int SelectedCount() = 0;
    /// The sender's focus has moved to the object.
    virtual void FocusedNodeChanged(ISlideShowTreeControl* sender, TSlideShowObject* object) = 0;
    /// Adds to the selection; nothing is ever deselected.
    virtual void SelectSlideShowObject(TSlideShowObject* object, bool withChildren) = 0;
    virtual void SelectSlideShowObjects(const TSlideShowObjectList& objects, bool withChildren) = 0;
    /// Brings the object into view.
    virtual void GotoSlideShowObject(TSlideShowObject* object) = 0;
    virtual void GotoSlideShowObjectPath(const TPath& path) = 0;

    virtual void SetOnSelectionChange(TSlideShowTreeControlEvent handler) = 0;
    virtual TSlideShowTreeControlEvent GetOnSelectionChange() const = 0;
    virtual void SetOnFocusedNodeChange(TSlideShowTreeControlEvent handler) = 0;
    virtual TSlideShowTreeControlEvent GetOnFocusedNodeChange() const = 0;
};

/// For a host's views that delete their selection themselves.
class ISlideShowTreeDeleteControl : public virtual ISlideShowTreeControl {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001D2}";

    virtual void DeleteSelection() = 0;
};

enum TMainApplicationResult : Byte { marOK, marCancel, marError };

/// The services of the host's main window.
class IMainApplication : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001D3}";

    /// @name Actions on the host's selection
    /// @{
    virtual void PreviewObject() = 0;
    virtual void LaunchObject() = 0;
    virtual void EditPicture() = 0;
    virtual void RenameObjectFile() = 0;
    virtual void SetObjectAsWallpaper() = 0;
    virtual void SendObjectByEMail() = 0;
    /// @}

    /// The host's view of that TViewPlugin class.
    virtual TView* GetPluginView(const TClass* viewPlugin) = 0;
    virtual TMainApplicationResult OpenSlideShowFile(const QString& fileName) = 0;

    /// @name The objects of the open document
    /// What flag and option mean is up to the host; the library passes true and 0.
    /// @{
    virtual void ShowObject(TSlideShowObject* object, bool flag, int option) = 0;
    virtual void SelectObjects(const TSlideShowObjectList& objects, bool flag, int option) = 0;
    virtual void SelectObject(TSlideShowObject* object, bool flag) = 0;
    /// Null when there is none.
    virtual TSlideShowObject* FindObjectByPath(const TPath& path, bool flag) = 0;
    virtual void ClearObjectSelection(bool flag) = 0;
    virtual void FocusObject(TSlideShowObject* object, bool flag) = 0;
    /// @}

    /// The host keeps the menu.
    virtual QMenu* GetObjectPopupMenu() = 0;
};

}  // namespace Lumora

namespace Lumora::SlideShowControlInterfaces {

/// The host sets it after start-up and before it creates views, and keeps the object alive.
extern IMainApplication* MainApplication;

/// The host's menu for objects; null while there is no MainApplication.
QMenu* ObjectPopupMenu();

/// The module's step both at start-up and at shutdown.
void ForgetMainApplication();

}  // namespace Lumora::SlideShowControlInterfaces
