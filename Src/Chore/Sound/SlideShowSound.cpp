/*
 * Plays sound files through a loaded copy of the sound library and groups them in lists that share
 * volume, mute and pause. InitSound() opens a file and remembers the copy that opened it; the
 * playing methods then go through Library(), whose null turns them into no-ops once that copy is
 * gone. While a file is open, either m_stream or m_song is set, and this selects the family of
 * library calls. A list hands its volume down as the master factor, which InternalSetVolume()
 * multiplies with the sound's own factor and the curve's.
 */
#include "Chore/Sound/SlideShowSound.h"

#include "Chore/Core/TimeToValue.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Chore/Sound/SoundWaveData.h"

#include <QFile>

namespace Lumora {

using SlideShowSoundSystem::NoSoundMode;

TSlideShowSound::TSlideShowSound(TFMOD* binding, Byte volume) : FMOD(binding), m_volume(volume) {}

TSlideShowSound::~TSlideShowSound()
{
    // Closing stops it too.
    CatchAndReport([this] { TSlideShowSound::FreeSound(); });
}

/// The binding that knows this sound's handle; null when nothing is open.
TFMOD* TSlideShowSound::Library() const
{
    // An expired m_openedIn means that the handles belong to a released copy. FMOD may have loaded
    // another one since, which must not be given them.
    if (NoSoundMode || (!m_song && !m_stream) || m_openedIn.expired())
        return nullptr;
    Assert(FMOD, "FMOD = nil!");
    return FMOD;
}

bool TSlideShowSound::InitSound(const QString& fileName, bool)
{
    FreeSound();
    // A channel number kept from an earlier stream would make HasChannel() true for a new stream
    // that has not been started.
    m_channel = NoSoundChannel;
    if (NoSoundMode)
        return false;

    m_volume = m_volumesVolume = FullSoundVolume;
    if (FMOD && FMOD->Loaded()) {
        // Set before the opening: when a step after the open fails, FreeSound() can close the
        // stream only if Library() finds this copy alive.
        m_openedIn = FMOD->Handle();
        const QByteArray name = QFile::encodeName(fileName);
        const auto attempt = [this](const auto& open) {
            if (!Succeeds(open))
                FreeSound();
        };
        attempt([&] {
            m_stream = FMOD->FSOUND_Stream_Open(name.constData(), FSOUND_NORMAL | FSOUND_LOOP_OFF, 0, 0);
            FMOD->FSOUND_Stream_SetMode(m_stream, FSOUND_LOOP_OFF);
        });
        if (!m_stream)
            attempt([&] { m_song = FMOD->FMUSIC_LoadSong(name.constData()); });
    }
    GetCapabilities(fileName);
    return Initialized();
}

void TSlideShowSound::FreeSound()
{
    if (TFMOD* library = Library())
        m_song ? library->FMUSIC_FreeSong(m_song) : library->FSOUND_Stream_Close(m_stream);
    m_song = m_stream = 0;
}

bool TSlideShowSound::Initialized() const
{
    return Library() != nullptr;
}

void TSlideShowSound::GetCapabilities(const QString& fileName)
{
    Capabilities = {scCapabilitiesRead};
    if (!Initialized())
        return;
    if (m_stream)
        Capabilities = Capabilities | TSoundCapabilities{scCanGetLength, scCanJump};
    if (TSoundWaveData::CanLoadSamplesFromFile(fileName))
        Capabilities = Capabilities | TSoundCapabilities{scCanCreateThumbnail, scCanRip};
}

void TSlideShowSound::StartSound()
{
    TFMOD* library = Library();
    if (!library)
        return;
    if (m_stream)
        m_channel = library->FSOUND_Stream_Play(FSOUND_FREE, m_stream);
    // A stream's volume belongs to its channel, which exists only once it plays, so factors set
    // earlier reach the library here.
    if (m_stream || library->FMUSIC_PlaySong(m_song))
        InternalSetVolume();
}

void TSlideShowSound::StopSound()
{
    if (TFMOD* library = Library())
        m_song ? library->FMUSIC_StopSong(m_song) : library->FSOUND_Stream_Stop(m_stream);
    // Done after the stop, so that lifting the pause does not let the sound be heard again for a
    // moment.
    if (Paused())
        UnPause();
}

void TSlideShowSound::SetPaused(bool paused)
{
    TFMOD* library = Library();
    if (library && m_song)
        library->FMUSIC_SetPaused(m_song, paused);
    else if (library && HasChannel())
        library->FSOUND_SetPaused(m_channel, paused);
}

bool TSlideShowSound::Playing() const
{
    TFMOD* library = Library();
    return library
           && (m_song ? library->FMUSIC_IsPlaying(m_song) : HasChannel() && library->FSOUND_IsPlaying(m_channel));
}

bool TSlideShowSound::Paused() const
{
    TFMOD* library = Library();
    return library
           && (m_song ? library->FMUSIC_GetPaused(m_song) : HasChannel() && library->FSOUND_GetPaused(m_channel));
}

int TSlideShowSound::GetTime() const
{
    TFMOD* library = Library();
    if (!library)
        return 0;
    return m_song ? library->FMUSIC_GetTime(m_song) : library->FSOUND_Stream_GetTime(m_stream);
}

void TSlideShowSound::SetTime(int value)
{
    if (TFMOD* library = Library(); library && m_stream)
        library->FSOUND_Stream_SetTime(m_stream, value);
}

int TSlideShowSound::GetLength() const
{
    TFMOD* library = Library();
    return library && m_stream ? library->FSOUND_Stream_GetLengthMs(m_stream) : -1;
}

int TSlideShowSound::GetVolume() const
{
    return Library() && (m_song || HasChannel()) ? m_volume : 0;
}

void TSlideShowSound::SetFactor(int& factor, int value)
{
    // The new value is stored first, because InternalSetVolume() reads the fields. For a stream
    // not yet started it just waits there until StartSound(); an unchanged value costs no library
    // call.
    if (std::exchange(factor, value) != value)
        InternalSetVolume();
}

void TSlideShowSound::InternalSetVolume()
{
    TFMOD* library = Library();
    if (!library)
        return;
    const bool muted = m_soundList && m_soundList->Mute();
    const Extended product = Extended(m_masterVolume) * m_volume * m_volumesVolume;
    // Each factor is a share of 255, hence the division by 255 twice: 255, 128 and 128 give
    // 4177920 / 65025 = 64.25, so 64.
    const int volume = muted ? 0 : Round(product / (FullSoundVolume * FullSoundVolume));
    if (m_song)
        library->FMUSIC_SetMasterVolume(m_song, volume);
    else if (HasChannel())
        library->FSOUND_SetVolume(m_channel, volume);
}

void TSlideShowSound::UpdateVolume(int time)
{
    // With a StartTime of 2000, a time of 5000 reads the curve at 3000. The subtraction runs in 64
    // bits, so it cannot overflow before the result is clamped.
    if (Volumes && Volumes->Count() > 0)
        SetVolumesVolume(Volumes->GetValue(StartTime == -1 ? time : Saturate(Int64(time) - StartTime)));
}

TSlideShowSoundList::~TSlideShowSoundList()
{
    CatchAndReport([this] { Clear(); });
}

TSlideShowSound& TSlideShowSoundList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return *m_sounds[index];
}

void TSlideShowSoundList::SetItem(int index, std::shared_ptr<TSlideShowSound> sound)
{
    const TSlideShowSound& replaced = GetItem(index);
    if (&replaced != sound.get()) {
        // The new sound goes in first, and the old one is then found by its address. A null sound
        // inserts nothing, so the old one is just removed and the list gets shorter.
        Insert(index, std::move(sound));
        Remove(&replaced);
    }
}

int TSlideShowSoundList::Add(std::shared_ptr<TSlideShowSound> sound)
{
    if (!sound)
        return -1;
    Insert(Count(), std::move(sound));
    return Count() - 1;
}

void TSlideShowSoundList::Insert(int index, std::shared_ptr<TSlideShowSound> sound)
{
    CheckIndex(index, Count() + 1);
    if (!sound)
        return;
    sound->m_soundList = this;
    sound->SetMasterVolume(ChannelVolume());
    m_sounds.insert(m_sounds.begin() + index, std::move(sound));
}

bool TSlideShowSoundList::Remove(const TSlideShowSound* sound)
{
    const auto found = std::ranges::find_if(m_sounds, [&](const auto& member) { return member.get() == sound; });
    if (found == m_sounds.end())
        return false;
    // This comes before the erase, which may drop the last reference and destroy the sound.
    Release(**found);
    m_sounds.erase(found);
    return true;
}

void TSlideShowSoundList::Clear(bool)
{
    // The list is already empty while its sounds close, and the moved-out vector keeps them alive
    // until the loop ends.
    for (const auto& sound : std::exchange(m_sounds, {}))
        Release(*sound);
}

void TSlideShowSoundList::Release(TSlideShowSound& sound) const
{
    // A sound inserted into another list since then points there, and that link has to stay.
    if (sound.m_soundList == this)
        sound.m_soundList = nullptr;
    sound.FreeSound();
}

int TSlideShowSoundList::ChannelVolume() const
{
    // Master 200 and super master 102 give 200 * 102 / 255 = 80.
    return m_mute ? 0 : Round(double(m_masterVolume) * m_superMasterVolume / FullSoundVolume);
}

void TSlideShowSoundList::SetVolume()
{
    if (NoSoundMode)
        return;
    for (const auto& sound : m_sounds)
        sound->SetMasterVolume(ChannelVolume());
}

void TSlideShowSoundList::Stop()
{
    for (const auto& sound : m_sounds)
        sound->StopSound();
}

void TSlideShowSoundList::Pause(bool pause)
{
    for (const auto& sound : m_sounds)
        pause ? sound->PauseSound() : sound->UnPause();
}

void TSlideShowSoundList::UpdateVolume(int time)
{
    for (const auto& sound : m_sounds)
        sound->UpdateVolume(time);
}

}  // namespace Lumora
