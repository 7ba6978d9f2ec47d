#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"
#include "Platform/Runtime/Text.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Lumora {

class TQBFStreamWinTypes;
class TSlideShowSound;
class TSoundThumbnailHelper;
class TTimeToIntegerValue;

inline constexpr TResourceString _sMusicPlayListFileFilter{
    "Lumora Songliste (*.qmx)|*.qmx|Winamp M3U-Playlist (*.m3u)|*.m3u|"};

inline constexpr int MusicPlayListFileFormat = 0x505;
inline constexpr int MusicPlayListFileFormatVersion = 0x100;
/// The last version of documents that store a volume as one byte, and know no volume curves.
inline constexpr int LastByteVolumeVersion = 0x303;

/// One song of the background music. Times are in milliseconds.
class TMusicPlayListItem : public TObject {
    LUMORA_CLASS(TMusicPlayListItem, TObject)
public:
    /// @name In place of a length
    /// @{
    static constexpr int LengthUnknown = -1;
    static constexpr int LengthNotRead = -2;
    /// @}

    /// As stored: absolute, or relative to the document.
    QString Filename;
    Byte Volume = 255;
    /// The part of the file that is played; an EndTime of 0 is the file's end.
    int StartTime = 0;
    int EndTime = 0;
    int FadeInTime = 0;
    int FadeOutTime = 0;
    int PauseAfter = 1000;
    int PauseBefore = 0;
    int Length = LengthNotRead;
    /// The volume curve over the song's own time, if it has one.
    std::unique_ptr<TTimeToIntegerValue> Volumes;
    /// What the player knows of the song while a show plays.
    std::unique_ptr<TObject> RuntimeData;
    /// Shared with the music channel while the song plays.
    std::shared_ptr<TSlideShowSound> Sound;
    std::unique_ptr<TSoundThumbnailHelper> Thumbnail;

    TMusicPlayListItem();
    ~TMusicPlayListItem() override;

    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream);
    virtual std::unique_ptr<TMusicPlayListItem> Clone() const;
    /// Copies neither Sound nor RuntimeData.
    virtual void Assign(const TMusicPlayListItem& source);

    /// Opens the song and learns its length. A name that is given, the resolved one, replaces Filename. When the
    /// file does not open, Sound is there but closed.
    virtual void CreateSoundObject(const QString& fileName = {});
    virtual void FreeSoundObject();

    /// Of the whole file, or LengthUnknown.
    virtual int GetLength() const;
    bool GetGotLength() const { return Length != LengthNotRead; }
    void SetTotalLength(int value) { Length = value; }
    /// Of the part that is played, or LengthUnknown.
    int GetPlayLength() const;

    virtual void CreateVolumes();
    virtual void FreeVolumes();
    /// Computes the wave overview.
    bool CreateThumbnail();
};

/// The songs of the background music, in order. Every way of loading appends, and keeps what it has read when it
/// fails.
class TMusicPlayList : public TObject {
    LUMORA_CLASS(TMusicPlayList, TObject)
public:
    /// Negative, 0 or positive, as the first song comes before, with or after the second.
    using TCompare = std::function<int(const TMusicPlayListItem&, const TMusicPlayListItem&)>;

    /// The last song that the player has started; -1 before the first.
    int PlayIndex = -1;

    ~TMusicPlayList() override;

    int Count() const { return int(m_songs.size()); }
    TMusicPlayListItem& GetItem(int index) const;
    /// -1 for a song that is not in the list.
    int IndexOf(const TMusicPlayListItem* song) const;
    auto begin() const { return m_songs.begin(); }
    auto end() const { return m_songs.end(); }

    TMusicPlayListItem& Add(std::unique_ptr<TMusicPlayListItem> song) { return Insert(Count(), std::move(song)); }
    /// A new song with the default settings.
    TMusicPlayListItem& Add(const QString& fileName);
    TMusicPlayListItem& Insert(int index, std::unique_ptr<TMusicPlayListItem> song);
    std::unique_ptr<TMusicPlayListItem> Take(int index);
    void Delete(int index) { Take(index); }
    void Clear() { m_songs.clear(); }
    void Sort(const TCompare& compare);

    virtual void Assign(const TMusicPlayList& source);
    virtual std::unique_ptr<TMusicPlayList> Clone() const;
    virtual void ResetPlayList() { PlayIndex = -1; }

    /// @name The re-entrant lock that the player holds, and whoever changes the list while a show plays
    /// @{
    virtual void LockList() { m_lock.lock(); }
    virtual void UnlockList() { m_lock.unlock(); }
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Locked() const { return std::unique_lock(m_lock); }
    /// @}

    /// @name Times; a song of unknown length counts as -1 ms long
    /// @{
    std::vector<int> GetSongStarts() const;
    /// To the end of the last song.
    int GetPlayLength() const;
    /// @}

    /// @name The songs alone, as a document holds them
    /// @{
    virtual bool SaveDataToStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadDataFromStream(TQBFStreamWinTypes& stream);
    /// @}

    /// @name Song list files
    /// @{
    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    /// False for another kind of file and for a later version.
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream);
    virtual bool SaveToFile(const QString& fileName) const;
    virtual bool LoadFromFile(const QString& fileName);
    /// @}

    /// @name M3U play lists, which hold only the names, relative to the list where they can be
    /// @{
    virtual bool SaveToM3U(const QString& fileName) const;
    virtual bool LoadFromM3U(const QString& fileName);
    /// @}

private:
    std::vector<std::unique_ptr<TMusicPlayListItem>> m_songs;
    mutable std::recursive_mutex m_lock;
};

}  // namespace Lumora
