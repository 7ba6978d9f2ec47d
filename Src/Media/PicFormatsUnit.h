#pragma once

#include <QStringList>

/// The formats that TPicture can load.
namespace Lumora::PicFormatsUnit {

/// A tidied file dialog filter, on request with "Alle Bilder" in front and "Alle Dateien" behind.
QString GetPicFormatsFilter(bool allPictures, bool allFiles);

/// @name Their extensions: in upper case without dots, sorted, each once
/// The list is made once; formats that are registered later appear only with rebuild.
/// For any thread: each is a copy that shares the unit's list, so it costs no more than a reference would and stays
/// whole while another thread rebuilds the list.
/// @{
QStringList GetPicFormatExtsReference(bool rebuild);
QStringList GetPicFormatExts(bool rebuild);
/// @}

void ShutDown();

}  // namespace Lumora::PicFormatsUnit
