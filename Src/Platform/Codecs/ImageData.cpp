#include "Platform/Codecs/ImageData.h"

#include "Platform/Runtime/Text.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <mutex>
#include <optional>
#include <tuple>

#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/jpgimage.hpp>

namespace Lumora {

namespace {

constexpr TResourceString _sByteCount{"%d Bytes"};

/// Longer values of numbers or bytes are not spelt out.
constexpr long MaxListedBytes = 64;
/// The characters of all the values of one block. Four times the text that the largest segment can hold, and so
/// more than any camera writes; a block whose entries all point at one long text would otherwise spell it out for each.
constexpr qsizetype MaxBlockText = 256 * 1024;
constexpr int CharacterCodeSize = 8;
/// What a JPEG segment holds behind its length and its signature. A longer block can only come from a damaged
/// document, and its entries could point at far more than the parser should copy.
constexpr qsizetype MaxTIFFDataSize = 0xFFFF - 2 - 6;

/// The bytes that the values of one block may come to. The parser copies each value twice; a camera's come to less
/// than the block, but a damaged block may point every entry at one long value.
constexpr Int64 MaxValueBytes = 4 << 20;
/// The parser passes over a directory of more entries, over more sub-pictures of a picture, and over the pictures
/// that follow the fourth.
constexpr Cardinal MaxDirectoryEntries = 256;
constexpr Cardinal MaxSubImages = 9;
constexpr int MaxPictures = 4;
constexpr qsizetype TIFFHeaderSize = 8;
constexpr qsizetype EntrySize = 12;
constexpr Int64 InlineValueSize = 4;

/// The parser sets up shared tables on first use, without a lock of its own.
constinit std::mutex ParserLock;

const Exiv2::byte* BytesOf(const QByteArray& data)
{
    return reinterpret_cast<const Exiv2::byte*>(data.constData());
}

/// Bytes per element of a TIFF type. The parser reads a type that it does not know as bytes.
int TypeSize(Cardinal type)
{
    switch (type) {
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11:
    case 13: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 1;
    }
}

/// The directories that the parser reads, by what leads to them.
enum TDirectoryRole { drFirst, drPicture, drLastPicture, drExif, drOther };

/// TIFF data as the parser is given it. A maker's directories are never listed, so the parser does not see them: the
/// entries that lead to them stand under a tag that their directory has not, and are listed under their own again.
struct TParserInput {
    QByteArray Data;
    /// What the values of the directories that the parser reads come to, each counted for every entry that points at
    /// it; beyond MaxValueBytes the count stops.
    Int64 ValueBytes = 0;
    /// In the first directory and in the EXIF one.
    Word FirstStandIn = 0xFFFF;
    Word ExifStandIn = 0xFFFF;

    explicit TParserInput(const QByteArray& tiff);
    /// The entry as the block has it.
    std::optional<Exiv2::Exifdatum> Restored(const Exiv2::Exifdatum& tag) const;
};

TParserInput::TParserInput(const QByteArray& tiff) : Data(tiff)
{
    const qsizetype size = tiff.size();
    const bool bigEndian = tiff.startsWith("MM");
    // Beyond the data a number reads as 0, which is no directory.
    const auto number = [&](qsizetype at, int width) {
        Cardinal value = 0;
        for (int i = 0; i < width && at >= 0 && at <= size - width; ++i)
            value |= Cardinal(Byte(tiff[at + i])) << (8 * (bigEndian ? width - 1 - i : i));
        return value;
    };
    // The first directory leads to the EXIF, position and sub-picture ones and begins a chain of pictures; the
    // second picture may have sub-pictures too, the fourth ends the chain, and the EXIF directory leads to the
    // interoperability one. The parser follows nothing else, whatever a damaged block points at.
    std::vector<std::pair<Cardinal, TDirectoryRole>> pending{{number(4, 4), drFirst}};
    QSet<Cardinal> seen;
    QSet<Word> firstTags, exifTags;
    std::vector<qsizetype> firstMakers, exifMakers;
    Int64& total = ValueBytes;
    for (int picture = 0; !pending.empty() && total <= MaxValueBytes;) {
        const auto [directory, role] = pending.back();
        pending.pop_back();
        if (directory < TIFFHeaderSize || seen.contains(directory))
            continue;
        seen.insert(directory);
        const Cardinal count = number(directory, 2);
        if (count > MaxDirectoryEntries)
            continue;
        for (Cardinal i = 0; i < count; ++i) {
            const qsizetype entry = qsizetype(directory) + 2 + EntrySize * i;
            const Cardinal tag = number(entry, 2);
            const Cardinal elements = number(entry + 4, 4);
            const Int64 length = Int64(elements) * TypeSize(number(entry + 2, 2));
            const Cardinal value = number(entry + 8, 4);
            if (length > InlineValueSize)
                total += std::min<Int64>(length, size);
            if (role == drFirst || role == drExif) {
                (role == drFirst ? firstTags : exifTags).insert(Word(tag));
                if (tag == (role == drFirst ? tagDNGPrivateData : tagMakerNote) && entry + 2 <= size)
                    (role == drFirst ? firstMakers : exifMakers).push_back(entry);
            }
            if (role == drFirst && (tag == tagExifOffset || tag == tagGPSOffset))
                pending.push_back({value, tag == tagExifOffset ? drExif : drOther});
            if (role == drExif && tag == tagInteroperabilityOffset)
                pending.push_back({value, drOther});
            const bool subPictures = tag == tagSubIFDs && (role == drFirst || (role == drPicture && picture == 1));
            for (Cardinal j = 0; subPictures && j < std::min(elements, MaxSubImages); ++j)
                pending.push_back({elements == 1 ? value : number(qsizetype(value) + 4 * j, 4), drOther});
        }
        if (role == drFirst || role == drPicture) {
            ++picture;
            pending.push_back({number(qsizetype(directory) + 2 + EntrySize * count, 4),
                               picture < MaxPictures - 1 ? drPicture : drLastPicture});
        }
    }

    const auto standIn = [](const QSet<Word>& tags) {
        Word tag = 0xFFFF;
        while (tags.contains(tag))
            --tag;
        return tag;
    };
    FirstStandIn = standIn(firstTags);
    ExifStandIn = standIn(exifTags);
    for (const auto& [entries, tag] : {std::pair{&firstMakers, FirstStandIn}, std::pair{&exifMakers, ExifStandIn}}) {
        for (const qsizetype entry : *entries) {
            Data[entry] = char(bigEndian ? tag >> 8 : tag);
            Data[entry + 1] = char(bigEndian ? tag : tag >> 8);
        }
    }
}

std::optional<Exiv2::Exifdatum> TParserInput::Restored(const Exiv2::Exifdatum& tag) const
{
    for (const auto& [group, standIn, own] :
         {std::tuple{"Image", FirstStandIn, tagDNGPrivateData}, std::tuple{"Photo", ExifStandIn, tagMakerNote}}) {
        if (tag.tag() == standIn && tag.groupName() == group)
            return Exiv2::Exifdatum(Exiv2::ExifKey(own, group), &tag.value());
    }
    return std::nullopt;
}

/// Cameras pad their texts with blanks or zeros.
QString Trimmed(QString text)
{
    return text.remove(QChar()).trimmed();
}

QString TextOf(const std::string& bytes)
{
    return Trimmed(FromUtf8OrWindows1252(bytes));
}

QString UserComment(const Exiv2::Exifdatum& tag, Exiv2::ByteOrder order)
{
    QByteArray bytes(tag.size(), '\0');
    tag.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), order);
    const QByteArray text = bytes.mid(CharacterCodeSize);
    if (!bytes.startsWith("UNICODE"))
        return Trimmed(FromUtf8OrWindows1252(text));
    return Trimmed(QStringDecoder(order == Exiv2::bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE)(text));
}

/// Windows keeps its texts as UTF-16 in a value of bytes.
bool IsWindowsText(const Exiv2::Exifdatum& tag)
{
    return tag.tag() >= tagXPTitle && tag.tag() <= tagXPSubject && tag.groupName() == "Image";
}

bool IsText(const Exiv2::Exifdatum& tag)
{
    return tag.typeId() == Exiv2::asciiString || tag.tag() == tagUserComment || IsWindowsText(tag);
}

/// A long value, and any value once the block's values have used up textLeft, is shown by its size. A text has no
/// more characters than bytes, so its size decides before it is spelt out.
QString DisplayValue(const Exiv2::Exifdatum& tag, const Exiv2::ExifData& all, Exiv2::ByteOrder order,
                     qsizetype& textLeft)
{
    const long size = tag.size();
    if (size > (IsText(tag) ? textLeft : std::min<qsizetype>(MaxListedBytes, textLeft)))
        return Format(_sByteCount, size);
    QString value = tag.tag() == tagUserComment ? UserComment(tag, order) : TextOf(tag.print(&all));
    if (value.size() > textLeft)
        return Format(_sByteCount, size);
    textLeft -= value.size();
    return value;
}

/// A tag of the picture itself, not of its embedded thumbnail.
bool DescribesPicture(const Exiv2::Exifdatum& tag)
{
    return tag.groupName() == "Image" || tag.groupName() == "Photo";
}

/// The number in the first of the tags that the picture has.
int Number(const Exiv2::ExifData& all, std::initializer_list<Word> ids)
{
    for (const Word id : ids) {
        for (const Exiv2::Exifdatum& tag : all) {
            const bool whole = tag.typeId() == Exiv2::unsignedShort || tag.typeId() == Exiv2::unsignedLong;
            if (tag.tag() == id && whole && tag.count() > 0 && DescribesPicture(tag))
                return Saturate(tag.toLong());
        }
    }
    return -1;
}

void ParseExif(const TParserInput& input, TImageData& result)
{
    Exiv2::ExifData all;
    const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(all, BytesOf(input.Data), Cardinal(input.Data.size()));
    qsizetype textLeft = MaxBlockText;
    for (const Exiv2::Exifdatum& read : all) {
        const std::optional<Exiv2::Exifdatum> restored = input.Restored(read);
        const Exiv2::Exifdatum& tag = restored ? *restored : read;
        const bool position = tag.groupName() == "GPSInfo";  // numbered on their own
        if (!position && !DescribesPicture(tag) && tag.groupName() != "Iop" && tag.groupName() != "Thumbnail")
            continue;
        Succeeds([&] {
            QString name = position ? QString() : ExifTagName(tag.tag());
            if (name.isEmpty())
                name = TextOf(tag.tagName());
            const bool known = !tag.tagName().starts_with("0x");
            result.Tags.push_back(
                {name, known ? TextOf(tag.tagLabel()) : name, DisplayValue(tag, all, order, textLeft)});
        });
    }
    result.Width = Number(all, {tagPixelXDimension, tagImageWidth});
    result.Height = Number(all, {tagPixelYDimension, tagImageLength});
    result.Flash = Number(all, {tagFlash});
}

void ParseIPTC(const QByteArray& resources, TImageData& result)
{
    const Exiv2::byte* block = nullptr;
    Cardinal headerSize = 0;
    Cardinal size = 0;
    if (Exiv2::Photoshop::locateIptcIrb(BytesOf(resources), resources.size(), &block, &headerSize, &size) != 0)
        return;
    Exiv2::IptcData all;
    Exiv2::IptcParser::decode(all, block + headerSize, size);
    for (const Exiv2::Iptcdatum& field : all) {
        if (const QString name = IPTCFieldName(field.record(), field.tag()); !name.isEmpty())
            result.IPTCRecords.push_back({name, TextOf(field.toString())});
    }
}

}  // namespace

TImageData::TImageData(const QByteArray& tiffData, const QByteArray& imageResources)
{
    const std::scoped_lock lock(ParserLock);
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    if (!tiffData.isEmpty() && tiffData.size() <= MaxTIFFDataSize) {
        if (const TParserInput input(tiffData); input.ValueBytes <= MaxValueBytes)
            Succeeds([&] { ParseExif(input, *this); });
    }
    if (!imageResources.isEmpty())
        Succeeds([&] { ParseIPTC(imageResources, *this); });

    DateTime = LookupTag(u"DateTimeOriginal");
    if (DateTime.isEmpty())
        DateTime = LookupTag(u"DateTime");
    CameraMake = LookupTag(u"Make");
    CameraModel = LookupTag(u"Model");
    Comment = LookupTag(u"UserComment");
}

QString TImageData::LookupTag(QStringView name) const
{
    if (SameText(name, u"Distance"))
        name = u"SubjectDistance";
    const auto found = std::ranges::find_if(Tags, [&](const TExifTag& tag) { return SameText(tag.Name, name); });
    return found == Tags.end() ? QString() : found->Value;
}

QString TImageData::LookupIPTC(QStringView name) const
{
    QStringList values;
    for (const TIPTCRecord& record : IPTCRecords) {
        if (SameText(record.Name, name))
            values.append(record.Value);
    }
    return values.join(", ");
}

}  // namespace Lumora
