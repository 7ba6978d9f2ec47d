/*
 * Replays a document's update queue in two passes with Bind between them: first insertions and
 * deletions, then changes and expansion. The callbacks are called without a test, so each one that
 * the queue can reach must be set.
 */
#include "GUI/Views/UpdateReplay.h"

#include "Chore/Document/SlideShow.h"
#include "GUI/Views/LiveObjects.h"

namespace Lumora {

void TUpdateReplay::Run(const TSlideShow& slideShow) const
{
    const TUpdateList& queue = slideShow.UpdateList;
    const auto skipped = [this](const TUpdateItem& item) {
        return View && item.Sender == View && SkipOwn.Contains(item.UpdateType);
    };

    // The paths of the records before this one are out of date.
    int firstCurrent = 0;
    bool countChanged = false;
    for (int i = 0; i < queue.Count(); ++i) {
        const TUpdateItem item = queue.GetItems(i);
        const bool inserted = item.UpdateType == utInserted;
        if (inserted || item.UpdateType == utDeleted) {
            // Skipped records count too, since they also shifted the paths. With modified,
            // inserted, modified this becomes 2: the first record needs a new path and the last
            // keeps its own.
            firstCurrent = i + 1;
            if (!skipped(item) && !(inserted && item.Path.empty()))
                (inserted ? Inserted : Deleted)(item);
        }
        countChanged |= item.More.Contains(uimChildCountChanged);
    }

    if (firstCurrent > 0 || countChanged)
        Bind();

    for (int i = 0; i < queue.Count(); ++i) {
        TUpdateItem item = queue.GetItems(i);
        if (!TSet{utModified, utExpanded, utCollapsed}.Contains(item.UpdateType) || skipped(item))
            continue;
        if (i < firstCurrent || item.Path.empty()) {
            // Membership is checked before the object is used, as it may have been deleted since.
            // The new path goes into a copy of the record.
            if (!IsInSlideShow(item.SlideShowObject, slideShow))
                continue;
            item.Path = item.SlideShowObject->Path();
        }
        if (item.UpdateType == utModified)
            Modified(item);
        else
            SetExpanded(item.Path, item.UpdateType == utExpanded);
    }
}

}  // namespace Lumora
