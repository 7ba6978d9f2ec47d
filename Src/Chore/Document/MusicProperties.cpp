/*
 * Writes a document's music settings and songs to a stream, reads them back, and lists or renames
 * the song files. Saving and loading handle the base class first and then the same fields in the
 * same order, with the songs in a sub-chunk among them. The file name methods walk the play list,
 * and ResolvedName turns a stored name into the one found through the slide show.
 */
#include "Chore/Document/MusicProperties.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShow.h"

namespace Lumora {

QString TMusicProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TSlideShowPropertiesMusicPropertiesFrame" + CRLF
           + "TSlideShowPropertiesMusicEditorFrame";
}

bool TMusicProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] {
        stream.WriteBool(PlayMusic);
        stream.WriteBool(FadeOutAtEnd);
        stream.WriteInteger(FadeOutTime);
        stream.WriteBool(RepeatPlayList);
        stream.WriteInteger(Volume);
        stream.WriteBool(SyncWithShow);
        stream.WriteInteger(SoundFadeTime);
        stream.WriteInteger(SoundMusicVolume);
        const bool songsWritten = stream.WriteSubChunk([&] { return PlayList.SaveDataToStream(stream); });
        // Stands after the songs here and in LoadFromQBFStream alike; fields are read by position,
        // so an order changed on one side alone would mix them up.
        stream.WriteBool(SoundFadesBoth);
        return songsWritten;
    });
}

bool TMusicProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return Succeeds([&] {
        PlayMusic = stream.ReadBool();
        FadeOutAtEnd = stream.ReadBool();
        FadeOutTime = stream.ReadInteger();
        RepeatPlayList = stream.ReadBool();
        // Older files hold the volume as one byte, newer ones as an integer; the wrong width would
        // misplace the fields after it.
        Volume =
            stream.Header.FileFormatVersion > LastByteVolumeVersion ? Byte(stream.ReadInteger()) : stream.ReadByte();
        SyncWithShow = stream.ReadBool();
        SoundFadeTime = stream.ReadInteger();
        SoundMusicVolume = stream.ReadInteger();
        // The songs read replace those already in the list.
        PlayList.Clear();
        const bool songsRead = stream.ReadSubChunk([&] { return PlayList.LoadDataFromStream(stream); });
        SoundFadesBoth = stream.ReadBool();
        return songsRead;
    });
}

QString TMusicProperties::ResolvedName(const TMusicPlayListItem& song) const
{
    const QString found = SlideShow ? SlideShow->RelFilename(song.Filename) : QString();
    return found.isEmpty() ? song.Filename : found;
}

QStringList TMusicProperties::GetAllFilenames() const
{
    QStringList names;
    for (const auto& song : PlayList)
        names << ResolvedName(*song);
    return names;
}

QStringList TMusicProperties::GetAllRawFilenames() const
{
    QStringList names;
    for (const auto& song : PlayList)
        names << song->Filename;
    return names;
}

void TMusicProperties::ChangeFilename(const QString& oldName, const QString& newName)
{
    for (const auto& song : PlayList) {
        // Takes a name from GetAllRawFilenames as well as from GetAllFilenames, and changes each
        // song that matches, duplicates included.
        if (song->Filename == oldName || ResolvedName(*song) == oldName)
            song->Filename = newName;
    }
}

}  // namespace Lumora
