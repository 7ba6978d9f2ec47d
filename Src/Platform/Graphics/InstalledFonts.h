#pragma once

#include <QStringList>

#include <vector>

namespace Lumora {

/// One style of a font family, and the file that holds it.
struct TInstalledFace {
    /// Some faces belong to several.
    QStringList Families;
    /// The family with the style, as users know it.
    QString FullName;
    QString FileName;
    /// 400 is normal, 700 bold.
    int Weight = 0;
    bool Italic = false;
    /// TrueType or OpenType.
    bool TrueType = false;
};

/// TrueType faces come first; then upright ones before italic ones, and plain ones before their variants.
std::vector<TInstalledFace> InstalledFaces();

}  // namespace Lumora
