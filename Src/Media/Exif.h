#pragma once

#include "Platform/Codecs/ImageData.h"
#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/DateTime.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace Lumora {

class TQBFStreamWinTypes;
class TStream;

/// Whether an object has looked for its picture's metadata, and found any. The ordinals are stored.
enum TExifStatus : Byte { esNotLoaded, esOk, esFailed };

/// The metadata of a JPEG file, as the bytes that it had there.
struct TExifContainer {
    /// The APP1 segment, beginning with its two length bytes.
    QByteArray Exif;
    /// The APP13 segment in the same form.
    QByteArray IPTC;
    /// The text of the COM segment.
    QByteArray Comment;

    bool operator==(const TExifContainer&) const = default;
};

/// A picture's EXIF data, IPTC data and comment. Nothing here throws.
class TExif : public TObject {
    LUMORA_CLASS(TExif, TObject)
public:
    /// Nothing when the picture has no metadata.
    std::optional<TExifContainer> Container;

    /// Null when the file has no metadata.
    static std::unique_ptr<TExif> CreateExif(const QString& fileName);
    /// Reads files named .jpg, .jpeg or .jpe. False when there is no metadata.
    virtual bool LoadExif(const QString& fileName);
    virtual void Assign(const TExif& source);

    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    /// An empty record keeps the metadata that is there.
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);

    bool HasExif() const { return Container && !Container->Exif.isEmpty(); }
    bool HasIPTC() const { return Container && !Container->IPTC.isEmpty(); }
    bool HasComment() const { return Container && !Container->Comment.isEmpty(); }
    bool HasMetaData() const { return HasExif() || HasIPTC() || HasComment(); }

    /// The EXIF and IPTC data as ParsedExif has them; null without a container.
    std::shared_ptr<const TImageData> GetImageData() const;
    /// The EXIF and IPTC data, parsed once for the bytes that the container holds, so that the accessors below and
    /// every field of a caption share it. Empty without a container. Safe to call from several threads at once.
    std::shared_ptr<const TImageData> ParsedExif() const;
    QString GetComment() const;
    QString GetExifComment() const;

    /// @name When the picture was taken; -1 when that is not known
    /// @{
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    TDateTime GetDate() const;
    /// @}

    /// @name The same as texts; the parts after the year are padded to two characters with a blank
    /// @{
    QString GetYearString() const { return QString::number(GetYear()); }
    QString GetMonthString() const { return Padded(GetMonth()); }
    QString GetDayString() const { return Padded(GetDay()); }
    QString GetHourString() const { return Padded(GetHour()); }
    QString GetMinuteString() const { return Padded(GetMinute()); }
    QString GetSecondString() const { return Padded(GetSecond()); }
    /// In the short date format; empty when it is not known.
    QString GetDateString() const;
    /// @}

    /// @name Listings with a label, a tab and a value in each line
    /// @{
    /// The few values that most people look for.
    QStringList GetExifData() const;
    /// Every EXIF tag.
    QStringList GetExifDataLong() const;
    /// @}

    /// Writes the JPEG file that is the whole of source into dest, with this EXIF and IPTC data in place of its own
    /// leading segments. The picture size that the EXIF data states becomes width x height. The comment is left out.
    bool WriteEXIFToJPEGStream(TStream& source, TStream& dest, int width, int height) const;

private:
    static QString Padded(int number) { return QString::number(number).rightJustified(2); }
    void ForgetParsedExif();

    mutable std::mutex m_parsedLock;
    /// The EXIF and IPTC bytes that m_parsed was made from.
    mutable QByteArray m_parsedFrom;
    mutable QByteArray m_parsedIPTCFrom;
    mutable std::shared_ptr<const TImageData> m_parsed;
};

/// The metadata as a document's pictures keep it.
class TSlideShowObjectExif : public TExif {
    LUMORA_CLASS(TSlideShowObjectExif, TExif)
public:
    static std::unique_ptr<TSlideShowObjectExif> CreateExif(const QString& fileName);
    /// Passes over the record of older documents, which had another form.
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora
