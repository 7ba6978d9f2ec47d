/*
 * Adds colours, rectangles, fonts and JPEG pictures to the chunked stream. Fonts and pictures can
 * be stored as counted blocks; a font's block is a record that FontTools builds and interprets
 * through a temporary memory stream. Where bytes are taken straight from Stream(), the count is
 * compared with Remaining() first, since that path bypasses the check in ReadData.
 */
#include "Chore/Core/QBFStreamWinTypes.h"

#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

constexpr int NoFont = -1;
constexpr Byte FontStyleBits = 0x0F;

}  // namespace

void TQBFStreamWinTypes::WriteTRect(const TRect& rect)
{
    for (const int edge : {rect.Left, rect.Top, rect.Right, rect.Bottom})
        WriteInteger(edge);
}

TRect TQBFStreamWinTypes::ReadTRect()
{
    // Braces fix the order of the four reads, left to right; as function arguments they could run
    // in another order.
    return {ReadInteger(), ReadInteger(), ReadInteger(), ReadInteger()};
}

void TQBFStreamWinTypes::WriteTDoubleRect(const TDoubleRect& rect)
{
    for (const double edge : {rect.Left, rect.Top, rect.Right, rect.Bottom})
        WriteDouble(edge);
}

TDoubleRect TQBFStreamWinTypes::ReadTDoubleRect()
{
    return {ReadDouble(), ReadDouble(), ReadDouble(), ReadDouble()};
}

void TQBFStreamWinTypes::WriteTFont(const std::optional<TFont>& font)
{
    if (font)
        WriteBlock(FontTools::CreateFontData(*font));
    else
        WriteInteger(NoFont);
}

std::optional<TFont> TQBFStreamWinTypes::ReadTFont()
{
    const int length = ReadInteger();
    // A block's count is never negative, so -1 can mark a missing font; ReadCount would reject it,
    // hence the plain ReadInteger.
    if (length == NoFont)
        return std::nullopt;
    if (length < 0 || length > Remaining())
        DamageError();
    TFont font;
    // The record is parsed on a stream of its own, so its damage has to be noted on this one.
    if (!Succeeds([&] { font = FontTools::InterpretFontData(Stream().ReadBytes(length)); }))
        DamageError();
    return font;
}

void TQBFStreamWinTypes::WriteJPEG(const TJPEGImage* image)
{
    WriteBlock(image ? image->Data() : QByteArray());
}

void TQBFStreamWinTypes::WriteJPEGData(const TJPEGImage* image)
{
    if (image)
        image->SaveToStream(Stream());
}

void TQBFStreamWinTypes::ReadJPEG(std::unique_ptr<TJPEGImage>& image, bool createNew)
{
    ReadJPEG(image, ReadInteger(), createNew);
}

void TQBFStreamWinTypes::ReadJPEG(std::unique_ptr<TJPEGImage>& image, int size, bool createNew)
{
    if (size < 0 || size > Remaining())
        DamageError();
    // All bytes are taken before decoding, so a picture that fails to decode leaves the position
    // behind it.
    TMemoryStream file(Stream().ReadBytes(size));
    if (size == 0)
        image.reset();
    else if (createNew || !image)
        image = std::make_unique<TJPEGImage>(file.Data());
    else
        image->LoadFromStream(file);
}

std::unique_ptr<TQBFStreamWinTypes> TQBFStreamWinTypes::CreateSubStream(TCreateSubStreamAction action, bool canGrow)
{
    const TFactory factory = [](std::unique_ptr<TStream> window, TStreamStatus status) -> std::unique_ptr<TQBFStream> {
        return std::make_unique<TQBFStreamWinTypes>(std::move(window), status);
    };
    // The cast holds because the factory makes nothing but this class; null stays null.
    return std::unique_ptr<TQBFStreamWinTypes>(
        static_cast<TQBFStreamWinTypes*>(TQBFStream::CreateSubStream(action, canGrow, factory).release()));
}

// A name of five encoded bytes gives a record of 22: length 4, colour 4, name count 4, name 5,
// size 4 and style 1.
QByteArray FontTools::CreateFontData(const TFont& font)
{
    TMemoryStream memory;
    TQBFStreamWinTypes record(memory, ssSimpleStream);
    record.WriteSubChunk([&] {
        record.WriteTColor(font.Color);
        record.WriteString(font.Name);
        record.WriteInteger(font.Size());
        record.WriteByte(font.Style.Bits());
    });
    return memory.Data();
}

TFont FontTools::InterpretFontData(const QByteArray& data)
{
    TMemoryStream memory(data);
    TQBFStreamWinTypes record(memory, ssSimpleStreamReadOnly);
    TFont font;
    try {
        record.ReadInteger();  // the length once more; files are not held to it
        font.Color = record.ReadTColor();
        // Read as a count, so that a negative length is damage and not an empty name with the size misplaced.
        const QString name = DecodeText(record.ReadBlock());
        font.Name = name.left(name.indexOf(QChar()));
        font.SetSize(record.ReadInteger());
        font.Style = TFontStyles::FromBits(record.ReadByte() & FontStyleBits);
    } catch (const EReadError&) {
        // Data that ends early becomes the same exception type as a bad count, so callers have one
        // to catch.
        TQBFStream::Error(qbfReadError);
    }
    return font;
}

}  // namespace Lumora
