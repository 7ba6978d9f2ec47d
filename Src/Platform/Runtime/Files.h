#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace Lumora {

/// Where a routine takes a name either as text or as a QByteArray, the second is the name as the system spells it,
/// byte for byte: a name that is not UTF-8 keeps its identity only in that form, as text would take it for another.

/// @name The parts of a name
/// Names may come from Windows, so "\" separates folders too and a drive is understood. None of these looks at
/// the disk or rewrites a separator.
/// @{
constexpr bool IsPathDelimiter(QChar character)
{
    return character == u'/' || character == u'\\';
}

/// "C:" or "\\server\share"; empty when there is none.
QString ExtractFileDrive(const QString& name);
/// The folder with its closing separator; empty when there is none.
QString ExtractFilePath(const QString& name);
/// What follows the folder.
QString ExtractFileName(const QString& name);
/// The last extension with its dot; empty when there is none.
QString ExtractFileExt(const QString& name);
/// The new extension includes its dot.
QString ChangeFileExt(const QString& name, const QString& extension);
/// Adds "/" unless the folder is empty or ends with a separator.
QString IncludeTrailingPathDelimiter(const QString& folder);
/// Whether the name starts with a separator or a drive.
bool IsAbsolutePath(const QString& name);
/// Every "\" as "/".
QString ToSlashes(QString name);
/// "*" and "?" are wildcards, "[a-c]" and "[!a-c]" sets of characters. Case is ignored, and "*.*" matches every name.
bool MatchesMask(QStringView name, QStringView mask);
/// @}

/// True for a regular file or a link to one.
bool FileExists(const QString& name);
bool DirectoryExists(const QString& name);
/// Creates the folder and its missing parents.
bool ForceDirectories(const QString& name);
/// Whether both names lead to the same existing file.
bool SameFile(const QString& a, const QString& b);
bool SameFile(const QByteArray& nativeA, const QByteArray& nativeB);
/// The file system and the number of what the name leads to, without following a link: names that give the same pair
/// lead to one file or folder. Empty when there is none.
std::optional<std::pair<std::uint64_t, std::uint64_t>> EntryIdentity(const QByteArray& nativeName);
/// Whether the folder that holds the entry lets this program take the entry out, by the rights that removing it is
/// checked against: the folder must be writable and searchable, and if it is sticky, the entry or the folder must be
/// this program's own, unless it may act as any owner. Neither may be marked append-only, nor the entry immutable.
/// A link is not followed.
bool MayLeaveFolder(const QString& name);
bool MayLeaveFolder(const QByteArray& nativeName);

/// @name What this program may do with a file or folder by its effective rights; they combine with "|"
/// @{
inline constexpr int faSearch = 1;
inline constexpr int faWrite = 2;
/// A link is followed.
bool MayAccess(const QString& name, int access);
bool MayAccess(const QByteArray& nativeName, int access);
/// @}

/// Whether a rename can take an entry from the one folder to the other, as both lie on one mount. A folder that does
/// not exist counts as the one that it would be made in.
bool OnOneMount(const QString& folder, const QString& otherFolder);
bool OnOneMount(const QByteArray& nativeFolder, const QByteArray& otherNativeFolder);

/// The name as it is spelt on disk, for a file or folder whose path differs in case at most; empty when there is
/// none. Exact spellings win.
QString FindIgnoringCase(const QString& name);
/// The local time of the last change as a packed DOS date and time, -1 when there is no such file.
int FileAge(const QString& name);

QString ProgramFileName();

enum class TSpecialFolder { Config, Data, State, Documents, Temp };

/// The user's XDG folder with its closing "/"; empty when there is none.
QString SpecialFolder(TSpecialFolder folder);

/// A temporary folder that only this user can enter, with its closing "/". Throws when it cannot be had, or when
/// somebody else has put something in its place.
QString PrivateTempFolder();

}  // namespace Lumora
