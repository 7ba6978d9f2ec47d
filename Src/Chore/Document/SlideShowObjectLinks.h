#pragma once

#include "Chore/Document/OwningList.h"

namespace Lumora {

class TSlideShow;

/// A pair of numbers that a host keeps with a document. Links are not stored.
struct TSlideShowObjectLink {
    int ID = -1;
    int Value = 0;

    void Assign(const TSlideShowObjectLink& source) { *this = source; }
};

class TSlideShowObjectLinkList : public TOwningList<TSlideShowObjectLink> {
public:
    explicit TSlideShowObjectLinkList(TSlideShow* slideShow) : m_slideShow(slideShow) {}

    TSlideShow* Owner() const { return m_slideShow; }
    void SetOwner(TSlideShow* slideShow) { m_slideShow = slideShow; }

    /// Appends a link with the ID 1.
    TSlideShowObjectLink& CreateLink();
    void Assign(const TSlideShowObjectLinkList& source);
    /// Orders by ID.
    static int Compare(const TSlideShowObjectLink& a, const TSlideShowObjectLink& b);

private:
    TSlideShow* m_slideShow;
};

}  // namespace Lumora
