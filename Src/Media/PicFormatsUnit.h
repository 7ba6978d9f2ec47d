#pragma once

#include <QStringList>

/// The formats that TPicture can load.
namespace Lumora::PicFormatsUnit {

/// A tidied file dialog filter, on request with "Alle Bilder" in front and "Alle Dateien" behind.
QString GetPicFormatsFilter(bool allPictures, bool allFiles);

/// @name Their extensions: in upper case without dots, sorted, each once
/// The list is made once; formats that are registered later appear only with rebuild.
/// @{
/// Valid until the next rebuild.
const QStringList& GetPicFormatExtsReference(bool rebuild);
/// For any thread.
QStringList GetPicFormatExts(bool rebuild);
/// @}

void ShutDown();

}  // namespace Lumora::PicFormatsUnit
