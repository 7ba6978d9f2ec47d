#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace Lumora {

/// @name Root keys
/// Each is a tree of its own, and all of them belong to the user.
/// @{
inline constexpr Cardinal HKEY_CURRENT_USER = 0x80000001;
inline constexpr Cardinal HKEY_LOCAL_MACHINE = 0x80000002;
/// @}

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

/// The user's store of typed values, in the XDG configuration folder. Keys are separated by "\" or "/", and keys and
/// value names ignore case. Every value is a file that is replaced in one step, so programs can share the store.
class TRegistry {
public:
    explicit TRegistry(Cardinal rootKey = HKEY_CURRENT_USER) : m_rootKey(rootKey) {}

    /// The key is named from the root. When it cannot be opened, none is open.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    /// With its values and sub-keys; never the root. None is open afterwards. Throws when something stays.
    void DeleteKey(const QString& key);

    bool ValueExists(const QString& name) const;
    QStringList GetValueNames() const;

    /// @name Reading
    /// Nothing when the value is missing, unreadable or of another type.
    /// @{
    std::optional<QByteArray> ReadBinaryData(const QString& name) const;
    std::optional<QString> ReadString(const QString& name) const;
    std::optional<int> ReadInteger(const QString& name) const;
    /// @}

    /// @name Writing
    /// A failure throws and leaves the old value.
    /// @{
    void WriteBinaryData(const QString& name, const QByteArray& data);
    void WriteString(const QString& name, const QString& text);
    void WriteInteger(const QString& name, int value);
    /// @}

private:
    QString ValueFile(const QString& name) const;
    std::optional<QByteArray> Read(const QString& name, char type) const;
    void Write(const QString& name, char type, const QByteArray& data);

    Cardinal m_rootKey;
    QString m_folder;  // empty while no key is open
    bool m_readOnly = false;
};

}  // namespace Lumora
