/*
 * Gives access to look-ahead cursors by checked index, and on request releases what their objects
 * have prepared before the list is emptied.
 */
#include "Chore/Player/Cursors.h"

#include "Chore/Player/Timeline.h"

namespace Lumora {

void TNextSlideShowObjectItem::DeInit() const
{
    Timeline::Release(SlideShowObject);
}

const TNextSlideShowObjectItem& TPlayerSlideShowObjectItemList::GetItem(int index) const
{
    CheckIndex(index, qsizetype(size()));
    return (*this)[index];
}

void TPlayerSlideShowObjectItemList::Clear(bool deInit)
{
    if (deInit) {
        for (const TNextSlideShowObjectItem& cursor : *this)
            cursor.DeInit();
    }
    clear();
}

}  // namespace Lumora
