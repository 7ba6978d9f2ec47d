#pragma once

#include "Platform/Runtime/Guarded.h"
#include "Platform/Runtime/SharedObject.h"
#include "Platform/Sound/SoundApi.h"

#include <memory>
#include <type_traits>

namespace Lumora {

inline constexpr QLatin1String SoundLibraryName("fmod.dll");

/// The binding of one loaded copy of the sound library. Copies loaded from different files share nothing.
class TFMOD : public TGuardable {
public:
    /// @name The entry points, to be called only while a copy is loaded
    /// @{
#define LUMORA_WORKING_ENTRY(name, bytes, type) std::add_pointer_t<type> name = nullptr;
#define LUMORA_FAILING_ENTRY(name, bytes) TFailingSoundFunction* name = nullptr;
    LUMORA_SOUND_FUNCTIONS(LUMORA_WORKING_ENTRY, LUMORA_FAILING_ENTRY)
#undef LUMORA_WORKING_ENTRY
#undef LUMORA_FAILING_ENTRY
    /// @}

    /// False when the file does not load. A copy that lacks a function stays loaded and throws EAssertionFailed.
    bool LoadFMOD(const QString& dllName = {});
    void FreeFMOD()
    {
        m_handle.reset();
    }

    bool Loaded() const
    {
        return m_handle != nullptr;
    }
    /// The loaded copy. It expires when that copy is released, and with it every handle that the copy gave out.
    std::weak_ptr<const TSharedObject> Handle() const
    {
        return m_handle;
    }

private:
    template <typename Function>
    void Bind(Function*& entry, const char* name, int argumentBytes);

    std::shared_ptr<const TSharedObject> m_handle;
};

}  // namespace Lumora
