#pragma once

#include "Chore/Core/Properties.h"
#include "Media/PicFormatPlugin.h"
#include "Media/ThumbnailInterface.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace Lumora {

/// A document's thumbnail settings.
class TThumbnailProperties : public TProperties {
    LUMORA_CLASS(TThumbnailProperties, TProperties)
public:
    /// Encodes the previews; never null. Loading keeps its class, whatever class was stored.
    std::unique_ptr<TPicFormatSavePlugin> SavePlugin;
    int Width = 120;
    int Height = 80;

    TThumbnailProperties();

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    QString PropertyEditorClassName() const override;
};

/// What an object is given when it is asked to make or check its thumbnail.
class TThumbnailInfo : public TObject {
    LUMORA_CLASS(TThumbnailInfo, TObject)
public:
    std::unique_ptr<TThumbnailProperties> ThumbnailProperties;
};

/// The cached preview of a file, with a checksum that tells when it is out of date. The numbers a and b are mixed
/// into the checksum: pictures pass the thumbnail size, sounds zeros.
class TThumbnailHelper : public TObject {
    LUMORA_CLASS(TThumbnailHelper, TObject)
public:
    /// 0 for none.
    int CheckSum = 0;

    /// Nothing when there is no picture to show.
    virtual std::optional<TBitmap> GetBitmap() const = 0;
    virtual void Assign(const TThumbnailHelper& source) { CheckSum = source.CheckSum; }
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream) = 0;
    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const = 0;
    virtual bool ThumbnailAvailable() const = 0;
    /// A picture inside a container, whose name begins with "?", never goes out of date.
    virtual bool IsUpToDate(const QString& fileName, int a, int b) const;
    /// The preview stays, but no longer counts as up to date.
    virtual void Invalidate() { CheckSum = 0; }
    virtual void FreeThumbnail() {}
    virtual void CreateCheckSum(const QString& fileName, int a, int b) { CheckSum = CalcCheckSum(fileName, a, b); }

    /// From the file's size and local time of change; -1 when there is no such file.
    static int CalcCheckSum(const QString& fileName, int a, int b);
};

/// The preview of a picture, kept encoded.
class TPictureThumbnailHelper : public TThumbnailHelper {
    LUMORA_CLASS(TPictureThumbnailHelper, TThumbnailHelper)
public:
    /// What the save plug-in wrote; empty when there is no preview.
    QByteArray ThumbnailStream;

    /// Decodes as JPEG, whatever plug-in has encoded it.
    std::optional<TBitmap> GetBitmap() const override;
    void Assign(const TThumbnailHelper& source) override;
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool ThumbnailAvailable() const override { return !ThumbnailStream.isEmpty(); }
    void FreeThumbnail() override { FreeThumbnailStream(); }

    /// After a failure there is no preview.
    bool SetBitmap(TBitmap bitmap, TPicFormatSavePlugin& plugin);
    /// Fits the bitmap into the size first, by the proportions of its picture in the file.
    bool SetBitmap(const TBitmap& bitmap, TPicFormatSavePlugin& plugin, int width, int height);
    /// The checksum goes with the preview.
    void FreeThumbnailStream();
};

}  // namespace Lumora

namespace Lumora::Thumbnail {

/// False, and nothing done, unless the name is that of a JPEG file. That is decoded at a reduced scale for the given
/// size; when it cannot be, the bitmap is left without a value.
bool FastPictureThumbnail(const QString& fileName, std::optional<TBitmap>& bitmap, int width, int height);
/// The least size of a picture that a stored thumbnail of this size is made from as well as from the full picture.
TNeededSize NeededSize(int width, int height);

}  // namespace Lumora::Thumbnail
