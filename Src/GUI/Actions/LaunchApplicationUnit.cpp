/*
 * Collects the usable first files of the selected objects, opens them one after another, and shows
 * a single warning if there were none.
 */
#include "GUI/Actions/LaunchApplicationUnit.h"

#include "Chore/Document/SlideShow.h"
#include "GUI/Actions/ObjectFiles.h"
#include "GUI/Views/SlideShowControlInterfaces.h"
#include "Platform/Desktop/Launch.h"
#include "Platform/Widgets/MessageBoxes.h"

namespace Lumora {

namespace {

constexpr TResourceString _sNothingLaunched{
    "Fehler beim Ausführen der Dateien in ihrer zugeordneten Anwendung. \r\n\r\nDas kann mehrere Ursachen haben: \r\n"
    "- Das Objekt hat keinen Dateinamen\r\n- Die Datei kann nicht gefunden werden"};

}  // namespace

void LaunchApplicationUnit::LaunchApplication(const TSlideShow& slideShow, ISlideShowTreeControl& treeControl)
{
    // Names are resolved against the given document, not each object's own.
    const QStringList files = FirstFilesOf(treeControl.GetSortedSelectionWithoutChildren(), &slideShow);
    for (const QString& fileName : files)
        Desktop::OpenFile(fileName);
    // Depends on the list alone, not on how opening went.
    if (files.isEmpty())
        MessageDlg(_sNothingLaunched, mtWarning);
}

}  // namespace Lumora
