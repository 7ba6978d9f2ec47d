/*
 * Plays a sound file as a timed clip of a slide show and, on request, fades the background music
 * down before it and up again after it. InitSound opens the file, then repeated Play calls read
 * the show clock, move the clip through its phases and return how long it can wait for the next
 * call. Fades run as separate events that the clip owns and must withdraw before destroying them.
 * EndPlayback undoes all playback state and is the common way out for DeInit, a new file name and
 * the destructor. Clips that overlap share one saved music volume.
 */
#include "Chore/Player/SoundSlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/BackgroundMusicSlideShowObject.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Chore/Sound/SoundThumbnailHelper.h"
#include "Chore/Sound/SoundWaveViewer.h"
#include "Media/FileFilterTools.h"
#include "MiscUnits/GR32_Tools.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

using SlideShowSoundSystem::SoundSystem;

namespace {

constexpr TResourceString _sSoundCaption{"Sound"};
constexpr TResourceString _sSoundDescription{"Eine beliebige Sound- oder Musikdatei"};
constexpr TResourceString _sSoundObjectDescription{"Sound: %s"};

// Streams of this version or older end the sound settings after SoundEnd.
constexpr int LastVersionWithoutFadeTime = 0x301;

// Only watches the value. The clips that lowered the music own it together, so it expires when the
// last of them lets go, and the next lowering reads the volume afresh.
constinit std::weak_ptr<const Byte> VolumeBeforeLowering;

Byte ToVolume(int value)
{
    // Clamped before the cast, because a Byte would wrap: 300 would become 44 instead of full
    // volume.
    return Byte(std::clamp(value, 0, FullSoundVolume));
}

/// The music's volume from before the first of the clips that hold it lowered now.
std::shared_ptr<const Byte> SaveMusicVolume()
{
    // With the music at 200, a first clip lowers it to 50. A second clip that starts now must get
    // 200 from here; reading the channel would make it restore 50.
    auto saved = VolumeBeforeLowering.lock();
    if (!saved)
        VolumeBeforeLowering = saved = std::make_shared<Byte>(ToVolume(SoundSystem->Music.MasterVolume()));
    return saved;
}

void FreeFader(std::unique_ptr<THighPriorityFadeSoundEvent>& fader)
{
    if (fader)
        fader->Delete();  // while it is whole, since another thread may be running it
    fader.reset();
}

}  // namespace

void TSoundClipSettings::WriteSoundSettings(TQBFStreamWinTypes& stream) const
{
    // The order of these fields is the file format, and ReadSoundSettings must follow it exactly.
    stream.WriteBool(DurationFromSound);
    stream.WriteBool(FadeMusic);
    stream.WriteInteger(Volume);
    stream.WriteEnum(SoundEnd);
    stream.WriteInteger(FadeTime);
}

void TSoundClipSettings::ReadSoundSettings(TQBFStreamWinTypes& stream)
{
    DurationFromSound = stream.ReadBool();
    FadeMusic = stream.ReadBool();
    Volume = stream.ReadInteger();
    SoundEnd = stream.ReadEnum(seContinuePlaying, seBreak);
    // For older streams FadeTime keeps the value it had, and nothing is read, so the data that
    // follows stays aligned.
    if (stream.Header.FileFormatVersion > LastVersionWithoutFadeTime)
        FadeTime = stream.ReadInteger();
}

TVolumeFade::TFaded THighPriorityFadeSoundEvent::Faded() const
{
    // Looked up on each call rather than stored, because the owner can replace or free its sound
    // while the fade exists.
    const auto* owner = dynamic_cast<const ISound*>(&SlideShowObject);
    return Select(owner ? owner->GetSound() : nullptr, Player.GetSoundSystem());
}

bool THighPriorityFadeSoundEvent::Execute()
{
    const TFaded faded = Faded();
    // The order counts: Step is reached only with a duration of zero or more and, for
    // sfmCurrentSound, only while there is a sound to fade.
    return Duration < 0 || (Mode == sfmCurrentSound && !faded.Sound) || Step(faded, Player.GetSlideShowTime());
}

void THighPriorityFadeSoundEvent::Finish()
{
    // Withdrawn first, so that a running Execute cannot write an intermediate volume over the
    // target set next.
    Delete();
    Faded().SetVolumes(TargetVolume, TargetVolume);
}

TSoundSlideShowObject::TSoundSlideShowObject() = default;

TSoundSlideShowObject::~TSoundSlideShowObject()
{
    // An exception must not leave a destructor. The faders refer to this object, so they have to
    // go before its members do. The virtual Free methods called from here resolve to this class,
    // not to a derived one.
    CatchAndReport([this] { EndPlayback(); });
}

void TSoundSlideShowObject::CreateVolumes()
{
    // An existing curve is kept, so calling this twice loses nothing.
    if (!Volumes)
        Volumes = std::make_unique<TTimeToIntegerValue>();
}

void TSoundSlideShowObject::FreeVolumes()
{
    Volumes.reset();
}

QString TSoundSlideShowObject::Caption() const
{
    return _sSoundCaption;
}

QString TSoundSlideShowObject::Description() const
{
    return _sSoundDescription;
}

QString TSoundSlideShowObject::FileFilter() const
{
    return QStringList{_sWAVSoundFileFormats, _sTrackerSoundFileFormats, _sMIDISoundFileFormats}.join(u'|');
}

QStringList TSoundSlideShowObject::SupportedFileFormats() const
{
    // Derived from the dialog filter, so a format added there is accepted here too.
    return FileFilterTools::GetFileFormatExts(FileFilter());
}

QString TSoundSlideShowObject::ObjectCaption() const
{
    return ExtractFileName(Filename);
}

QString TSoundSlideShowObject::ObjectDescription() const
{
    return Format(_sSoundObjectDescription, GetFilename());
}

void TSoundSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // A source of another class hands over only what the base class copies. Playback state is
    // never copied: the target keeps its own sound and faders.
    const auto* clip = dynamic_cast<const TSoundSlideShowObject*>(&source);
    if (!clip)
        return;
    Filename = clip->Filename;
    SoundLength = clip->SoundLength;
    AssignSoundSettings(*clip);
    StartOffset = clip->StartOffset;
    // Cloned, so that later edits to one clip's curve do not show up in the other.
    Volumes = clip->Volumes ? clip->Volumes->Clone<TTimeToIntegerValue>() : nullptr;
    m_thumbnail = clip->m_thumbnail ? clip->m_thumbnail->Clone() : nullptr;
}

bool TSoundSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] {
        stream.WriteString(Filename);
        stream.WriteInteger(SoundLength);
        WriteSoundSettings(stream);
        stream.WriteInteger(StartOffset);
        // The sub-chunk is written even without a curve; loading takes an empty one to mean that
        // there is none.
        return stream.WriteSubChunk([&] { return !Volumes || Volumes->SaveToQBFStream(stream); });
    });
}

bool TSoundSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return Succeeds([&] {
        // Dropped first, or a stream without a curve would leave the former one in place.
        FreeVolumes();
        Filename = stream.ReadString();
        SoundLength = stream.ReadInteger();
        ReadSoundSettings(stream);
        // Streams this old end here, without an offset or a curve.
        if (stream.Header.FileFormatVersion <= LastByteVolumeVersion)
            return true;
        StartOffset = stream.ReadInteger();
        return stream.ReadSubChunk([&] {
            if (!stream.SubChunkEnd())
                CreateVolumes();
            return !Volumes || Volumes->LoadFromQBFStream(stream);
        });
    });
}

QString TSoundSlideShowObject::GetFilename() const
{
    const QString found = RelFilename(Filename);
    return found.isEmpty() ? Filename : found;
}

void TSoundSlideShowObject::ChangeFilename(const QString& oldName, const QString& newName)
{
    // Callers may know the file by its stored name or by the one it resolves to, so either
    // matches.
    if (oldName == Filename || oldName == GetFilename())
        Filename = newName;
}

void TSoundSlideShowObject::SetSoundFilename(const QString& value)
{
    if (value == Filename)
        return;
    Filename = value;
    TUpdateItemMoreInfo changes{uimContentChanged, uimThumbnailChanged};
    // InitSound opens the file through GetFilename, so Filename has to be set before this.
    changes.Set(uimDurationChanged, InitSound());
    // Must be read before EndPlayback frees the sound. EndPlayback also clears the lengthened
    // duration, which InitSound worked out with the old length.
    SoundLength = m_sound ? m_sound->GetLength() : -1;
    EndPlayback();
    Change(changes);
}

std::shared_ptr<TSlideShowSound> TSoundSlideShowObject::GetSoundCopy() const
{
    return SlideShowSoundSystem::OpenSound(GetFilename());
}

TSoundSlideShowObject::TLowering TSoundSlideShowObject::Lowering() const
{
    const auto of = [](const TMusicProperties& music) {
        return TLowering{music.SoundFadeTime, ToVolume(music.SoundMusicVolume),
                         music.SoundFadesBoth ? sfmBoth : sfmMusic};
    };
    // A clip that belongs to no show uses the default music properties.
    const TSlideShow* show = FindOwnerSlideShow();
    return show ? of(show->MusicProperties) : of(TMusicProperties());
}

int TSoundSlideShowObject::GetDuration() const
{
    const Int64 own = m_lengthenedDuration.value_or(Inherited::GetDuration());
    // With an unknown length the clip's own duration stands in: 5000 with an offset of 1000 gives
    // 4000.
    const Int64 length = SoundLength != -1 ? SoundLength : own;
    // Never longer than what is left of the file. With own 5000, length 8000 and offset 2000 this
    // is 6000 when the sound decides and 5000 otherwise. If lowering takes 1000, the next line
    // makes that 8000 or 7000.
    const Int64 played = std::min(DurationFromSound ? length : own, std::max<Int64>(length - StartOffset, 0));
    return Saturate(played + (FadeMusic ? 2 * Int64(Lowering().Time) : 0));
}

int TSoundSlideShowObject::MaxInitializationLevel() const
{
    return TOpenSoundStep::Level;
}

void TSoundSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, TOpenSoundStep::Level))
        InitializationList()->Add(TOpenSoundStep::Estimate(player, GetFilename()));
}

bool TSoundSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool result = Inherited::Initialize(player, id);
    // The base class sees every step, but the file is opened only in its own step and only if it
    // is not open yet.
    if (id != TOpenSoundStep::ID || m_sound)
        return result;
    return TOpenSoundStep::Run(player, GetFilename(), [this] { return InitSound(); });
}

bool TSoundSlideShowObject::InitSound()
{
    return Succeeds([this] {
        // Clears an earlier playback first; a leftover lengthened duration would otherwise enter
        // the GetDuration call below.
        EndPlayback();
        if (SoundSystem) {
            m_sound = SlideShowSoundSystem::NewSound();
            SoundSystem->Sounds.Add(m_sound);
            m_sound->InitSound(GetFilename());
            m_sound->SetVolume(ToVolume(Volume));
            // The sound only borrows the curve, which stays owned by the clip.
            m_sound->Volumes = Volumes.get();
            m_sound->StartTime = Saturate(Int64(GetStartTime()) - StartOffset);
        }
        // The show has been laid out already, so the objects behind this one keep their start.
        if (DurationFromSound || SoundLength == -1)
            return;
        // An own duration of 5000 with a FadeTime of 1000 becomes 6000, so the fade begins where
        // the clip would have ended. GetDuration still caps this at the rest of the file.
        if (SoundEnd == seFadeOut)
            m_lengthenedDuration = Saturate(Int64(Inherited::GetDuration()) + FadeTime);
        else if (SoundEnd == seContinuePlaying)
            m_lengthenedDuration = std::max(GetDuration(), SoundLength);
    });
}

int TSoundSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    Inherited::Play(player, last);
    if (!m_sound || !SoundSystem)
        return NeedsEveryPass;
    // Time since the clip's start, in 64 bits so that the subtraction cannot overflow.
    const Int64 time = Int64(player.GetSlideShowTime()) - GetStartTime();
    return Saturate(FadeMusic ? PlayOverMusic(player, time) : PlayAlone(player, time));
}

Int64 TSoundSlideShowObject::PlayAlone(TCustomSlideShowPlayer& player, Int64 time)
{
    // When fading out, the prepared duration includes the fade: 6000 with a FadeTime of 1000 means
    // full volume until 5000.
    const Int64 fullVolumeEnd = Int64(GetDuration()) - (FadesOut() ? FadeTime : 0);
    if (time >= fullVolumeEnd) {
        if (FadesOut())
            return FadeOut(player);
        m_sound->StopSound();
        SetStatus(psEnded);
        return NeedsEveryPass;
    }

    const Int64 wakeUp = fullVolumeEnd - (SoundEnd == seFadeOut ? FadeTime : 0);
    // The flag stays set after the sound has run out, so a file shorter than the clip is not
    // started again on the next pass.
    if (m_soundStarted || m_sound->Playing())
        return wakeUp - time;
    StartSoundAt(time);
    m_sound->SetVolume(ToVolume(Volume));
    return wakeUp;
}

Int64 TSoundSlideShowObject::PlayOverMusic(TCustomSlideShowPlayer& player, Int64 time)
{
    // With a lowering time of 1000 and a duration of 8000, the music goes down from 0 to 1000, the
    // sound plays from 1000 to 7000, and the music comes back from 7000 to 8000.
    const TLowering lowering = Lowering();
    const Int64 duration = GetDuration();
    // A late first pass gets a shorter fade: at 400 of 1000 it lasts 600. After a jump past this
    // phase the state stays Untouched, so the music is neither lowered nor restored.
    if (time < lowering.Time && m_musicState == TMusicState::Untouched) {
        m_musicState = TMusicState::Lowered;
        m_savedMusicVolume = SaveMusicVolume();
        // Set before FadeMusicTo, which reads it, and kept so that the music comes back on the
        // channels that were lowered even if the settings change meanwhile.
        m_loweredChannels = lowering.Mode;
        FadeMusicTo(player, lowering.Volume, lowering.Time - time);
        return lowering.Time - time;
    }
    if (time >= duration - lowering.Time && m_musicState == TMusicState::Lowered) {
        m_musicState = TMusicState::Restoring;
        m_sound->StopSound();
        FadeMusicTo(player, *m_savedMusicVolume, duration - time);
        return duration - time;
    }
    if (time >= lowering.Time && m_musicState != TMusicState::Restoring)
        return PlayWhileMusicIsLow(player, time, lowering);
    if (time >= duration)
        SetStatus(psEnded);
    return NeedsEveryPass;
}

Int64 TSoundSlideShowObject::PlayWhileMusicIsLow(TCustomSlideShowPlayer& player, Int64 time, const TLowering& lowering)
{
    const Int64 soundEnd = Int64(GetDuration()) - lowering.Time;
    const Int64 fullVolumeEnd = soundEnd - (FadesOut() ? FadeTime : 0);
    if (time >= fullVolumeEnd) {
        // From soundEnd on, the sound is stopped instead of faded.
        if (FadesOut() && time < soundEnd)
            return FadeOut(player);
        if (m_sound->Playing())
            m_sound->StopSound();
        return NeedsEveryPass;
    }
    if (m_soundStarted || m_sound->Playing())
        return soundEnd - time - (SoundEnd == seFadeOut ? FadeTime : 0);

    if (m_musicFader)
        m_musicFader->Finish();  // it began a pass late, so it is still short of its target
    FreeBackgroundMusicFader();
    // In this mode the sounds were lowered along with the music, so this one needs its full master
    // volume to be heard.
    if (lowering.Mode == sfmBoth)
        m_sound->SetMasterVolume(FullSoundVolume);
    // The sound is due only once the music is low: at 1200 with a lowering time of 1000 it begins
    // 200 in, plus StartOffset.
    StartSoundAt(time - lowering.Time);
    return fullVolumeEnd - lowering.Time;
}

void TSoundSlideShowObject::StartSoundAt(Int64 time)
{
    // Set before the start, so that a sound that throws here is not tried again on each pass.
    m_soundStarted = true;
    m_sound->StartSound();
    m_sound->SetTime(Saturate(time + StartOffset));
}

Int64 TSoundSlideShowObject::FadeOut(TCustomSlideShowPlayer& player)
{
    // Both are checked, because a fader may also come from an outside FadeTo call; the fade-out
    // must still replace that one.
    if (m_soundFader && m_fadeOutStarted)
        return NeedsEveryPass;
    m_fadeOutStarted = true;
    FadeTo(player, 0, FadeTime);
    return FadeTime;
}

void TSoundSlideShowObject::FadeTo(TCustomSlideShowPlayer& player, Byte volume, int time)
{
    // Freed before the new fade is queued, so that two events never drive the same volume.
    // Assigning alone would destroy the old one later and without its Delete.
    FreeSoundFader();
    m_soundFader = StartFade(player, volume, time, sfmCurrentSound);
}

void TSoundSlideShowObject::FadeMusicTo(TCustomSlideShowPlayer& player, Byte volume, Int64 time)
{
    FreeBackgroundMusicFader();
    m_musicFader = StartFade(player, volume, Saturate(time), m_loweredChannels);
}

/// Null for a player that has no events to run.
std::unique_ptr<THighPriorityFadeSoundEvent>
TSoundSlideShowObject::StartFade(TCustomSlideShowPlayer& player, Byte volume, int time, TSoundFadeMode mode)
{
    auto* engine = dynamic_cast<TSlideShowPlayer*>(&player);
    if (!engine)
        return nullptr;
    auto fader = std::make_unique<THighPriorityFadeSoundEvent>(*engine, *this);
    fader->Duration = time;
    fader->TargetVolume = volume;
    fader->Mode = mode;
    // Added last, since another thread may run the event as soon as it is listed. The list gets a
    // reference, while the clip remains the owner.
    engine->HighPriorityEvents.Add(*fader);
    return fader;
}

void TSoundSlideShowObject::SlideShowTimeChanged(int time)
{
    if (m_sound)
        m_sound->SetTime(Saturate(Int64(time) - GetStartTime() + StartOffset));
}

void TSoundSlideShowObject::DeInit()
{
    Inherited::DeInit();
    EndPlayback();
}

void TSoundSlideShowObject::EndPlayback()
{
    // Stops the fade before its result is read and the volume is written, but keeps the object
    // alive for TargetReached.
    if (m_musicFader)
        m_musicFader->Delete();
    // If the music is back already, its volume is left alone, including any change made since.
    const bool restored = m_musicState == TMusicState::Restoring && m_musicFader && m_musicFader->TargetReached();
    if (m_savedMusicVolume && !restored && SoundSystem) {
        SoundSystem->Music.SetMasterVolume(*m_savedMusicVolume);
        if (m_loweredChannels == sfmBoth)
            SoundSystem->Sounds.SetMasterVolume(*m_savedMusicVolume);
    }
    // Gives up this clip's share only after its last use; with the last share gone, the next
    // lowering saves a new volume.
    m_savedMusicVolume.reset();
    m_musicState = TMusicState::Untouched;
    m_lengthenedDuration.reset();
    m_soundStarted = m_fadeOutStarted = false;
    // The faders go before the sound, because a running fade reaches it through GetSound.
    FreeSoundFader();
    FreeBackgroundMusicFader();
    FreeSound();
}

void TSoundSlideShowObject::FreeSoundFader()
{
    FreeFader(m_soundFader);
}

void TSoundSlideShowObject::FreeBackgroundMusicFader()
{
    FreeFader(m_musicFader);
}

void TSoundSlideShowObject::FreeSound()
{
    if (m_sound && m_sound->SoundList())
        m_sound->SoundList()->Remove(m_sound.get());
    m_sound.reset();
}

QString TSoundSlideShowObject::ThumbnailFilename(const TThumbnailInfo& info) const
{
    const auto* request = dynamic_cast<const TSlideShowThumbnailInfo*>(&info);
    // Relative names are resolved against the show file named in the request, not against the
    // owner show.
    return SlideShowGlobals::RelFileName(Filename, request ? request->SlideShowFilename : QString());
}

TThumbnailHelper* TSoundSlideShowObject::GetThumbnailHelper()
{
    if (!m_thumbnail)
        m_thumbnail = std::make_unique<TSoundThumbnailHelper>();
    return m_thumbnail.get();
}

bool TSoundSlideShowObject::CreateThumbnail(const TThumbnailInfo& info)
{
    // Makes sure that m_thumbnail exists for the next line.
    GetThumbnailHelper();
    return m_thumbnail->CreateWave(ThumbnailFilename(info), -1);
}

bool TSoundSlideShowObject::IsThumbnailUpToDate(const TThumbnailInfo& info) const
{
    return m_thumbnail && m_thumbnail->IsUpToDate(ThumbnailFilename(info), 0, 0);
}

void TSoundSlideShowObject::InvalidateThumbnail()
{
    if (m_thumbnail)
        m_thumbnail->Invalidate();
}

void TSoundSlideShowObject::FreeThumbnail()
{
    m_thumbnail.reset();
}

std::optional<TBitmap32> TSoundSlideShowObject::Thumbnail32(int width, int height)
{
    if (!m_thumbnail || !m_thumbnail->Wave)
        return std::nullopt;
    // A width of 0 replaces the height as well, whatever was passed.
    if (width == 0) {
        const TThumbnailProperties defaults;
        const TSlideShow* show = FindOwnerSlideShow();
        const TThumbnailProperties& settings = show ? show->ThumbnailProperties : defaults;
        width = settings.Width;
        height = settings.Height;
    }
    TBitmap32 bitmap(width, height, Color32(clWindow));
    const TSoundWaveData* wave = m_thumbnail->GetWave();
    TSoundWaveViewer().DrawWaveData(bitmap, bitmap.BoundsRect(), bitmap.BoundsRect(), false, wave,
                                    {.TotalTime = wave->Duration});
    return bitmap;
}

std::optional<TBitmap> TSoundSlideShowObject::ThumbNail(int width, int height)
{
    const std::optional<TBitmap32> bitmap = Thumbnail32(width, height);
    return bitmap ? std::optional(GR32_Tools::Bitmap32ToBitmap(*bitmap)) : std::nullopt;
}

bool TSoundSlideShowObject::SaveThumbnailToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds(
        [&] { return stream.WriteSubChunk([&] { return !m_thumbnail || m_thumbnail->SaveToStream(stream); }); });
}

bool TSoundSlideShowObject::LoadThumbnailFromToStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        // An empty sub-chunk means that no thumbnail was saved, and then no helper is created.
        return stream.ReadSubChunk(
            [&] { return stream.SubChunkEnd() || GetThumbnailHelper()->LoadFromStream(stream); });
    });
}

void SoundSlideShowObject::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TSoundSlideShowObject::Class());
}

std::optional<Byte> SoundSlideShowObject::MusicVolumeBeforeLowering()
{
    // The lock keeps the value alive between the test and the read, even if the last clip lets go
    // meanwhile.
    const auto saved = VolumeBeforeLowering.lock();
    return saved ? std::optional(*saved) : std::nullopt;
}

void SoundSlideShowObject::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TSoundSlideShowObject::Class());
    VolumeBeforeLowering.reset();
}

}  // namespace Lumora
