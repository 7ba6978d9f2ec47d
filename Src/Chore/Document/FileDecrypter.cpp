#include "Chore/Document/FileDecrypter.h"

#include "Chore/Core/PartialStream.h"
#include "MiscUnits/TextTools.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

namespace {

constexpr int ContainerFileFormat = 0x503;
constexpr int OldestContainerVersion = 0x101;
constexpr int PictureChunkId = 0x201;

}  // namespace

QString EncryptBinaryStringRotation(const QString& text)
{
    return Tools::Rot13AndNumbers(text);
}

bool GetInfoFromEncryptedFilename(const QString& reference, QString& container, Int64& offset)
{
    container.clear();
    offset = 0;
    const qsizetype separator = reference.indexOf(u'?', 1);
    if (!reference.startsWith(u'?') || separator < 0)
        return false;

    container = EncryptBinaryStringRotation(reference.sliced(1, separator - 1));
    const QString digits = EncryptBinaryStringRotation(reference.sliced(separator + 1));
    bool isNumber = false;
    offset = digits.toLongLong(&isNumber);
    if (!isNumber)
        throw EConvertError(Format(R"("%s" ist keine ganze Zahl.)", digits));
    return true;
}

TFileDecrypter::TFileDecrypter(const QString& filename) : Filename(filename), m_file(filename, ssStreamOpenRead)
{
    if (m_file.Header.Format != ContainerFileFormat || m_file.Header.FileFormatVersion < OldestContainerVersion)
        throw Exception({});
}

std::unique_ptr<TStream> TFileDecrypter::GetFileStream(Int64 offset, QString& name)
{
    std::unique_ptr<TStream> picture;
    Succeeds([&] {
        m_file.Seek(offset);
        const TQBFChunkHeader chunk = m_file.ReadChunkHeader();
        if (chunk.Id != PictureChunkId)
            return;
        const QString packedName = m_file.ReadString();
        m_file.ReadByte();  // means nothing to a reader
        const Int64 start = m_file.GetStreamPosition();
        if (start > chunk.End())
            return;
        picture = std::make_unique<TPartialStream>(m_file.Stream(), start, chunk.End() - start, true);
        name = EncryptBinaryStringRotation(packedName);
    });
    return picture;
}

}  // namespace Lumora
