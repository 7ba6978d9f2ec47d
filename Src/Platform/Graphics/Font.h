#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Runtime/Set.h"

#include <QFont>

namespace Lumora {

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

/// A font as documents describe it. Sizes convert at a fixed 96 pixels per inch, so a show looks the same everywhere.
struct TFont {
    QString Name = "MS Sans Serif";
    /// The em size in pixels, negated.
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style;

    /// In points.
    int Size() const;
    void SetSize(int points);

    bool operator==(const TFont&) const = default;
};

QFont ToQFont(const TFont& font);

}  // namespace Lumora
