#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/MusicPlayList.h"

namespace Lumora {

class TSlideShow;

/// A document's background music. Times are in milliseconds, volumes run from 0 to 255.
class TMusicProperties : public TProperties, public IFilename {
    LUMORA_CLASS(TMusicProperties, TProperties)
public:
    /// The document that the songs' names are resolved against, if there is one.
    TSlideShow* SlideShow = nullptr;
    TMusicPlayList PlayList;
    bool PlayMusic = true;
    bool FadeOutAtEnd = true;
    int FadeOutTime = 2000;
    bool RepeatPlayList = true;
    /// Scales each song's own volume.
    Byte Volume = 255;
    /// The music pauses and jumps with the show, instead of running on a clock of its own.
    bool SyncWithShow = false;

    /// @name Lowering the music around a sound clip that asks for it
    /// @{
    int SoundFadeTime = 300;
    int SoundMusicVolume = 40;
    /// The other sounds are lowered too.
    bool SoundFadesBoth = false;
    /// @}

    /// Whether the show lasts FadeOutTime longer, for its music to fade.
    bool CanFadeOutMusic() const { return FadeOutAtEnd && PlayMusic && PlayList.Count() > 0; }

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

    /// @name IFilename: every song is a file, and none is the main one
    /// @{
    QString GetFilename() const override { return {}; }
    void SetFilename(const QString&) override {}
    QStringList GetAllFilenames() const override;
    void ChangeFilename(const QString& oldName, const QString& newName) override;
    QStringList GetAllRawFilenames() const override;
    QString GetRawFilename() const override { return {}; }
    void AddFilename(const QString&) override {}
    int AcceptedFileCount() const override { return -1; }
    /// @}

private:
    /// The stored name when the file is not found.
    QString ResolvedName(const TMusicPlayListItem& song) const;
};

}  // namespace Lumora
