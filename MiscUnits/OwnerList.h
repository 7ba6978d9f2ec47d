#pragma once

#include "MiscUnits/ObjectListEvent.h"

namespace Lumora {

/// An object that knows its owner.
class IHasOwner : public virtual IInterface {
public:
    static constexpr TGUID IID = "{318EC4C7-FBFF-46BF-A533-7609DD9A0893}";

    virtual TObject* GetOwner() const = 0;
    virtual void SetOwner(TObject* owner) = 0;
};

/// A list that tells the objects it owns who their owner is.
class TOwnerList : public TObjectListEvent {
    LUMORA_CLASS(TOwnerList, TObjectListEvent)
public:
    using TObjectListEvent::TObjectListEvent;

protected:
    void DoInitObject(int index) override;
};

}  // namespace Lumora

namespace Lumora::OwnerList {

/// The nearest of the object's owners that is of the class or derives from it; null when there is none.
TObject* FindOwner(const IHasOwner* object, const TClass* ownerClass);

}  // namespace Lumora::OwnerList
