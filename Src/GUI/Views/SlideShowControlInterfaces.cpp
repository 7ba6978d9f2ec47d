/*
 * Holds the one pointer through which the views reach the host; it is null while there is none.
 */
#include "GUI/Views/SlideShowControlInterfaces.h"

namespace Lumora::SlideShowControlInterfaces {

constinit IMainApplication* MainApplication = nullptr;

QMenu* ObjectPopupMenu()
{
    return MainApplication ? MainApplication->GetObjectPopupMenu() : nullptr;
}

void ForgetMainApplication()
{
    MainApplication = nullptr;
}

}  // namespace Lumora::SlideShowControlInterfaces
