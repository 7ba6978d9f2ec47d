/*
 * Reads the metadata segments of a JPEG file as raw bytes, stores them in a document's stream and
 * answers questions about them. Loading fills Container. The accessors for EXIF values go through
 * ParsedExif, which parses the bytes when they are first needed and keeps the result, with the
 * bytes it came from, under a lock. Work on files and streams runs inside Succeeds, so that
 * callers get a bool. CreateExif builds an object of either class through the same template and
 * hands it out only if loading found something.
 */
#include "Media/Exif.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Media/JPEGSegments.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QDateTime>

namespace Lumora {

namespace {

constexpr TResourceString _sDate{"Aufnahmedatum"};
constexpr TResourceString _sCamera{"Kamera"};
constexpr TResourceString _sResolution{"Auflösung"};
constexpr TResourceString _sFlash{"Blitz"};
constexpr TResourceString _sFocalLength{"Brennweite"};
constexpr TResourceString _sExposureTime{"Belichtungszeit"};
constexpr TResourceString _sDistance{"Abstand"};
constexpr TResourceString _sExifComment{"EXIF-Kommentar"};
constexpr TResourceString _sComment{"Kommentar"};
constexpr TResourceString _sYes{"Ja"};
constexpr TResourceString _sNo{"Nein"};

constexpr int LastVersionWithOldRecord = 0x300;
constexpr TDateTime UnknownDate = -1;
constexpr int FlashFired = 1;

/// The numbers in "YYYY:MM:DD HH:MM:SS", each -1 where there is none.
struct TDateParts {
    int Year, Month, Day, Hour, Minute, Second;

    explicit TDateParts(const QString& text)
    {
        // Text that is too short gives an empty piece, which is no number, so "2004:07:15" has the
        // month 7 and the hour -1.
        const auto number = [&](int start, int length) {
            bool valid = false;
            const int value = text.mid(start, length).toInt(&valid);
            return valid ? value : -1;
        };
        Year = number(0, 4);
        Month = number(5, 2);
        Day = number(8, 2);
        Hour = number(11, 2);
        Minute = number(14, 2);
        Second = number(17, 2);
    }

    QDate Date() const { return {Year, Month, Day}; }
    QTime Time() const { return {Hour, Minute, Second}; }
    // The year needs its own test because QDate accepts negative years, and the -1 of an
    // unreadable year would pass for one.
    bool Valid() const { return Year > 0 && Date().isValid() && Time().isValid(); }
};

template <typename Exif>
std::unique_ptr<Exif> Loaded(const QString& fileName)
{
    auto exif = std::make_unique<Exif>();
    return exif->LoadExif(fileName) ? std::move(exif) : nullptr;
}

/// Whether the container still holds the bytes that were parsed. The container is open to its users, so only its
/// bytes can tell. While they share their storage with the parsed ones they are the same, as writing to either would
/// have detached them; only bytes stored anew are compared.
bool SameBytes(const QByteArray& held, const QByteArray& parsed)
{
    return held.constData() == parsed.constData() ? held.size() == parsed.size() : held == parsed;
}

/// Values may hold zeros and line breaks of their own.
QStringList Tidied(const QStringList& lines)
{
    // Joining and splitting again turns a line break inside a value into a new list entry, which
    // then has no label or tab of its own.
    return SplitLines(JoinLines(lines).remove(QChar()));
}

}  // namespace

std::unique_ptr<TExif> TExif::CreateExif(const QString& fileName)
{
    return Loaded<TExif>(fileName);
}

bool TExif::LoadExif(const QString& fileName)
{
    // Cleared before the extension is checked, so that a load that fails for whatever reason
    // leaves nothing of the previous picture.
    Container.reset();
    ForgetParsedExif();
    if (!QStringList{".jpg", ".jpeg", ".jpe"}.contains(ExtractFileExt(fileName), Qt::CaseInsensitive))
        return false;
    // The result is not needed here: after a failure Container is still empty, and the test below
    // sees that.
    Succeeds([&] {
        TFileStream file(fileName, fmOpenRead);
        Container = JPEGSegments::ReadMetadata(file);
    });
    // A file without any of the three segments would leave a container of empty arrays. Dropping
    // it keeps to the rule that a loaded container holds something.
    if (!HasMetaData())
        Container.reset();
    return Container.has_value();
}

void TExif::Assign(const TExif& source)
{
    // Only the bytes are taken over; this object parses them itself when they are next asked for.
    Container = source.Container;
    ForgetParsedExif();
}

bool TExif::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        // The sub-chunk is written even without a container. LoadFromQBFStream recognises the
        // empty one and reads the three blocks in this same order.
        stream.WriteSubChunk([&] {
            if (Container) {
                stream.WriteBlock(Container->Exif);
                stream.WriteBlock(Container->IPTC);
                stream.WriteBlock(Container->Comment);
            }
        });
    });
}

bool TExif::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    ForgetParsedExif();
    return Succeeds([&] {
        stream.ReadSubChunk([&] {
            // The braces matter: they evaluate the three reads from left to right, which the
            // arguments of an ordinary call would not guarantee. Container is assigned only after
            // all three have succeeded.
            if (!stream.SubChunkEnd())
                Container = TExifContainer{stream.ReadBlock(), stream.ReadBlock(), stream.ReadBlock()};
        });
    });
}

std::shared_ptr<const TImageData> TExif::GetImageData() const
{
    return Container ? ParsedExif() : nullptr;
}

std::shared_ptr<const TImageData> TExif::ParsedExif() const
{
    // Missing data becomes an empty array, so the comparison below also notices when Container has
    // been emptied or filled. The lock covers the m_parsed fields only; Container is read before
    // it is taken.
    const QByteArray exif = HasExif() ? Container->Exif : QByteArray();
    const QByteArray iptc = HasIPTC() ? Container->IPTC : QByteArray();
    const std::scoped_lock lock(m_parsedLock);
    if (!m_parsed || !SameBytes(exif, m_parsedFrom) || !SameBytes(iptc, m_parsedIPTCFrom)) {
        // With nothing to parse, an empty TImageData is stored, so the accessors can use the
        // result without testing for null. A new object replaces the old one, and callers that
        // still hold the old one keep it unchanged.
        m_parsed = std::make_shared<const TImageData>(
            exif.isEmpty() && iptc.isEmpty()
                ? TImageData()
                : TImageData(JPEGSegments::TIFFData(exif), JPEGSegments::ImageResources(iptc)));
        m_parsedFrom = exif;
        m_parsedIPTCFrom = iptc;
    }
    return m_parsed;
}

void TExif::ForgetParsedExif()
{
    const std::scoped_lock lock(m_parsedLock);
    m_parsed.reset();
    m_parsedFrom.clear();
    m_parsedIPTCFrom.clear();
}

QString TExif::GetComment() const
{
    // This is the text of the COM segment, read straight from the container; GetExifComment gives
    // the one inside the EXIF data.
    return Container ? FromUtf8OrWindows1252(Container->Comment) : QString();
}

QString TExif::GetExifComment() const
{
    return ParsedExif()->Comment;
}

int TExif::GetYear() const
{
    // The parts are read singly, without a check of the whole date. For "2004:00:00 00:00:00" this
    // gives 2004 and GetMonth gives 0, while GetDate gives UnknownDate.
    return TDateParts(ParsedExif()->DateTime).Year;
}

int TExif::GetMonth() const
{
    return TDateParts(ParsedExif()->DateTime).Month;
}

int TExif::GetDay() const
{
    return TDateParts(ParsedExif()->DateTime).Day;
}

int TExif::GetHour() const
{
    return TDateParts(ParsedExif()->DateTime).Hour;
}

int TExif::GetMinute() const
{
    return TDateParts(ParsedExif()->DateTime).Minute;
}

int TExif::GetSecond() const
{
    return TDateParts(ParsedExif()->DateTime).Second;
}

TDateTime TExif::GetDate() const
{
    const TDateParts parts(ParsedExif()->DateTime);
    return parts.Valid() ? EncodeDateTime(parts.Date(), parts.Time()) : UnknownDate;
}

QString TExif::GetDateString() const
{
    const TDateParts parts(ParsedExif()->DateTime);
    // Valid wants the time as well, so a date without a readable time gives an empty text.
    return parts.Valid() ? DateToStr(parts.Date()) : QString();
}

QStringList TExif::GetExifData() const
{
    QStringList lines;
    const auto add = [&](const QString& label, const QString& value) {
        if (!value.isEmpty())
            lines.append(label + u'\t' + value);
    };
    const TImageData& data = *ParsedExif();
    add(_sDate, data.DateTime);
    if (!data.CameraMake.isEmpty() || !data.CameraModel.isEmpty())
        add(_sCamera, Format("%s (%s)", data.CameraMake, data.CameraModel));
    if (data.Width != -1 || data.Height != -1)
        add(_sResolution, Format("%dx%d", data.Width, data.Height));
    // Only the lowest bit tells whether the flash fired: 25 gives yes, 16 gives no. The value -1
    // has that bit set too, so it must be ruled out first.
    if (data.Flash != -1)
        add(_sFlash, data.Flash & FlashFired ? _sYes : _sNo);
    add(_sFocalLength, data.LookupTag(u"FocalLength"));
    add(_sExposureTime, data.LookupTag(u"ExposureTime"));
    add(_sDistance, data.LookupTag(u"Distance"));
    add(_sExifComment, data.Comment);
    add(_sComment, GetComment());
    return Tidied(lines);
}

QStringList TExif::GetExifDataLong() const
{
    QStringList lines;
    // The pointer declared in the loop's head keeps the tags alive until the loop ends, even if
    // the cache is replaced meanwhile.
    for (const auto data = ParsedExif(); const TExifTag& tag : data->Tags)
        lines.append(tag.Description + u'\t' + tag.Value);
    return Tidied(lines);
}

bool TExif::WriteEXIFToJPEGStream(TStream& source, TStream& dest, int width, int height) const
{
    // The same stream cannot serve as both, since writing would disturb what is still to be read.
    return &source != &dest && Succeeds([&] {
        // A copy, so that the new picture size goes into the written file and Container keeps its
        // bytes. The size is changed only where the EXIF data states one already.
        TExifContainer metadata = Container.value_or(TExifContainer());
        if (const auto data = ParsedExif(); data->Width >= 1 && data->Height >= 1)
            JPEGSegments::SetPictureSize(metadata.Exif, width, height);
        JPEGSegments::WriteWithMetadata(source, dest, metadata);
    });
}

std::unique_ptr<TSlideShowObjectExif> TSlideShowObjectExif::CreateExif(const QString& fileName)
{
    return Loaded<TSlideShowObjectExif>(fileName);
}

bool TSlideShowObjectExif::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // Version 0x300 itself still has the old record. Its sub-chunk is opened and left without
    // reading a block, so Container stays as it was.
    if (stream.Header.FileFormatVersion > LastVersionWithOldRecord)
        return Inherited::LoadFromQBFStream(stream);
    return Succeeds([&] { stream.ReadSubChunk([] {}); });
}

}  // namespace Lumora
