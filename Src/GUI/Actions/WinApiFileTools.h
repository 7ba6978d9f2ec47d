#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QStringList>

/// Deleting, copying and moving as a file manager does it: the user is asked before something is lost, and told of
/// what fails. Names are literal, folders go with all that is in them, and links are never followed. Nothing throws.
namespace Lumora::WinApiFileTools {

/// @name The flags; other bits are ignored
/// @{
/// No progress is shown in any case.
inline constexpr Word FOF_SILENT = 0x4;
/// A target that exists stays, and the new file gets a numbered name.
inline constexpr Word FOF_RENAMEONCOLLISION = 0x8;
inline constexpr Word FOF_NOCONFIRMATION = 0x10;
/// Deletes into the trash; without it, deleting is permanent.
inline constexpr Word FOF_ALLOWUNDO = 0x40;
inline constexpr Word FOF_NOERRORUI = 0x400;
/// @}

void WAFT_DeleteFile(const QString& fileName, Word flags = 0);
/// Asks once for all.
void WAFT_DeleteFiles(const QStringList& list, Word flags = 0);

/// @name Missing folders are created, and a folder that exists at the target is merged with
/// What goes onto a folder goes into it, unless it is a folder of the same name; a target that ends in "/" is a
/// folder. A link is moved or copied as a link. A move that would fail in part, for want of rights or for what is
/// at the target, is refused before anything moves, and one that fails later takes back all that it has moved or
/// copied, and puts back what it replaced. Names within folders are taken as the system spells them, also where they
/// are not UTF-8. Where two names lead to one entry, as on a file system that ignores case, nothing that a copy or
/// move has brought is replaced by what it brings later: that entry fails.
/// @{
void WAFT_CopyFile(const QString& source, const QString& dest, Word flags);
void WAFT_CopyFiles(const QString& destDir, const QStringList& list, Word flags);
void WAFT_MoveFile(const QString& source, const QString& dest, Word flags);
void WAFT_MoveFiles(const QString& destDir, const QStringList& list, Word flags);
/// @}

}  // namespace Lumora::WinApiFileTools
