#pragma once

#include "Platform/Runtime/Class.h"

#include <QMenu>
#include <QPointer>

#include <memory>

namespace Lumora {

class TSlideShowObjectList;

/// Pops up the host's menu for objects.
class TSlideShowContextMenuManager {
public:
    /// An empty menu of its own at first, the host's after ShowMenu.
    QPointer<QMenu> Menu;
    TGuardedPtr<TObject> Owner;
    bool MenuEnabled = true;

    explicit TSlideShowContextMenuManager(TObject* owner = nullptr);
    virtual ~TSlideShowContextMenuManager();

    /// The host's menu acts on the host's selection, so the objects are only for descendants to look at.
    virtual void ShowMenu(const TSlideShowObjectList& objects);
    /// Shows the menu when it is enabled.
    virtual void VerifyShowMenu();
    /// Shows the menu at the pointer.
    virtual void ProcessShowMenu();

private:
    std::unique_ptr<QMenu> m_emptyMenu = std::make_unique<QMenu>();
};

}  // namespace Lumora
