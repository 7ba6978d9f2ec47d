/*
 * Picks a menu and pops it up in three virtual steps, so a descendant can change the choice, the
 * condition or the display alone.
 */
#include "GUI/Views/SlideShowContextMenuManager.h"

#include "GUI/Views/SlideShowControlInterfaces.h"

namespace Lumora {

TSlideShowContextMenuManager::TSlideShowContextMenuManager(TObject* owner) : Owner(owner)
{
    Menu = m_emptyMenu.get();
}

TSlideShowContextMenuManager::~TSlideShowContextMenuManager() = default;

void TSlideShowContextMenuManager::ShowMenu(const TSlideShowObjectList&)
{
    Menu = SlideShowControlInterfaces::ObjectPopupMenu();
    VerifyShowMenu();
}

void TSlideShowContextMenuManager::VerifyShowMenu()
{
    if (MenuEnabled)
        ProcessShowMenu();
}

void TSlideShowContextMenuManager::ProcessShowMenu()
{
    // Null without a host, and also once the menu has been deleted.
    if (Menu)
        Menu->popup(QCursor::pos());
}

}  // namespace Lumora
