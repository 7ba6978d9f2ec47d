#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Lumora {

class THighPriorityEventList;
class TSlideShowObject;
class TSlideShowPlayer;
class TSlideShowSound;
class TSlideShowSoundList;
class TSoundSystem;

/// What a fade acts on.
enum TSoundFadeMode : Byte {
    /// One sound.
    sfmCurrentSound,
    /// The sound channel.
    sfmSound,
    /// The music channel.
    sfmMusic,
    sfmBoth
};

/// Work that has to happen on time whatever the drawing does. The player runs it at the start of every pass.
class THighPriorityEvent : public TObject {
    LUMORA_CLASS(THighPriorityEvent, TObject)
public:
    TSlideShowPlayer& Player;

    explicit THighPriorityEvent(TSlideShowPlayer& player) : Player(player) {}
    /// Leaves the list, if it is in one.
    ~THighPriorityEvent() override;

    /// True when the event is done and leaves the list.
    virtual bool Execute() { return true; }
    /// Milliseconds until the event has work again, so that a player at rest knows when to wake; 0 means at every
    /// pass, as a fade needs.
    virtual Int64 TimeUntilDue() const { return 0; }
    /// Whether the list owns the event.
    bool FreeWhenDone() const { return m_freeWhenDone; }
    /// Takes the event out of the list. One that the list owned goes to the caller.
    std::unique_ptr<THighPriorityEvent> Delete();

private:
    friend class THighPriorityEventList;

    THighPriorityEventList* m_list = nullptr;
    bool m_freeWhenDone = false;
};

/// An event on behalf of an object, which must outlive it.
class THighPrioritySlideShowObjectEvent : public THighPriorityEvent {
    LUMORA_CLASS(THighPrioritySlideShowObjectEvent, THighPriorityEvent)
public:
    TSlideShowObject& SlideShowObject;

    THighPrioritySlideShowObjectEvent(TSlideShowPlayer& player, TSlideShowObject& object)
        : THighPriorityEvent(player), SlideShowObject(object)
    {
    }
};

/// A player's events, behind a lock that an event may take again while it runs.
class THighPriorityEventList {
public:
    THighPriorityEventList() = default;
    THighPriorityEventList(const THighPriorityEventList&) = delete;
    THighPriorityEventList& operator=(const THighPriorityEventList&) = delete;
    ~THighPriorityEventList() { Clear(); }

    /// The event stays the caller's. Adding it again changes nothing.
    void Add(THighPriorityEvent& event);
    /// The list frees the event when it is done.
    void Add(std::unique_ptr<THighPriorityEvent> event);
    /// Frees the events that the list owns, and lets go of the others.
    void Clear();
    int Count() const;
    /// The soonest of the events' times until they are due; MaxInt when there is none.
    Int64 TimeUntilDue() const;

    /// Runs each event once, the latest first. Events may add and remove others meanwhile.
    void Execute();
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_lock); }

private:
    friend class THighPriorityEvent;

    struct TEntry {
        THighPriorityEvent* Event;
        std::unique_ptr<THighPriorityEvent> Owned;
    };

    std::unique_ptr<THighPriorityEvent> Take(THighPriorityEvent& event);

    mutable std::recursive_mutex m_lock;
    std::vector<TEntry> m_entries;
};

/// A linear fade, on whichever clock it is stepped by. It starts from the volume that is set at its first step.
class TVolumeFade {
public:
    /// In milliseconds. A fade without a duration is at its target at once.
    int Duration = -1;
    /// Of the one sound or of the sound channel.
    Byte StartVolume = 0;
    Byte MusicStartVolume = 0;
    Byte TargetVolume = 0;
    /// The time of the first step; -1 before it.
    int StartTime = -1;
    TSoundFadeMode Mode = sfmBoth;

    bool TargetReached() const { return m_targetReached; }

protected:
    /// What the fade acts on; null for the rest.
    struct TFaded {
        TSlideShowSound* Sound = nullptr;
        TSlideShowSoundList* Sounds = nullptr;
        TSlideShowSoundList* Music = nullptr;

        void SetVolumes(int volume, int musicVolume) const;
    };

    /// Chooses by Mode. Both may be null.
    TFaded Select(TSlideShowSound* sound, TSoundSystem* system) const;
    /// True when the fade is done.
    bool Step(const TFaded& faded, int time);

private:
    bool m_targetReached = false;
};

/// A fade on the music clock.
class TFadeBackgroundMusicHighPriorityEvent : public THighPriorityEvent, public TVolumeFade {
    LUMORA_CLASS(TFadeBackgroundMusicHighPriorityEvent, THighPriorityEvent)
public:
    /// For sfmCurrentSound.
    TGuardedPtr<TSlideShowSound> Sound;

    TFadeBackgroundMusicHighPriorityEvent(TSlideShowPlayer& player, int duration, Byte targetVolume,
                                          TSlideShowSound* sound, TSoundFadeMode mode);

    bool Execute() override;
    /// Ends the fade and sets the volumes that it started from, without a clip's lowering of the music: whoever
    /// reverts it also ends the clips.
    void Revert();

private:
    /// Of the music, and of the sound channel when the clips lower both.
    std::optional<Byte> m_beforeLowering;
    bool m_soundsLowered = false;
};

}  // namespace Lumora
