#pragma once

#include "Platform/Runtime/Class.h"

namespace Lumora {

/// A plug-in that implements it gets a settings group in every new document.
class ISlideShowOptions : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001F0}";

    /// A class derived from TProperties.
    virtual const TClass* GetPropertiesClass() const = 0;
    virtual QString SlideShowOptionsCategory() const = 0;
};

}  // namespace Lumora
