#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Set.h"
#include "Platform/Sound/SoundApi.h"

#include <memory>
#include <utility>
#include <vector>

namespace Lumora {

class TFMOD;
class TSharedObject;
class TSlideShowSoundList;
class TTimeToIntegerValue;

enum TSoundCapability : Byte { scCapabilitiesRead, scCanGetLength, scCanJump, scCanCreateThumbnail, scCanRip };
using TSoundCapabilities = TSet<TSoundCapability>;

/// One sound file, open as a stream or, for tracker modules and MIDI, as a song. Times are in milliseconds, volumes
/// run from 0 to 255. Without a library to play through, and once that is gone, every operation does nothing.
class TSlideShowSound : public TObject {
    LUMORA_CLASS(TSlideShowSound, TObject)
public:
    /// The binding that it plays through.
    TGuardedPtr<TFMOD> FMOD;
    TSoundCapabilities Capabilities;
    /// The volume curve over the sound's own time.
    TGuardedPtr<const TTimeToIntegerValue> Volumes;
    /// Where the sound's own time 0 lies on the clock that UpdateVolume() is given; -1 for none.
    int StartTime = -1;

    explicit TSlideShowSound(TFMOD* binding, Byte volume = FullSoundVolume);
    ~TSlideShowSound() override;

    /// Opens the file at full volume. The flag has no effect.
    virtual bool InitSound(const QString& fileName, bool flag = true);
    virtual void FreeSound();
    /// Whether a file is open.
    virtual bool Initialized() const;
    virtual void GetCapabilities(const QString& fileName);

    virtual void StartSound();
    virtual void StopSound();
    virtual void PauseSound() { SetPaused(true); }
    virtual void UnPause() { SetPaused(false); }
    /// True for a paused sound too.
    virtual bool Playing() const;
    virtual bool Paused() const;

    virtual int GetTime() const;
    /// Songs do not seek.
    virtual void SetTime(int value);
    /// -1 for a song, and when nothing is open.
    virtual int GetLength() const;

    /// @name The three factors of what is heard
    /// @{

    /// The sound's own; 0 while it is not open, and for a stream that has never been started.
    virtual int GetVolume() const;
    virtual void SetVolume(int value) { SetFactor(m_volume, value); }
    /// What the curve gave last.
    int VolumesVolume() const { return m_volumesVolume; }
    virtual void SetVolumesVolume(int value) { SetFactor(m_volumesVolume, value); }
    /// What the list hands down.
    int MasterVolume() const { return m_masterVolume; }
    void SetMasterVolume(int value) { SetFactor(m_masterVolume, value); }
    /// @}

    /// Follows the volume curve.
    virtual void UpdateVolume(int time);

    TSlideShowSoundList* SoundList() const { return m_soundList; }
    /// The library's channel that a stream was last started on.
    int Channel() const { return m_channel; }

protected:
    /// Hands the product of the factors to the library.
    virtual void InternalSetVolume();

private:
    friend class TSlideShowSoundList;

    TFMOD* Library() const;
    bool HasChannel() const { return m_stream && m_channel != NoSoundChannel; }
    void SetPaused(bool paused);
    void SetFactor(int& factor, int value);

    std::weak_ptr<const TSharedObject> m_openedIn;
    TSoundHandle m_song = 0;
    TSoundHandle m_stream = 0;
    int m_channel = NoSoundChannel;
    int m_volume;
    int m_volumesVolume = FullSoundVolume;
    int m_masterVolume = FullSoundVolume;
    TSlideShowSoundList* m_soundList = nullptr;
};

/// A channel of the sound system: sounds that fade, pause and fall silent together. It shares each sound with
/// whoever made it, and closes a sound that leaves it.
class TSlideShowSoundList : public TObject {
    LUMORA_CLASS(TSlideShowSoundList, TObject)
public:
    TSlideShowSoundList() = default;
    /// The flag has no effect.
    explicit TSlideShowSoundList(bool /*flag*/) {}
    ~TSlideShowSoundList() override;

    int Count() const { return int(m_sounds.size()); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    TSlideShowSound& GetItem(int index) const;
    void SetItem(int index, std::shared_ptr<TSlideShowSound> sound);
    virtual TSlideShowSound& First() const { return GetItem(0); }
    virtual TSlideShowSound& Last() const { return GetItem(Count() - 1); }

    /// Returns the sound's index; -1 for no sound.
    virtual int Add(std::shared_ptr<TSlideShowSound> sound);
    virtual void Insert(int index, std::shared_ptr<TSlideShowSound> sound);
    /// False when the sound is not in the list.
    virtual bool Remove(const TSlideShowSound* sound);
    /// The sounds are closed either way.
    void Clear(bool freeSounds = true);

    /// What fades step.
    int MasterVolume() const { return m_masterVolume; }
    virtual void SetMasterVolume(int value) { Set(m_masterVolume, value); }
    /// A second factor on top of it.
    int SuperMasterVolume() const { return m_superMasterVolume; }
    void SetSuperMasterVolume(int value) { Set(m_superMasterVolume, value); }
    bool Mute() const { return m_mute; }
    void SetMute(bool value) { Set(m_mute, value); }
    /// Hands the channel's volume down to every sound.
    void SetVolume();

    virtual void Stop();
    virtual void Pause(bool pause);
    virtual void UpdateVolume(int time);

private:
    template <typename T>
    void Set(T& setting, T value)
    {
        if (std::exchange(setting, value) != value)
            SetVolume();
    }

    int ChannelVolume() const;
    void Release(TSlideShowSound& sound) const;

    std::vector<std::shared_ptr<TSlideShowSound>> m_sounds;
    int m_masterVolume = FullSoundVolume;
    int m_superMasterVolume = FullSoundVolume;
    bool m_mute = false;
};

}  // namespace Lumora
