#pragma once

#include "Chore/Document/SlideShow.h"

namespace Lumora {

/// Heads the hits that a search has found in one document: either its live objects, or copies of them.
class TSeparatorSlideShowObject : public TSlideShowObject, public ICollection {
    LUMORA_CLASS(TSeparatorSlideShowObject, TSlideShowObject)
public:
    /// The text of the group's row.
    QString GroupCaption;
    /// Of the document that was searched.
    QString FileName;
    /// Where the originals of the copies are in that document.
    std::vector<TPath> Paths;

    QString ObjectCaption() const override { return GroupCaption; }
    TSlideShowObjectList* Collection() const override { return m_collection.get(); }
    /// A list that does not own the hits.
    TSlideShowObjectList& CreateCollection() override;

    /// @name A group takes hits of one kind only
    /// @{
    void AddLiveHit(TSlideShowObject& object);
    /// The copy outlives the document, and finds its files from FileName.
    void AddCopiedHit(const TSlideShowObject& object);
    /// @}

    /// Drops the live hits that no longer exist, and those of the others that the test names.
    void DropLiveHits(const std::function<bool(const TSlideShowObject&)>& drop = {});

private:
    /// An empty document of that file name, for the copies to belong to.
    std::unique_ptr<TSlideShow> m_standIn;
    std::unique_ptr<TSlideShowObjectList> m_collection;
    std::vector<TGuardedPtr<TSlideShowObject>> m_liveHits;
};

}  // namespace Lumora
