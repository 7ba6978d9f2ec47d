/*
 * Keeps the songs of the background music with their played range, pauses and volume curve, works
 * out when each one starts, and reads and writes them as binary data or M3U text. A song list file
 * is read through LoadFromStream, which checks the header and passes its songs to
 * LoadDataFromStream; a document can call the latter directly, so each song decides by the
 * stream's header which form it is in. The list owns its songs, while an open sound may be shared.
 * Apart from the destructor, the methods here take no lock, so callers that share the list with a
 * player must hold it.
 */
#include "Chore/Document/MusicPlayList.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Chore/Sound/SoundThumbnailHelper.h"
#include "Platform/Runtime/Files.h"

#include <QDir>
#include <QFileInfo>

namespace Lumora {

using SlideShowSoundSystem::SoundSystem;

namespace {

constexpr int SongsChunkId = 0x100;
constexpr int SubChunkHeaderSize = 4;

bool IsWebAddress(const QString& name)
{
    return name.contains("http://", Qt::CaseInsensitive) || name.contains("https://", Qt::CaseInsensitive);
}

QString M3ULine(const QString& name, const QDir& folder)
{
    // Web addresses, names that are already relative and names with a drive stay as they are. For
    // a list in /music/lists, /music/a.mp3 becomes ../a.mp3.
    if (IsWebAddress(name) || !IsAbsolutePath(name) || !ExtractFileDrive(name).isEmpty())
        return name;
    const QString relative = folder.relativeFilePath(ToSlashes(name));
    return relative.startsWith(u'#') ? "./" + relative : relative;  // or readers take it for a remark
}

}  // namespace

TMusicPlayListItem::TMusicPlayListItem() = default;

TMusicPlayListItem::~TMusicPlayListItem()
{
    // An exception that left a destructor would end the program. The qualified name shows that no
    // override can run here, since the derived part is already gone.
    CatchAndReport([this] { TMusicPlayListItem::FreeSoundObject(); });
}

bool TMusicPlayListItem::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteString(Filename);
        stream.WriteInteger(Volume);
        // PauseBefore comes last because the short form of older documents ends with Length;
        // LoadFromStream depends on this order.
        for (const int time : {StartTime, EndTime, FadeInTime, FadeOutTime, PauseAfter, Length, PauseBefore})
            stream.WriteInteger(time);
        // Both sub-chunks are written even when there is nothing to put in them. The empty one
        // tells the reader that the song has no curve or no overview.
        return stream.WriteSubChunk([&] {
            return !Volumes || Volumes->Count() == 0 || Volumes->SaveToQBFStream(stream);
        }) && stream.WriteSubChunk([&] { return !Thumbnail || Thumbnail->SaveToStream(stream); });
    });
}

bool TMusicPlayListItem::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        // The open sound belongs to the old Filename, so it goes before that is replaced.
        FreeSoundObject();
        // Song list files need the test of their own: their version 0x100 is below
        // LastByteVolumeVersion and would pass for the short form. In a document 0x303 means the
        // short form and 0x304 the full one.
        const bool fullForm =
            stream.Header.Format == MusicPlayListFileFormat || stream.Header.FileFormatVersion > LastByteVolumeVersion;
        Filename = stream.ReadString();
        Volume = fullForm ? Byte(stream.ReadInteger()) : stream.ReadByte();
        for (int* time : {&StartTime, &EndTime, &FadeInTime, &FadeOutTime, &PauseAfter, &Length})
            *time = stream.ReadInteger();
        // The short form ends here; PauseBefore, the curve and the overview stay as they were.
        if (!fullForm)
            return true;

        PauseBefore = stream.ReadInteger();
        FreeVolumes();
        const bool curveRead = stream.ReadSubChunk([&] {
            if (!stream.SubChunkEnd())
                CreateVolumes();
            return !Volumes || Volumes->LoadFromQBFStream(stream);
        });
        Thumbnail.reset();
        const bool overviewRead = stream.ReadSubChunk([&] {
            if (!stream.SubChunkEnd())
                Thumbnail = std::make_unique<TSoundThumbnailHelper>();
            return !Thumbnail || Thumbnail->LoadFromStream(stream);
        });
        // Joined only now, so that a curve that reports failure does not keep the overview from
        // being read.
        return curveRead && overviewRead;
    });
}

std::unique_ptr<TMusicPlayListItem> TMusicPlayListItem::Clone() const
{
    // Created through the class type, so the copy of a derived song is of the derived class too,
    // and the virtual Assign fills it.
    auto copy = ClassType()->Create<TMusicPlayListItem>();
    copy->Assign(*this);
    return copy;
}

void TMusicPlayListItem::Assign(const TMusicPlayListItem& source)
{
    Filename = source.Filename;
    Volume = source.Volume;
    StartTime = source.StartTime;
    EndTime = source.EndTime;
    FadeInTime = source.FadeInTime;
    FadeOutTime = source.FadeOutTime;
    PauseAfter = source.PauseAfter;
    PauseBefore = source.PauseBefore;
    Length = source.Length;
    // The overview and the curve are cloned, so later changes to one song do not show in the
    // other.
    Thumbnail = source.Thumbnail ? source.Thumbnail->Clone() : nullptr;
    Volumes = source.Volumes ? source.Volumes->Clone<TTimeToIntegerValue>() : nullptr;
}

void TMusicPlayListItem::CreateSoundObject(const QString& fileName)
{
    FreeSoundObject();
    Sound = SlideShowSoundSystem::NewSound();
    if (!fileName.isEmpty())
        Filename = fileName;
    // Only an exception counts as failure, as the result of InitSound is dropped. A length that is
    // already known, 0 or more, is not overwritten by the measured one.
    if (!Succeeds([this] { static_cast<void>(Sound->InitSound(Filename)); }))
        Sound->FreeSound();
    else if (Length < 0)
        Length = Sound->GetLength();
}

void TMusicPlayListItem::FreeSoundObject()
{
    // The sound leaves both lists of the sound system before it is closed. The system itself may
    // not exist, in which case there is nothing to leave.
    if (Sound && SoundSystem) {
        SoundSystem->Music.Remove(Sound.get());
        SoundSystem->Sounds.Remove(Sound.get());
    }
    // Sound is emptied before FreeSound runs, so the member is null even if that throws; the local
    // pointer keeps the object alive until the call is over.
    if (const auto sound = std::exchange(Sound, nullptr))
        sound->FreeSound();  // whoever else still holds it
}

int TMusicPlayListItem::GetLength() const
{
    if (Length >= 0)
        return Length;
    // Without a sound to ask, LengthNotRead comes out as LengthUnknown too.
    if (!Sound)
        return GetGotLength() ? Length : LengthUnknown;
    const int measured = Sound->GetLength();
    return measured != LengthUnknown ? measured : Length;
}

int TMusicPlayListItem::GetPlayLength() const
{
    // The file's length matters only when EndTime is 0. A range from 10000 to 60000 gives 50000
    // even if the file was never opened.
    if (EndTime == 0 && GetLength() == LengthUnknown)
        return LengthUnknown;
    return Saturate(Int64(EndTime != 0 ? EndTime : GetLength()) - StartTime);
}

void TMusicPlayListItem::CreateVolumes()
{
    // An existing curve is kept, so calling this again loses nothing.
    if (!Volumes)
        Volumes = std::make_unique<TTimeToIntegerValue>();
}

void TMusicPlayListItem::FreeVolumes()
{
    Volumes.reset();
}

bool TMusicPlayListItem::CreateThumbnail()
{
    if (!Thumbnail)
        Thumbnail = std::make_unique<TSoundThumbnailHelper>();
    return Thumbnail->CreateWave(Filename, GetLength());
}

TMusicPlayList::~TMusicPlayList()
{
    // Waits for whoever still holds the list. The songs must go here, under the lock: m_lock is
    // declared after m_songs, so it would be destroyed before them.
    const auto lock = Locked();
    Clear();
}

TMusicPlayListItem& TMusicPlayList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return *m_songs[index];
}

int TMusicPlayList::IndexOf(const TMusicPlayListItem* song) const
{
    const auto found = std::ranges::find_if(m_songs, [&](const auto& member) { return member.get() == song; });
    return found != m_songs.end() ? int(found - m_songs.begin()) : -1;
}

TMusicPlayListItem& TMusicPlayList::Add(const QString& fileName)
{
    TMusicPlayListItem& song = Add(std::make_unique<TMusicPlayListItem>());
    song.Filename = fileName;
    return song;
}

TMusicPlayListItem& TMusicPlayList::Insert(int index, std::unique_ptr<TMusicPlayListItem> song)
{
    CheckIndex(index, Count() + 1);
    // The vector holds pointers, so a reference to a song stays valid while others are inserted,
    // removed or sorted.
    return **m_songs.insert(m_songs.begin() + index, std::move(song));
}

std::unique_ptr<TMusicPlayListItem> TMusicPlayList::Take(int index)
{
    CheckIndex(index, Count());
    // Ownership passes to the caller; Delete drops the result and thereby destroys the song.
    auto song = std::move(m_songs[index]);
    m_songs.erase(m_songs.begin() + index);
    return song;
}

void TMusicPlayList::Sort(const TCompare& compare)
{
    // Songs that compare as equal keep their order.
    std::ranges::stable_sort(m_songs, [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

void TMusicPlayList::Assign(const TMusicPlayList& source)
{
    // Without this test, Clear would destroy the very songs that are to be copied.
    if (&source == this)
        return;
    Clear();
    for (const auto& song : source)
        Add(song->Clone());
}

std::unique_ptr<TMusicPlayList> TMusicPlayList::Clone() const
{
    auto copy = ClassType()->Create<TMusicPlayList>();
    copy->Assign(*this);
    return copy;
}

std::vector<int> TMusicPlayList::GetSongStarts() const
{
    std::vector<int> starts;
    // A song that plays 5000 with a PauseAfter of 1000, followed by one with a PauseBefore of 500,
    // gives the starts 0 and 6500.
    Int64 time = 0;
    for (const auto& song : m_songs) {
        time += song->PauseBefore;
        starts.push_back(Saturate(time));
        time += Int64(song->GetPlayLength()) + song->PauseAfter;
    }
    return starts;
}

int TMusicPlayList::GetPlayLength() const
{
    // The last song's PauseAfter is left out: if the second song starts at 6500 and plays 4000,
    // the result is 10500.
    return m_songs.empty() ? 0 : Saturate(Int64(GetSongStarts().back()) + m_songs.back()->GetPlayLength());
}

bool TMusicPlayList::SaveDataToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(Count());
        // Each song gets a sub-chunk of its own, which lets the reader go on after one it cannot
        // read. Saving stops at the first song that fails.
        return std::ranges::all_of(m_songs, [&](const auto& song) {
            return stream.WriteSubChunk([&] { return song->SaveToStream(stream); });
        });
    });
}

bool TMusicPlayList::LoadDataFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        bool allRead = true;
        for (int left = stream.ReadCount(SubChunkHeaderSize); left > 0; --left) {
            // A song that cannot read its sub-chunk costs that song alone; one whose length is broken, the rest too.
            bool entered = false;
            // The inner Succeeds turns an exception into false for this song, and &= still
            // remembers it for the result. The song is added before it is read, so a failed one
            // stays in the list with what it got.
            allRead &= Succeeds([&] {
                return stream.ReadSubChunk([&] {
                    entered = true;
                    return Add(QString()).LoadFromStream(stream);
                });
            });
            // The callback never ran, so the sub-chunk could not even be opened and there is no
            // telling where the next one begins.
            if (!entered)
                return false;
        }
        return allRead;
    });
}

bool TMusicPlayList::SaveToStream(TQBFStreamWinTypes& stream) const
{
    // The header has to be set for the songs to be read back in their full form. SaveDataToStream
    // leaves it alone, as a document brings its own.
    stream.SetFormat(MusicPlayListFileFormat);
    stream.SetFileFormatVersion(MusicPlayListFileFormatVersion);
    return Succeeds([&] { return stream.WriteChunk(SongsChunkId, [&] { return SaveDataToStream(stream); }); });
}

bool TMusicPlayList::LoadFromStream(TQBFStreamWinTypes& stream)
{
    if (stream.Header.Format != MusicPlayListFileFormat
        || stream.Header.FileFormatVersion > MusicPlayListFileFormatVersion)
        return false;
    return Succeeds([&] {
        bool allRead = true;
        stream.ReadChunks([&](const TQBFChunkHeader& chunk) {
            // Chunks with other ids are passed over; a file without songs still loads successfully
            // and adds nothing.
            if (chunk.Id == SongsChunkId)
                allRead &= LoadDataFromStream(stream);
        });
        return allRead;
    });
}

bool TMusicPlayList::SaveToFile(const QString& fileName) const
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamCreate);
        if (!SaveToStream(file))
            return false;
        // Closed inside Succeeds, so that an exception on closing also makes the result false.
        file.Close();
        return true;
    });
}

bool TMusicPlayList::LoadFromFile(const QString& fileName)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamOpenRead);
        return LoadFromStream(file);
    });
}

bool TMusicPlayList::SaveToM3U(const QString& fileName) const
{
    // The names are made relative to the folder of the list file, not to the current one.
    const QDir folder = QFileInfo(fileName).absoluteDir();
    QStringList lines{"#EXTM3U"};
    for (const auto& song : m_songs)
        lines << M3ULine(song->Filename, folder);
    return Succeeds([&] { WriteFileBytes(fileName, JoinLines(lines).toUtf8()); });
}

bool TMusicPlayList::LoadFromM3U(const QString& fileName)
{
    return Succeeds([&] {
        const QString folder = ExtractFilePath(fileName);
        for (const QString& line : SplitLines(FromUtf8OrWindows1252(ReadFileBytes(fileName)))) {
            // Only lines that begin with #EXT are dropped; another line with a leading # is taken
            // as a file name. For a list in /music/, the line songs/a.mp3 becomes
            // /music/songs/a.mp3, which needs the separator at the end of folder.
            if (!line.isEmpty() && !line.startsWith("#EXT", Qt::CaseInsensitive))
                Add(IsWebAddress(line) || IsAbsolutePath(line) ? line : folder + ToSlashes(line));
        }
    });
}

}  // namespace Lumora
