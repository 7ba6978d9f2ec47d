/*
 * Copies, creates and orders the number pairs kept with a document.
 */
#include "Chore/Document/SlideShowObjectLinks.h"

#include "Platform/Runtime/Numbers.h"

namespace Lumora {

TSlideShowObjectLink& TSlideShowObjectLinkList::CreateLink()
{
    auto& link = AddNew<TSlideShowObjectLink>();
    link.ID = 1;
    return link;
}

void TSlideShowObjectLinkList::Assign(const TSlideShowObjectLinkList& source)
{
    // Clear would otherwise destroy the links before they are read.
    if (&source == this)
        return;
    Clear();
    for (const auto& link : source)
        AddNew<TSlideShowObjectLink>().Assign(*link);
}

int TSlideShowObjectLinkList::Compare(const TSlideShowObjectLink& a, const TSlideShowObjectLink& b)
{
    // The 64-bit difference cannot overflow: 2000000000 and -2000000000 differ by 4000000000,
    // which is cut to the largest int and keeps its sign.
    return Saturate(Int64(a.ID) - b.ID);
}

}  // namespace Lumora
