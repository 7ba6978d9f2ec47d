#include "Platform/Codecs/Targa.h"

#include "Platform/Graphics/Graphic.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Lumora {

namespace {

constexpr TResourceString _sInvalidTarga{"Die Daten sind kein gültiges TGA-Bild."};

enum TImageType { PaletteImage = 1, TrueColorImage = 2, GreyImage = 3, PackedFlag = 8 };
enum TDescriptorBits { AlphaDepth = 0x0F, RightToLeft = 0x10, TopToBottom = 0x20 };
/// In the first byte of a packet; the other bits count its pixels, less one.
constexpr int RepeatFlag = 0x80;

void Require(bool condition)
{
    if (!condition)
        throw EInvalidGraphic(_sInvalidTarga);
}

class TTargaReader {
public:
    explicit TTargaReader(QByteArrayView file) : m_rest(file) {}

    QImage Read()
    {
        const Cardinal idLength = Number(8);
        const Cardinal hasPalette = Number(8);
        m_type = Number(8);
        m_firstIndex = Number(16);
        const Cardinal paletteSize = Number(16);
        const Cardinal paletteDepth = Number(8);
        Take(4);  // the place on the screen
        const auto width = int(Number(16));
        const auto height = int(Number(16));
        m_depth = Number(8);
        const Cardinal descriptor = Number(8);
        Take(idLength);
        Require(hasPalette <= 1 && width > 0 && height > 0 && m_depth > 0 && m_depth <= 32);
        // A packet gives at most this many pixels, so a header that claims more is not believed.
        Require(Int64(width) * height <= m_rest.size() * RepeatFlag);

        m_hasAlpha = (descriptor & AlphaDepth) != 0;
        for (Cardinal i = 0; hasPalette && i < paletteSize; ++i)
            m_palette.push_back(TrueColor(paletteDepth));

        // Each row goes where it belongs as it is read: Qt would mirror pixels that it does not own into a copy.
        QImage image = AllocateImage(width, height, m_hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int i = 0; i < height; ++i) {
            auto* const row =
                reinterpret_cast<TColor32*>(image.scanLine(descriptor & TopToBottom ? i : height - 1 - i));
            std::generate_n(row, width, [this] { return m_type & PackedFlag ? PackedPixel() : Pixel(); });
            if (descriptor & RightToLeft)
                std::reverse(row, row + width);
        }
        return image;
    }

private:
    QByteArrayView Take(qsizetype count)
    {
        Require(count <= m_rest.size());
        return std::exchange(m_rest, m_rest.sliced(count)).first(count);
    }

    /// Little-endian, in whole bytes.
    Cardinal Number(Cardinal bits)
    {
        Cardinal value = 0;
        for (int shift = 0; const Byte byte : Take((bits + 7) / 8))
            value |= Cardinal(byte) << std::exchange(shift, shift + 8);
        return value;
    }

    TColor32 TrueColor(Cardinal depth)
    {
        Require(depth == 15 || depth == 16 || depth == 24 || depth == 32);
        const Cardinal value = Number(depth);
        if (depth >= 24)
            return depth == 32 && m_hasAlpha ? value : value | clBlack32;
        const auto channel = [value](int shift) { return Byte((value >> shift & 31) * 255 / 31); };
        return Color32(channel(10), channel(5), channel(0));
    }

    TColor32 Pixel()
    {
        const Cardinal type = m_type & ~PackedFlag;
        if (type == TrueColorImage)
            return TrueColor(m_depth);
        const Cardinal value = Number(m_depth);
        if (type == GreyImage)
            return Color32(Byte(value), Byte(value), Byte(value), m_hasAlpha && m_depth == 16 ? Byte(value >> 8) : 255);
        Require(type == PaletteImage && value - m_firstIndex < m_palette.size());
        return m_palette[value - m_firstIndex];
    }

    TColor32 PackedPixel()
    {
        if (m_leftInPacket == 0) {
            const Cardinal packet = Number(8);
            m_leftInPacket = packet % RepeatFlag + 1;
            m_repeated = packet & RepeatFlag ? std::optional(Pixel()) : std::nullopt;
        }
        --m_leftInPacket;
        return m_repeated ? *m_repeated : Pixel();
    }

    QByteArrayView m_rest;
    Cardinal m_type = 0;
    Cardinal m_depth = 0;
    bool m_hasAlpha = false;
    Cardinal m_firstIndex = 0;
    std::vector<TColor32> m_palette;
    Cardinal m_leftInPacket = 0;
    std::optional<TColor32> m_repeated;
};

}  // namespace

QImage DecodeTarga(TStream& stream)
{
    // The header tells the size, so that the share of the budget, which counts the file's bytes too, is there before
    // they are read, and a decode that would hold more than any may is refused before them.
    constexpr Int64 HeaderSize = 18;
    const Int64 size = stream.Remaining();
    if (size >= HeaderSize) {
        const Int64 start = stream.Position();
        std::array<Byte, HeaderSize> header{};
        stream.ReadBuffer(header.data(), HeaderSize);
        stream.SetPosition(start);
        const int width = header[12] | header[13] << 8;
        const int height = header[14] | header[15] << 8;
        const Int64 pixels = Int64(width) * height;
        if (pixels <= MaxImagePixels && pixels <= (size - HeaderSize) * RepeatFlag) {
            const Int64 bytes = pixels * Int64(sizeof(TColor32)) + size;
            RequireDecodeBytes(bytes, width, height);
            FullSizeDecodes::Reserve(bytes);
        }
    }
    const QByteArray file = stream.ReadToEnd();
    return TTargaReader(file).Read();
}

}  // namespace Lumora
