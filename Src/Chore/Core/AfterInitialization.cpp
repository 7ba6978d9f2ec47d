#include "Chore/Core/AfterInitialization.h"

#include <memory>

namespace Lumora {

namespace {

constinit std::unique_ptr<TAfterInitialization> List;

}  // namespace

void TAfterInitialization::RunList(bool freeAfterwards)
{
    // On a copy, since an item may add others.
    for (const TMethodPointer& item : std::vector(m_items))
        item();
    if (freeAfterwards)
        FreeList();
}

TAfterInitialization& AfterInitialization::GetAfterInitialization()
{
    if (!List)
        List = std::make_unique<TAfterInitialization>();
    return *List;
}

void AfterInitialization::FreeAfterInitialization()
{
    List.reset();
}

}  // namespace Lumora
