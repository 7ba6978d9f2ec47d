#pragma once

#include "Chore/Sound/SoundWaveData.h"
#include "Media/Thumbnail.h"

namespace Lumora {

/// The thumbnail of a sound file: a wave overview in place of a picture.
class TSoundThumbnailHelper : public TThumbnailHelper {
    LUMORA_CLASS(TSoundThumbnailHelper, TThumbnailHelper)
public:
    /// Null when there is none.
    std::unique_ptr<TSoundWaveData> Wave;

    TSoundWaveData* GetWave() const { return Wave.get(); }
    /// Replaces the overview by that of the file, over the duration or for -1 its whole length, and notes the file's
    /// checksum. A failure leaves no overview.
    bool CreateWave(const QString& fileName, int duration);
    std::unique_ptr<TSoundThumbnailHelper> Clone() const;

    std::optional<TBitmap> GetBitmap() const override { return std::nullopt; }
    void Assign(const TThumbnailHelper& source) override;
    /// A record without an overview leaves the present one.
    bool LoadFromStream(TQBFStreamWinTypes& stream) override;
    bool SaveToStream(TQBFStreamWinTypes& stream) const override;
    bool ThumbnailAvailable() const override { return Wave != nullptr; }
    void FreeThumbnail() override;
};

}  // namespace Lumora
