#pragma once

#include "Platform/Runtime/Text.h"

#include <QStringList>

/// File dialog filters in the form "Wave (*.wav)|*.wav|Bilder (*.jpg;*.png)|*.jpg;*.png".
namespace Lumora::FileFilterTools {

inline constexpr TResourceString _sAllFiles{"Alle Dateien"};
inline constexpr TResourceString _sAllFormats{"Alle unterstützten Formate"};

/// Sorts the entries, drops repeated masks and merges neighbours of the same name. A description that is not empty
/// adds an entry for all formats in front, or one for all files behind; without the latter the text ends with "|".
QString CreateSortedFileFilter(const QString& filter, const QString& allFormats, const QString& allFiles);

/// In upper case without dots, sorted, each once.
QStringList GetFileFormatExts(const QString& filter);

/// The entries as QFileDialog::setNameFilters takes them.
QStringList ToNameFilters(const QString& filter);

}  // namespace Lumora::FileFilterTools
