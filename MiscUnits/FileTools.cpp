/*
 * Copies, compares, measures, deletes and lists files, and reports failure through return values.
 * Entries fixes the order and the filter for a single folder; Walk recurses over it for the
 * listing functions, while the deletion recurses by itself because it can remove a folder only
 * after its content. The text forms just join the list forms. Copying and comparing read both
 * files through streams in blocks, inside Succeeds, so that a stream's failure becomes false.
 */
#include "MiscUnits/FileTools.h"

#include "MiscUnits/FilenameTools.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace Lumora::Tools {

namespace {

constexpr Int64 BlockSize = 65535;

QFileInfoList Entries(const QString& dir)
{
    // QDir takes an empty path as the current folder. QDir::System brings in dangling links,
    // sockets and devices, so callers have to test what kind of entry they get.
    QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // isDir follows links, so a link named ".x" that leads to a folder is dropped too, while a
    // file such as ".profile" stays.
    entries.removeIf([](const QFileInfo& entry) { return entry.isDir() && entry.fileName().startsWith(u'.'); });
    return entries;
}

bool IsRealFolder(const QFileInfo& entry)
{
    // The link test is needed because isDir is also true for a link to a folder. Without it a link
    // to a parent could recurse without end, and a deletion could leave the tree.
    return entry.isDir() && !entry.isSymbolicLink();
}

bool MatchesAny(const QFileInfo& entry, const QString& masks)
{
    const QString name = entry.fileName();
    return std::ranges::any_of(masks.split(CRLF), [&](const QString& mask) { return MatchesMask(name, mask); });
}

/// Offers every entry with its full name, a folder before its content.
void Walk(const QString& dir, bool recursive, const std::function<void(const QString&, const QFileInfo&)>& visit)
{
    for (const QFileInfo& entry : Entries(dir)) {
        // The names keep dir as the caller spelled it, so a relative or empty dir gives relative
        // names.
        const QString name = DirName(dir) + entry.fileName();
        visit(name, entry);
        if (recursive && IsRealFolder(entry))
            Walk(name + u'/', true, visit);
    }
}

bool ContentsEqual(const QString& file1, const QString& file2)
{
    TFileStream first(file1, fmOpenRead);
    TFileStream second(file2, fmOpenRead);
    // The loop below takes its block lengths from the first file alone, which works only when both
    // sizes are equal.
    if (first.Size() != second.Size())
        return false;
    // A count of 0 ends the loop, so two empty files are equal without a read. 100000 bytes are
    // read as 65535 and 34465.
    while (const Int64 count = std::min(first.Remaining(), BlockSize)) {
        if (first.ReadBytes(count) != second.ReadBytes(count))
            return false;
    }
    return true;
}

}  // namespace

bool CopyFile(const QString& source, const QString& dest, const TPercentNotify& onProgress)
{
    return CopyFile(QFile::encodeName(source), QFile::encodeName(dest), onProgress);
}

bool CopyFile(const QByteArray& source, const QByteArray& dest, const TPercentNotify& onProgress)
{
    const auto report = [&](int percent) {
        // An exception from the listener is swallowed here, so it cannot stop the copy.
        if (onProgress)
            Succeeds([&] { onProgress(percent); });
    };
    report(0);
    if (source == dest || SameFile(source, dest))
        return true;
    const bool copied = Succeeds([&] {
        TFileStream from(source, fmOpenRead);
        TFileStream to(dest, fmReplace);
        while (const Int64 count = std::min(from.Remaining(), BlockSize)) {
            to.CopyFrom(from, count);
            // The size cannot be 0 here, since the loop is entered only with bytes remaining.
            // After 65535 of 262140 bytes the listener hears 25.
            report(Round(Quotient(from.Position(), from.Size()) * 100));
            QCoreApplication::processEvents();
        }
        // The attributes follow the last write, because writing would change the time stamp again.
        to.CopyAttributes(from);
        // An exception in an earlier step skips the commit, which is how a failed copy keeps the
        // old destination.
        to.Commit();
    });
    report(-1);
    return copied;
}

bool FilesEqual(const QString& file1, const QString& file2, bool ignoreName)
{
    if (!FileExists(file1) || !FileExists(file2))
        return false;
    if (SameFile(file1, file2))
        return true;
    const QFileInfo first(file1);
    const QFileInfo second(file2);
    // The tests run from cheap to dear: contents are read only when name, time stamp and
    // permissions agree. A read error counts as a difference.
    return (ignoreName || SameText(first.fileName(), second.fileName())) && FileAge(file1) == FileAge(file2)
           && first.permissions() == second.permissions() && Succeeds([&] { return ContentsEqual(file1, file2); });
}

bool FilenameDeleteFile(const QString& fileName)
{
    const QFileInfo file(fileName);
    // permission() looks at a link's target, so links are let through first; remove then deletes
    // the link itself.
    return (file.isSymbolicLink() || file.permission(QFile::WriteOwner)) && QFile::remove(fileName);
}

Int64 FilenameFileSize(const QString& fileName)
{
    // The literal name comes first, so a file that really has "*" in its name is found as itself.
    if (FileExists(fileName))
        return QFileInfo(fileName).size();
    QString mask = ExtractFileName(fileName);
    if (!mask.contains(u'*') && !mask.contains(u'?'))
        return -1;
    // A bracket in the name is meant literally, but would open a character set in the mask:
    // "a[1]*.txt" becomes "a[[]1]*.txt".
    mask.replace(u'[', "[[]");
    for (const QFileInfo& entry : Entries(ExtractFilePath(fileName))) {
        if (entry.isFile() && MatchesMask(entry.fileName(), mask))
            return entry.size();
    }
    return -1;
}

Int64 FileNamesFileSize(const QStringList& fileNames)
{
    Int64 sum = 0;
    for (const QString& fileName : fileNames)
        sum += FilenameFileSize(fileName);
    return sum;
}

bool DeleteDirectoryRecursive(const QString& dir, const QString& masks, bool recursive, bool removeDirs,
                              bool clearReadOnly)
{
    if (dir.isEmpty())  // would be the current folder
        return true;
    bool all = true;
    for (const QFileInfo& entry : Entries(dir)) {
        const QString name = entry.filePath();
        // A link to a folder goes to the mask branch and is deleted as a link; the content of its
        // target stays.
        if (recursive && IsRealFolder(entry)) {
            all = all && DeleteDirectoryRecursive(name, masks, true, removeDirs, clearReadOnly);
            // "&=" evaluates its right side even after a failure, so rmdir is still tried. It
            // removes only empty folders: one that keeps an unmatched file stays and makes the
            // result false.
            all &= !removeDirs || QDir().rmdir(name);
        } else if (MatchesAny(entry, masks)) {
            all &= clearReadOnly ? QFile::remove(name) : FilenameDeleteFile(name);
        }
    }
    return all;
}

QString ScanDirectory(const QString& dir, const QString& masks, bool recursive)
{
    return JoinLines(ScanDirectoryStringList(dir, masks, recursive));
}

QStringList ScanDirectoryStringList(const QString& dir, const QString& masks, bool recursive)
{
    QStringList files;
    Walk(dir, recursive, [&](const QString& name, const QFileInfo& entry) {
        // Pipes, sockets, devices and dangling links would be offered to readers that cannot open them.
        if (entry.isFile() && MatchesAny(entry, masks))
            files << name;
    });
    return files;
}

QString ScanForDirectories(const QString& dir, const QString& mask, bool recursive)
{
    return JoinLines(ScanForDirectoriesStringList(dir, mask, recursive));
}

QStringList ScanForDirectoriesStringList(const QString& dir, const QString&, bool recursive)
{
    QStringList folders;
    Walk(dir, recursive, [&](const QString& name, const QFileInfo& entry) {
        // Links to folders are listed as well, though Walk does not enter them.
        if (entry.isDir())
            folders << name + u'/';
    });
    return folders;
}

}  // namespace Lumora::Tools
