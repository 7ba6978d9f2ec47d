#include "MiscUnits/OwnerList.h"

namespace Lumora {

void TOwnerList::DoInitObject(int index)
{
    Inherited::DoInitObject(index);
    if (auto* item = dynamic_cast<IHasOwner*>(GetItem(index)); item && OwnsObjects())
        item->SetOwner(this);
}

TObject* OwnerList::FindOwner(const IHasOwner* object, const TClass* ownerClass)
{
    TObject* owner = object ? object->GetOwner() : nullptr;
    if (!owner || owner->InheritsFrom(ownerClass))
        return owner;
    return FindOwner(dynamic_cast<const IHasOwner*>(owner), ownerClass);
}

}  // namespace Lumora
