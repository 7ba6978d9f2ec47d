#pragma once

#include "Chore/Core/QBFStream.h"
#include "MiscUnits/RectTools.h"
#include "Platform/Graphics/Font.h"

#include <optional>

namespace Lumora {

/// The chunked stream with the graphics types; what every object and settings group stores itself through.
class TQBFStreamWinTypes : public TQBFStream {
public:
    using TQBFStream::TQBFStream;

    void WriteTColor(TColor color) { WriteInteger(color); }
    void WriteTRect(const TRect& rect);
    void WriteTDoubleRect(const TDoubleRect& rect);
    void WriteTFont(const std::optional<TFont>& font);

    TColor ReadTColor() { return ReadInteger(); }
    TRect ReadTRect();
    TDoubleRect ReadTDoubleRect();
    std::optional<TFont> ReadTFont();

    std::unique_ptr<TQBFStreamWinTypes> CreateSubStream(TCreateSubStreamAction action, bool canGrow);
};

using TQBFFileWinTypes = TQBFFileOf<TQBFStreamWinTypes>;

}  // namespace Lumora

namespace Lumora::FontTools {

/// A font's stored record: its own length, colour, name, size in points and style.
QByteArray CreateFontData(const TFont& font);
/// Throws EQBFError when the record is damaged.
TFont InterpretFontData(const QByteArray& data);

}  // namespace Lumora::FontTools
