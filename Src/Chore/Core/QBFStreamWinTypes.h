#pragma once

#include "Chore/Core/QBFStream.h"
#include "MiscUnits/RectTools.h"
#include "Platform/Graphics/Font.h"

#include <optional>

namespace Lumora {

class TJPEGImage;

/// The chunked stream with the graphics types; what every object and settings group stores itself through.
class TQBFStreamWinTypes : public TQBFStream {
public:
    using TQBFStream::TQBFStream;

    void WriteTColor(TColor color) { WriteInteger(color); }
    void WriteTRect(const TRect& rect);
    void WriteTDoubleRect(const TDoubleRect& rect);
    void WriteTFont(const std::optional<TFont>& font);
    /// A count, then the JPEG file; for no picture the count 0 alone.
    void WriteJPEG(const TJPEGImage* image);
    /// The JPEG file without the count.
    void WriteJPEGData(const TJPEGImage* image);

    TColor ReadTColor() { return ReadInteger(); }
    TRect ReadTRect();
    TDoubleRect ReadTDoubleRect();
    std::optional<TFont> ReadTFont();
    /// The count 0 frees the image. Without createNew, an image that is already there is loaded, not replaced.
    void ReadJPEG(std::unique_ptr<TJPEGImage>& image, bool createNew = true);
    /// For a count that has been read already.
    void ReadJPEG(std::unique_ptr<TJPEGImage>& image, int size, bool createNew);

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
