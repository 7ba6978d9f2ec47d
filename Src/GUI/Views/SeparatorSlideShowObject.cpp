#include "GUI/Views/SeparatorSlideShowObject.h"

namespace Lumora {

TSlideShowObjectList& TSeparatorSlideShowObject::CreateCollection()
{
    if (!m_collection)
        m_collection = std::make_unique<TSlideShowObjectList>(this, false);
    return *m_collection;
}

void TSeparatorSlideShowObject::AddLiveHit(TSlideShowObject& object)
{
    CreateCollection().Add(&object);
    m_liveHits.emplace_back(&object);
}

void TSeparatorSlideShowObject::AddCopiedHit(const TSlideShowObject& object)
{
    if (!m_standIn) {
        m_standIn = std::make_unique<TSlideShow>();
        m_standIn->SetFilename(FileName);
        m_collection = std::make_unique<TSlideShowObjectList>(m_standIn.get());
    }
    m_collection->Add(object.Clone());
    // Added together with the clone, so that an index into Paths is also the index of the hit.
    Paths.push_back(object.Path());
}

void TSeparatorSlideShowObject::DropLiveHits(const std::function<bool(const TSlideShowObject&)>& drop)
{
    // A group of copied hits has no live ones and returns here, with its collection untouched.
    if (std::erase_if(m_liveHits, [&](const TSlideShowObject* hit) { return !hit || (drop && drop(*hit)); }) == 0)
        return;
    m_collection->Clear();
    for (TSlideShowObject* hit : m_liveHits)
        m_collection->Add(hit);
}

}  // namespace Lumora
