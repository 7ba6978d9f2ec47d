#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QStringList>

#include <functional>

namespace Lumora {

/// Hears 0 at the start, the percentage after each block and -1 at the end.
using TPercentNotify = std::function<void(int percentDone)>;

}  // namespace Lumora

/// Files and folder trees. Nothing here throws.
namespace Lumora::Tools {

/// Copies the content, time stamp and permissions; a failure leaves an existing destination as it was. Pending events
/// are handled after every block, so the caller may be entered again.
bool CopyFile(const QString& source, const QString& dest, const TPercentNotify& onProgress = {});
/// The same for names as the system spells them, which need not be UTF-8.
bool CopyFile(const QByteArray& nativeSource, const QByteArray& nativeDest, const TPercentNotify& onProgress = {});
/// Whether time stamps, permissions and contents are equal, and unless ignoreName the names without their folders.
bool FilesEqual(const QString& file1, const QString& file2, bool ignoreName);
/// A write-protected file stays.
bool FilenameDeleteFile(const QString& fileName);
/// The size of the file, or of the first that the name's wildcards find; -1 when there is none.
Int64 FilenameFileSize(const QString& fileName);
/// A missing file adds -1.
Int64 FileNamesFileSize(const QStringList& fileNames);

/// @name Folder trees
/// Masks are separated by CR LF. Entries are taken by name, depth first. Folders that start with "." are left out, and
/// links to folders are never followed. In the text forms every entry is followed by CR LF.
/// @{

/// Deletes the matching files and, with removeDirs, the emptied sub-folders, but never dir itself. It goes on after a
/// failure, though into no further sub-folder.
bool DeleteDirectoryRecursive(const QString& dir, const QString& masks, bool recursive, bool removeDirs,
                              bool clearReadOnly);
/// The regular files that match, links to them included.
QString ScanDirectory(const QString& dir, const QString& masks, bool recursive);
QStringList ScanDirectoryStringList(const QString& dir, const QString& masks, bool recursive);
/// Every sub-folder with its closing "/", whatever the mask.
QString ScanForDirectories(const QString& dir, const QString& mask, bool recursive);
QStringList ScanForDirectoriesStringList(const QString& dir, const QString& mask, bool recursive);
/// @}

}  // namespace Lumora::Tools
