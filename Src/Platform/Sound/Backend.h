#pragma once

#include <stdexcept>

#include <dlfcn.h>

namespace Lumora::SoundLibrary {

/// Why a file or a device cannot be used. It never leaves the library: callers see "failed".
class ESoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void Require(bool condition, const char* failure)
{
    if (!condition)
        throw ESoundError(failure);
}

/// Base of a table of functions from a library that is too slow to load unless it is needed. Once loaded, the
/// library stays: its threads and caches may outlive us.
class TBackend {
protected:
    explicit TBackend(const char* fileName) : m_handle(dlopen(fileName, RTLD_LAZY | RTLD_LOCAL))
    {
        Require(m_handle, fileName);
    }

    /// Also looks in the libraries that this one depends on.
    void* Find(const char* name) const
    {
        void* address = dlsym(m_handle, name);
        Require(address, name);
        return address;
    }

private:
    void* m_handle;
};

/// In a TBackend: a member that calls the function of the same name.
#define LUMORA_IMPORT(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Find(#name))

/// The one table of its kind, loaded by the first call. Throws ESoundError when the library is not installed.
template <typename Table>
const Table& Loaded()
{
    static const Table table;
    return table;
}

}  // namespace Lumora::SoundLibrary
