/*
 * Fills an object with file names through its interface alone, emptying it first if asked.
 */
#include "Chore/Core/SlideShowInterfaces.h"

namespace Lumora::SlideShowInterfaces {

void IFilenameAddFilenames(IFilename& target, const QStringList& names, bool replace)
{
    if (replace) {
        for (const QString& name : target.GetAllRawFilenames())
            target.ChangeFilename(name, {});
    }
    // With -1 for no limit, mid() returns the whole list.
    for (const QString& name : names.mid(0, target.AcceptedFileCount()))
        target.AddFilename(name);
}

}  // namespace Lumora::SlideShowInterfaces
