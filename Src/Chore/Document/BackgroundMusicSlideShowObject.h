#pragma once

#include "Chore/Document/PlayableSlideShowObject.h"

#include <functional>

namespace Lumora {

class TMusicPlayListItem;

/// The preparation step that opens a sound file. Songs and sound clips learn its duration from each other.
struct TOpenSoundStep {
    static constexpr int ID = 0;
    static constexpr int Level = 0;

    static TSlideShowObjectInitialization Estimate(TCustomSlideShowPlayer& player, const QString& fileName);
    /// Returns what open returns; when that is true, the player learns how long it took.
    static bool Run(TCustomSlideShowPlayer& player, const QString& fileName, const std::function<bool()>& open);
};

/// Wraps the next song of the background music, so that the player opens it ahead of time as it prepares pictures.
/// It is never part of a document.
class TBackgroundMusicSlideShowObject : public TPlayableSlideShowObject {
    LUMORA_CLASS(TBackgroundMusicSlideShowObject, TPlayableSlideShowObject)
public:
    /// The opened sound stays with it.
    TGuardedPtr<TMusicPlayListItem> Song;

    int MaxInitializationLevel() const override { return TOpenSoundStep::Level; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    /// Whether the song's sound is open.
    bool Initialized() const override;

private:
    QString SongFilename() const;
};

}  // namespace Lumora
