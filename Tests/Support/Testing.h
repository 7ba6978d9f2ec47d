#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace Lumora {

struct TRect;
void PrintTo(const TRect& rect, std::ostream* out);

}  // namespace Lumora

namespace Lumora::Testing {

/// Literal bytes: Hex("01 D0070000").
inline QByteArray Hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

/// A folder that is removed with everything in it.
class TTempFolder {
public:
    /// The full name of an entry; without one, the folder with its closing "/".
    QString Path(const QString& name = {}) const { return m_folder.path() + u'/' + name; }
    /// Writes a file, and the folders that lead to it, and returns its full name.
    QString Write(const QString& name, const QByteArray& content = {}) const;
    /// The names in the folder, hidden ones too.
    QStringList Entries() const;

private:
    QTemporaryDir m_folder;
};

/// While it lives, the library's clock moves only when told to.
class TFakeClock {
public:
    TFakeClock();
    ~TFakeClock();

    void Advance(Int64 milliseconds) { m_now += milliseconds; }

private:
    Int64 m_now = 1'000'000;
};

/// While it lives, no file can grow beyond the given size.
class TFullDisk {
public:
    explicit TFullDisk(Int64 room);
    ~TFullDisk();

private:
    std::uint64_t m_previousLimit;
};

/// While it lives, the rights on files hold for this thread also when it runs as root; other threads keep theirs.
class TNoPrivileges {
public:
    TNoPrivileges();
    TNoPrivileges(const TNoPrivileges&) = delete;
    TNoPrivileges& operator=(const TNoPrivileges&) = delete;
    ~TNoPrivileges();

private:
    std::uint32_t m_effective[2] = {};
};

}  // namespace Lumora::Testing
