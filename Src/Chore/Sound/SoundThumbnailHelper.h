#pragma once

#include "Chore/Sound/SoundWaveData.h"

namespace Lumora {

class TQBFStreamWinTypes;

/// The thumbnail of a sound file: a wave overview in place of a picture.
class TSoundThumbnailHelper : public TObject {
    LUMORA_CLASS(TSoundThumbnailHelper, TObject)
public:
    int CheckSum = 0;
    /// Null when there is none.
    std::unique_ptr<TSoundWaveData> Wave;

    /// Replaces the overview by that of the file, over the duration or for -1 its whole length. A failure leaves none.
    bool CreateWave(const QString& fileName, int duration);
    std::unique_ptr<TSoundThumbnailHelper> Clone() const;

    /// A record without an overview leaves the present one.
    bool LoadFromStream(TQBFStreamWinTypes& stream);
    bool SaveToStream(TQBFStreamWinTypes& stream) const;
};

}  // namespace Lumora
