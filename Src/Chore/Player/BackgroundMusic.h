#pragma once

#include "Chore/Player/HighPriorityEvents.h"

#include <optional>

namespace Lumora {

class TBackgroundMusicSlideShowObject;
class TMusicPlayListItem;
class TMusicProperties;
class TSlideShow;
class TSlideShowObjectList;

/// What the player keeps with each song during a playback.
class TBackgroundMusicRuntimeData : public TObject {
    LUMORA_CLASS(TBackgroundMusicRuntimeData, TObject)
public:
    /// Within one round of the song list, in milliseconds.
    int StartTime = -1;
    std::unique_ptr<TFadeBackgroundMusicHighPriorityEvent> Fade;
    bool FadingIn = false;
    bool FadingOut = false;
    /// The file did not open ahead of time, and is not tried that way again.
    bool Failed = false;

    void DropFade();
};

/// Starts, fades and stops the songs by the music time, and repeats their list. A song whose length cannot be told
/// is left out.
class TBackgroundMusicHighPriorityEvent : public THighPriorityEvent {
    LUMORA_CLASS(TBackgroundMusicHighPriorityEvent, THighPriorityEvent)
public:
    using THighPriorityEvent::THighPriorityEvent;

    bool Execute() override;
    /// Until a song starts or ends, a fade-out begins or the list comes round again.
    Int64 TimeUntilDue() const override;

private:
    TMusicProperties& Music() const;
    void StartDueSongs(int position);
    void StartSong(TMusicPlayListItem& song, int offset);
    void StartFade(TMusicPlayListItem& song, int duration, Byte volume);
    void StopDueSongs(int position);
    void StopSong(TMusicPlayListItem& song);
    void StopAllSongs();

    std::vector<TGuardedPtr<TMusicPlayListItem>> m_playingSongs;
    /// The length of one round of the list.
    std::optional<int> m_playLength;
    int m_listRound = 0;
};

/// Has the next song opened by the player's preparation, so that starting it needs no file access.
class TSongLookAhead {
public:
    TSongLookAhead(TSlideShowPlayer& player, TSlideShowObjectList& initializing);
    ~TSongLookAhead();

    /// Retires the object that opened a song, and puts one for the next song into the list.
    void Update();
    /// Takes its object out of the list.
    void Cancel();

private:
    TMusicPlayListItem* SongToOpen() const;

    TSlideShowPlayer& m_player;
    TSlideShowObjectList& m_initializing;
    std::unique_ptr<TBackgroundMusicSlideShowObject> m_opener;
};

}  // namespace Lumora

namespace Lumora::BackgroundMusic {

/// Measures the songs that have not been measured, and gives each its run-time record.
void LayOutSongs(TSlideShow& show);
/// Closes the songs and frees their records.
void ReleaseSongs(TSlideShow& show);
/// Stops the music, so that the song event picks it up at the music time of its next run.
void Rewind(TSlideShowPlayer& player);

}  // namespace Lumora::BackgroundMusic
