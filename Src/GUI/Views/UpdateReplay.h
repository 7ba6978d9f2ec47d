#pragma once

#include "Chore/Document/Updates.h"

#include <functional>

namespace Lumora {

class TSlideShow;

/// Leads a view that has a node for each object through its document's update queue.
///
/// The records tell how the document came to be what it is now, so the nodes must not be compared with it, nor bound
/// to it by their index, before the last insertion and deletion has been replayed. Hence the order of the steps.
struct TUpdateReplay {
    /// Records of these types are skipped when the view itself has sent them.
    const TObject* View = nullptr;
    TSet<TUpdateType> SkipOwn;

    /// @name First, in the order of the queue: change the nodes by the record's path alone
    /// @{
    std::function<void(const TUpdateItem& item)> Inserted;
    /// The record may come without a path.
    std::function<void(const TUpdateItem& item)> Deleted;
    /// @}

    /// Then, if objects have come or gone: bring the nodes in line with the document.
    std::function<void()> Bind;

    /// @name Last, for the objects that are still there: the path is where the object is now
    /// @{
    std::function<void(const TUpdateItem& item)> Modified;
    std::function<void(const TPath& path, bool expanded)> SetExpanded;
    /// @}

    /// Leaves the queue as it is.
    void Run(const TSlideShow& slideShow) const;
};

}  // namespace Lumora
