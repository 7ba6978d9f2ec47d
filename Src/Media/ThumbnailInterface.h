#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <optional>

namespace Lumora {

class TQBFStreamWinTypes;
class TThumbnailHelper;
class TThumbnailInfo;

/// An object that keeps a small preview of its file in the document.
class IThumbnail : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001E1}";

    /// Whether it can have one at all.
    virtual bool HasThumbnail() const = 0;
    /// Whether CreateThumbnail may run on another thread than the main one.
    virtual bool CanCreateThumbnailThreadSave() const = 0;
    /// Nothing while there is no preview. The size is a hint: a stored picture keeps the one it has.
    virtual std::optional<TBitmap> ThumbNail(int width, int height) = 0;
    virtual std::optional<TBitmap32> Thumbnail32(int width, int height) = 0;
    /// The preview stays, but no longer counts as up to date.
    virtual void InvalidateThumbnail() = 0;
    virtual bool CreateThumbnail(const TThumbnailInfo& info) = 0;
    virtual bool IsThumbnailUpToDate(const TThumbnailInfo& info) const = 0;
    virtual bool ThumbnailCreated() const = 0;
    /// The holder of the preview, made on first use and owned by the object.
    virtual TThumbnailHelper* GetThumbnailHelper() = 0;
    virtual bool SaveThumbnailToStream(TQBFStreamWinTypes& stream) const = 0;
    virtual bool LoadThumbnailFromToStream(TQBFStreamWinTypes& stream) = 0;
    virtual void FreeThumbnail() = 0;
};

}  // namespace Lumora
