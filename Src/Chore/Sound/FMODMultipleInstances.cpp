#include "Chore/Sound/FMODMultipleInstances.h"

#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

template <typename Function>
void TFMOD::Bind(Function*& entry, const char* name, int argumentBytes)
{
    // A shared object cannot export a name with "@", so only the message shows the decorated one.
    entry = m_handle->Resolve<Function>(name);
    if (!entry) {
        throw EAssertionFailed(Format("Failed to find _%s@%d in %s", name, argumentBytes, SoundLibraryName),
                               std::source_location::current());
    }
}

bool TFMOD::LoadFMOD(const QString& dllName)
{
    FreeFMOD();
    TSharedObject copy(dllName.isEmpty() ? SoundLibraryName : dllName);
    if (!copy.Loaded())
        return false;
    m_handle = std::make_shared<TSharedObject>(std::move(copy));

#define LUMORA_BIND(name, bytes, ...) Bind(name, #name, bytes);
    LUMORA_SOUND_FUNCTIONS(LUMORA_BIND, LUMORA_BIND)
#undef LUMORA_BIND
    return true;
}

}  // namespace Lumora
