#pragma once

#include <QString>

#include <array>
#include <functional>

/// File names and the user's folders. Nothing here throws.
namespace Lumora::Tools {

/// What a name must not hold if the file is to travel to Windows.
inline constexpr std::array<char, 9> InvalidFilenameChars{'\\', '/', ':', '*', '?', '"', '<', '>', '|'};

/// The folder with a closing separator; an empty one stays empty.
QString DirName(const QString& dir);
/// The folder without its last closing separator.
QString DirNameWin95(const QString& dir);
/// The folder stays.
QString ExtractFilenameWithOutExt(const QString& fileName);
/// Every "&" doubled, so that a menu or button shows it.
QString LabelFilename(QString name);
bool ValidFilename(const QString& name);
/// InvalidFilenameChars as a list for messages.
QString InvalidFilenameCharsString();
/// Whether the name starts like "C:".
bool IsDrive(const QString& name);
/// Always false: no medium has a drive letter here.
bool DiskInDrive(QChar drive);

/// Reduces the name to what is left without folder, extension and closing digits. True when there were digits and
/// they fit into number.
bool GetFilenameNumber(QString& fileName, int& number);
/// The name itself when it is free, else its first free numbered variant.
QString CheckUnusedFilename(const QString& fileName);
/// The same where isTaken tells what is free.
QString CheckUnusedFilename(const QString& fileName, const std::function<bool(const QString& name)>& isTaken);
/// The first free variant with a number of four or more digits before the extension, counting from the name's own.
/// With createFile the name is taken by an empty file; the result is empty when none can be made.
QString FindUnusedFilename(const QString& fileName, bool createFile);
/// The variant with the next number, free or not; empty when the file itself does not exist.
QString FindUnusedFilenameStep(const QString& fileName);

/// @name Special folders
/// Each has its closing "/". Those that only Windows has are empty.
/// @{
QString GetWinDir();
QString GetSysDir();
QString GetCommonDir();
QString GetTempDir();
/// The user's documents.
QString GetUserDir();
QString GetFontsDir();
QString GetAppDataDir();
/// @}

}  // namespace Lumora::Tools
