#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

#include <QStringList>

/// What the program's own formats on the clipboard and in drags have in common. For the main thread only.
namespace Lumora::SlideShowClipboard {

/// @name The MIME format names
/// @{
inline constexpr QLatin1String CF_SlideShowObjectListFormatName("QSXSlideShowObjectList");
inline constexpr QLatin1String CF_SlideShowObjectRefListFormatName("QSXSlideShowObjectRefList");
inline constexpr QLatin1String CF_ApplicationHandleFormatName("Application.Handle");
inline constexpr QLatin1String CF_SlideShowPointerFormatName("SlideShowPointer");
inline constexpr QLatin1String CF_TreeControlNodeInfoFormatName("QSXTreeControlNodeInfo");
inline constexpr QLatin1String CF_ToolBoxPresetFormatName("QSXToolBoxPreset");
/// @}

/// @name Their ids; 0 until they are registered. Data travels under the names, so it needs none of them.
/// @{
extern Word CF_SlideShowObjectList;
extern Word CF_SlideShowObjectRefList;
extern Word CF_ApplicationHandle;
extern Word CF_SlideShowPointer;
extern Word CF_TreeControlNodeInfo;
extern Word CF_ToolBoxPreset;
/// @}

void RegisterSlideShowClipboardFormats();

/// What tells this running program from others; never 0.
Cardinal ApplicationHandle();

/// @name References to live objects
/// Any program can put data on the clipboard, so a reference is a random token and never an address.
/// @{

/// 0 for null.
Cardinal ReferenceTo(TObject* object);
/// Null when the token is not this process's, or its object is gone.
TObject* ResolveReference(Cardinal token);
/// @}

/// @name The file list of the Windows shell (DROPFILES), as a block of bytes
/// @{

/// Appends the block's names, and tells whether there are any then.
bool GetFilesFromHGlobal(const QByteArray& block, QStringList& files);
/// With 8-bit names when all of them fit.
QByteArray SetFilesToHGlobal(const QStringList& files);
/// @}

void ShutDown();

}  // namespace Lumora::SlideShowClipboard
