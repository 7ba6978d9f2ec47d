#pragma once

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/PlayableSlideShowObject.h"
#include "Chore/Player/HighPriorityEvents.h"
#include "Media/ThumbnailInterface.h"

#include <optional>

namespace Lumora {

class TSoundThumbnailHelper;

/// What happens when a clip's own duration ends before its sound does. The next object starts on time either way.
enum TSoundEnd : Byte { seFadeOut, seBreak, seContinuePlaying };

/// How a sound is played, in a clip or with a picture. Times are in milliseconds.
struct TSoundClipSettings {
    /// The clip lasts to the end of the sound; otherwise its own duration, or less when the sound ends first.
    bool DurationFromSound = true;
    /// The clip takes extra time before the sound to lower the music, and after it to bring the music back.
    bool FadeMusic = true;
    /// 0 to 255.
    int Volume = 255;
    TSoundEnd SoundEnd = seBreak;
    /// For seFadeOut.
    int FadeTime = 1000;

    void AssignSoundSettings(const TSoundClipSettings& source) { *this = source; }
    void WriteSoundSettings(TQBFStreamWinTypes& stream) const;
    void ReadSoundSettings(TQBFStreamWinTypes& stream);
};

/// A linear fade of an object's sound or of the channels. It runs on the show clock, so it stands still in a pause.
/// With a negative duration it changes nothing.
class THighPriorityFadeSoundEvent : public THighPrioritySlideShowObjectEvent, public TVolumeFade {
    LUMORA_CLASS(THighPriorityFadeSoundEvent, THighPrioritySlideShowObjectEvent)
public:
    using Inherited::Inherited;

    bool Execute() override;
    /// Sets the target volume now.
    void Finish();

private:
    TFaded Faded() const;
};

/// A sound clip: plays a file for its time in the show and, if asked to, lowers the background music meanwhile.
/// Times are in milliseconds.
class TSoundSlideShowObject : public TPlayableSlideShowObject,
                              public TSoundClipSettings,
                              public IThumbnail,
                              public IFilename,
                              public ISound {
    LUMORA_CLASS(TSoundSlideShowObject, TPlayableSlideShowObject)
public:
    /// As stored. SetSoundFilename also measures the file.
    QString Filename;
    /// -1 when it is not known.
    int SoundLength = -1;
    /// Where in the file playing starts.
    int StartOffset = 0;
    /// The volume curve over the position in the file, if there is one.
    std::unique_ptr<TTimeToIntegerValue> Volumes;

    TSoundSlideShowObject();
    ~TSoundSlideShowObject() override;

    virtual void CreateVolumes();
    virtual void FreeVolumes();

    QString Caption() const override;
    QString Description() const override;
    QString FileFilter() const override;
    QStringList SupportedFileFormats() const override;
    QString GetPropertyFrameClassName() const override { return "TSoundSlideShowObjectPropertyFrame"; }
    QString ObjectCaption() const override;
    QString ObjectDescription() const override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

    /// While the clip is prepared, this includes the time that it fades out or plays on.
    int GetDuration() const override;
    int MaxInitializationLevel() const override;
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    /// A file that does not open is no failure: the clip plays silence.
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void SlideShowTimeChanged(int time) override;
    /// Also brings back music that the clip has left lowered.
    void DeInit() override;

    /// @name ISound
    /// @{
    TSlideShowSound* GetSound() const override { return m_sound.get(); }
    std::shared_ptr<TSlideShowSound> GetSoundCopy() const override;
    void FadeTo(TCustomSlideShowPlayer& player, Byte volume, int time) override;
    bool HasSound() const override { return !Filename.isEmpty(); }
    QString GetSoundFilename() const override { return GetFilename(); }
    void SetSoundFilename(const QString& value) override;
    /// @}

    /// @name IFilename
    /// @{

    /// The stored name when the file is not found.
    QString GetFilename() const override;
    void SetFilename(const QString& value) override { SetSoundFilename(value); }
    QStringList GetAllFilenames() const override { return {GetFilename()}; }
    /// For a file that has moved: it is not measured again, and no change is signalled.
    void ChangeFilename(const QString& oldName, const QString& newName) override;
    QStringList GetAllRawFilenames() const override { return {Filename}; }
    QString GetRawFilename() const override { return Filename; }
    void AddFilename(const QString& name) override { SetSoundFilename(name); }
    int AcceptedFileCount() const override { return 1; }
    /// @}

    /// @name IThumbnail: the wave overview
    /// @{
    bool HasThumbnail() const override { return true; }
    bool CanCreateThumbnailThreadSave() const override { return true; }
    std::optional<TBitmap> ThumbNail(int width, int height) override;
    /// A width of 0 asks for the document's thumbnail size.
    std::optional<TBitmap32> Thumbnail32(int width, int height) override;
    void InvalidateThumbnail() override;
    bool CreateThumbnail(const TThumbnailInfo& info) override;
    bool IsThumbnailUpToDate(const TThumbnailInfo& info) const override;
    bool ThumbnailCreated() const override { return m_thumbnail != nullptr; }
    TThumbnailHelper* GetThumbnailHelper() override;
    bool SaveThumbnailToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadThumbnailFromToStream(TQBFStreamWinTypes& stream) override;
    void FreeThumbnail() override;
    /// @}

protected:
    void DoAssign(const TSlideShowObject& source) override;

    virtual bool InitSound();
    virtual void FreeSound();
    virtual void FreeSoundFader();
    virtual void FreeBackgroundMusicFader();

private:
    /// How the document wants its music lowered.
    struct TLowering {
        int Time;
        Byte Volume;
        TSoundFadeMode Mode;
    };

    enum class TMusicState { Untouched, Lowered, Restoring };

    TLowering Lowering() const;
    bool FadesOut() const { return !DurationFromSound && SoundEnd == seFadeOut; }
    QString ThumbnailFilename(const TThumbnailInfo& info) const;

    Int64 PlayAlone(TCustomSlideShowPlayer& player, Int64 time);
    Int64 PlayOverMusic(TCustomSlideShowPlayer& player, Int64 time);
    Int64 PlayWhileMusicIsLow(TCustomSlideShowPlayer& player, Int64 time, const TLowering& lowering);
    void StartSoundAt(Int64 time);
    Int64 FadeOut(TCustomSlideShowPlayer& player);
    void FadeMusicTo(TCustomSlideShowPlayer& player, Byte volume, Int64 time);
    std::unique_ptr<THighPriorityFadeSoundEvent> StartFade(TCustomSlideShowPlayer& player, Byte volume, int time,
                                                           TSoundFadeMode mode);
    void EndPlayback();

    std::unique_ptr<TSoundThumbnailHelper> m_thumbnail;

    // For one playback.
    std::shared_ptr<TSlideShowSound> m_sound;
    std::unique_ptr<THighPriorityFadeSoundEvent> m_soundFader;
    std::unique_ptr<THighPriorityFadeSoundEvent> m_musicFader;
    std::shared_ptr<const Byte> m_savedMusicVolume;
    TMusicState m_musicState = TMusicState::Untouched;
    TSoundFadeMode m_loweredChannels = sfmMusic;
    std::optional<int> m_lengthenedDuration;
    bool m_soundStarted = false;
    bool m_fadeOutStarted = false;
};

}  // namespace Lumora

namespace Lumora::SoundSlideShowObject {

void StartUp();
void ShutDown();
/// The music's volume from before the clips that hold it lowered now; none while no clip does.
std::optional<Byte> MusicVolumeBeforeLowering();

}  // namespace Lumora::SoundSlideShowObject
