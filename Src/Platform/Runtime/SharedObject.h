#pragma once

#include <QString>

namespace Lumora {

/// A shared object loaded at run time, and unloaded with this handle.
class TSharedObject {
public:
    enum TLifetime {
        Unloadable,
        /// The code stays mapped for good, for objects and class references that outlive the handle.
        Resident
    };

    TSharedObject() = default;
    /// A name without a folder is looked for where the system keeps its libraries.
    explicit TSharedObject(const QString& fileName, TLifetime lifetime = Unloadable);
    TSharedObject(TSharedObject&& other) noexcept;
    TSharedObject& operator=(TSharedObject&& other) noexcept;
    ~TSharedObject();

    bool Loaded() const { return m_handle != nullptr; }
    /// Why loading failed.
    const QString& Error() const { return m_error; }

    /// The exported function of that name, null when there is none.
    template <typename Function>
    Function* Resolve(const char* name) const
    {
        return reinterpret_cast<Function*>(Address(name));
    }

private:
    void* Address(const char* name) const;

    void* m_handle = nullptr;
    QString m_error;
};

/// The full name of the file that holds this library.
QString LibraryFileName();

}  // namespace Lumora
