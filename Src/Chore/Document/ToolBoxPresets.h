#pragma once

#include "Chore/Document/Path.h"
#include "Chore/Document/SlideShowObjectList.h"
#include "Platform/Runtime/Text.h"

#include <memory>
#include <vector>

namespace Lumora {

/// A saved group of objects that the editor's toolbox offers; a ".qox" file.
class TToolBoxPreset {
public:
    /// @name How the toolbox shows it; not stored
    /// @{
    QString Category;
    QString Caption;
    QString Hint;
    /// In the host's image list; -1 for none.
    int ImageIndex = -1;
    /// Free for the host.
    int Tag = 0;
    /// Presets for which the host sets it sort first.
    int Preferred = 0;
    /// @}

    /// The file that the preset was loaded from.
    QString Filename;
    /// What Filename was when the preset was written.
    QString StoredFilename;
    QString Title;
    QString Description;
    QString Author;
    /// Null counts as empty.
    std::unique_ptr<TSlideShowObjectList> Objects;
    /// The objects that receive a file dropped on the preset.
    std::vector<TPath> Paths;

    /// Drops the objects and the paths.
    void ClearData();
    /// Lets every object that refers to files receive a dropped one.
    void CreateDefaultPathToFilenameObjects();
    /// Makes the stored file names absolute, where the files can be found, and gives this one to the objects at Paths.
    void SetFilenameToFilenameObjects(const QString& fileName);
    /// Takes the title, description and author from the current language's list for that file.
    void TranslatePreset(const QString& fileName);

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    /// A failure leaves the old file.
    bool SaveToFile(const QString& fileName) const;
    /// What was read before an error stays.
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
    bool LoadFromFile(const QString& fileName, bool translate);

private:
    void ReadInfo(TQBFStreamWinTypes& stream);
};

using TToolBoxPresetList = std::vector<std::unique_ptr<TToolBoxPreset>>;

}  // namespace Lumora

namespace Lumora::ToolBoxPresets {

inline constexpr TResourceString _sToolBoxPresetPath{"Toolbox"};
inline constexpr TResourceString _sUserToolBoxPresetsCaption{"Eigene Objekte"};
inline constexpr TResourceString _sAuthor{"Autor: %s"};

/// @name The folders of the program's presets and of the user's
/// @{
extern QString ToolBoxPresetPath;
extern QString ToolBoxUserPresetPath;
/// @}

/// Appends every preset in and below the folder, also those that cannot be loaded. Without a category each gets the
/// name of its own folder.
void ScanForPresets(const QString& folder, TToolBoxPresetList& list, const QString& category);

/// Negative when a comes first: the preferred ones, then the program's folders, the user's and all others; within a
/// folder by category and caption.
int CompareToolBoxPresetCategoryCaption(const TToolBoxPreset& a, const TToolBoxPreset& b);

void StartUp();
void ShutDown();

}  // namespace Lumora::ToolBoxPresets
