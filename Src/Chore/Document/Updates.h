#pragma once

#include "Chore/Document/Path.h"
#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"

namespace Lumora {

class TSlideShowObject;

/// Which aspect of an object changed.
enum TUpdateItemMore : Byte {
    uimFullUpdate,
    uimDurationChanged,
    uimOffsetChanged,
    uimContentChanged,
    uimEnabledChanged,
    uimThumbnailChanged,
    uimMoveableChanged,
    uimTransparencyChanged,
    uimRotateableChanged,
    uimChildCountChanged,
    uimSizeChanged,
    uimPositionChanged
};
using TUpdateItemMoreInfo = TSet<TUpdateItemMore, Word>;

/// What happened to an object.
enum TUpdateType : Byte { utModified, utAdded, utInserted, utDeleted, utMoved, utExpanded, utCollapsed };

/// changeSender is the party that caused the change: a view, or null.
using TSlideShowObjectChangeEvent =
    std::function<void(TSlideShowObject* sender, TUpdateItemMoreInfo more, TObject* changeSender)>;

/// One change of a document. Its object may be gone by the time it is read, so views go by the path.
struct TUpdateItem {
    TGuardedPtr<TSlideShowObject> SlideShowObject;
    TUpdateType UpdateType = utModified;
    TGuardedPtr<TObject> Sender;
    TUpdateItemMoreInfo More;
    /// Where the object was when the record was made; empty when none was given.
    TPath Path;
};

/// The changes that a document's views have yet to replay, oldest first.
class TUpdateList {
public:
    void Add(TObject* sender, TSlideShowObject* object, TUpdateType type, TUpdateItemMoreInfo more, TPath path);
    /// With the object's present path.
    void Add(TObject* sender, TSlideShowObject& object, TUpdateType type, TUpdateItemMoreInfo more = {uimFullUpdate});

    int Count() const { return int(m_items.size()); }
    /// A copy, as replaying a record may queue further ones.
    TUpdateItem GetItems(int index) const;
    void SetItems(int index, TUpdateItem item);
    void Delete(int index);
    void Clear() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TUpdateItem> m_items;
};

}  // namespace Lumora
