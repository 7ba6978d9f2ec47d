/*
 * Plays a show's song list by the player's music time. LayOutSongs gives the songs their starts
 * within one round of the list; the event's Execute then compares the position in the round with
 * those starts and ends to start, fade and stop songs, and TimeUntilDue tells how long it can be
 * left alone. TSongLookAhead has the coming song opened beforehand. They share the play list,
 * which is locked while they walk it, with its PlayIndex and the songs' run-time records as common
 * state.
 */
#include "Chore/Player/BackgroundMusic.h"

#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/BackgroundMusicSlideShowObject.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Sound/SlideShowSoundSystem.h"

#include <QLoggingCategory>

#include <algorithm>

namespace Lumora {

namespace {

Q_LOGGING_CATEGORY(MusicTrace, "lumora.music", QtWarningMsg)

/// A song that joined the list during the playback gets one that keeps it silent.
TBackgroundMusicRuntimeData& RecordOf(TMusicPlayListItem& song)
{
    if (!Is<TBackgroundMusicRuntimeData>(song.RuntimeData.get())) {
        auto record = std::make_unique<TBackgroundMusicRuntimeData>();
        // Positions stay below the length of the round, which is an int, so none gets past this
        // start. The default of -1 would count as already begun.
        record->StartTime = MaxInt;
        song.RuntimeData = std::move(record);
    }
    return static_cast<TBackgroundMusicRuntimeData&>(*song.RuntimeData);
}

/// Within one round of the list; -1 for a song whose length cannot be told.
Int64 EndOf(TMusicPlayListItem& song)
{
    const int length = song.GetPlayLength();
    // Added in 64 bits, because a start of MaxInt plus a length would overflow an int.
    return length == TMusicPlayListItem::LengthUnknown ? -1 : Int64(RecordOf(song).StartTime) + length;
}

}  // namespace

void TBackgroundMusicRuntimeData::DropFade()
{
    Fade.reset();
    FadingIn = FadingOut = false;
}

// Needs a show; Execute and TimeUntilDue check for one before they get here.
TMusicProperties& TBackgroundMusicHighPriorityEvent::Music() const
{
    return Player.Show()->MusicProperties;
}

bool TBackgroundMusicHighPriorityEvent::Execute()
{
    if (!Player.Show() || !Player.GetSoundSystem())
        return true;
    TMusicPlayList& songs = Music().PlayList;
    const auto lock = songs.Locked();
    // Measured once for the event's lifetime, so a song added later does not lengthen the round.
    if (!m_playLength)
        m_playLength = songs.GetPlayLength();
    if (!Music().PlayMusic || songs.Count() == 0 || *m_playLength <= 0)
        return true;
    // The guarded pointers of songs that have been destroyed are null, and the steps below
    // dereference every entry.
    std::erase(m_playingSongs, static_cast<TMusicPlayListItem*>(nullptr));

    // With a round of 60000 ms, a music time of 130000 lies in round 2 at position 10000.
    const int time = Player.GetMusicTime();
    // A jump can take music that follows the show back to an earlier round.
    if (const int round = time / *m_playLength; round != m_listRound) {
        m_listRound = round;
        StopAllSongs();
        if (round > 0 && !Music().RepeatPlayList)
            return true;
        songs.ResetPlayList();
    }
    // Starting a song raises PlayIndex to at least 0, so -1 beside playing songs means that the
    // list was reset in the meantime, as Rewind does. The songs are stopped here and picked up
    // again below at the present position.
    if (!m_playingSongs.empty() && songs.PlayIndex == -1)
        StopAllSongs();
    StartDueSongs(time % *m_playLength);
    StopDueSongs(time % *m_playLength);
    return false;
}

// Gives 0 where Execute has something to do at once, otherwise the distance to the nearest event.
// At position 10000 of a 60000 ms round, a playing song that ends at 30000 with a fade-out of 5000
// makes it 15000.
Int64 TBackgroundMusicHighPriorityEvent::TimeUntilDue() const
{
    // Before its first run it has yet to measure the list, and without music it leaves at its next run.
    if (!m_playLength || *m_playLength <= 0 || !Player.Show() || !Player.GetSoundSystem())
        return 0;
    TMusicPlayList& songs = Music().PlayList;
    const auto lock = songs.Locked();
    const int time = Player.GetMusicTime();
    if (!Music().PlayMusic || songs.Count() == 0 || time / *m_playLength != m_listRound
        || (!m_playingSongs.empty() && songs.PlayIndex == -1))
        return 0;

    const int position = time % *m_playLength;
    Int64 due = *m_playLength - position;
    for (int i = 0; i < songs.Count(); ++i) {
        TMusicPlayListItem& song = songs.GetItem(i);
        const Int64 start = RecordOf(song).StartTime;
        const Int64 end = EndOf(song);
        // A song that is not playing although the position lies inside it is due at once; one that
        // has ended adds nothing.
        if (std::find(m_playingSongs.begin(), m_playingSongs.end(), &song) == m_playingSongs.end()) {
            if (start > position)
                due = std::min(due, start - position);
            else if (end > position)
                return 0;
            continue;
        }
        due = std::min(due, end - position);
        if (song.FadeOutTime > 0 && !RecordOf(song).FadingOut)
            due = std::min(due, end - song.FadeOutTime - position);
    }
    // The moment for a fade-out may have passed without the fade having begun, which makes the
    // distance negative.
    return std::max<Int64>(0, due);
}

void TBackgroundMusicHighPriorityEvent::StartDueSongs(int position)
{
    TMusicPlayList& songs = Music().PlayList;
    for (int i = 0; i < songs.Count(); ++i) {
        TMusicPlayListItem& song = songs.GetItem(i);
        const int start = RecordOf(song).StartTime;
        qCDebug(MusicTrace, "Start: %d -> End: %d", start, Saturate(EndOf(song)));
        if (start > position || EndOf(song) <= position
            || std::find(m_playingSongs.begin(), m_playingSongs.end(), &song) != m_playingSongs.end())
            continue;
        // Entered before the attempt to start it, so a song that the sound system does not take is
        // not tried again at each run. It keeps its entry until its end.
        m_playingSongs.emplace_back(&song);
        // The offset counts from the beginning of the file: a song laid out at 20000 whose own
        // StartTime is 1000 starts at 4000 when the position is 23000.
        StartSong(song, Saturate(Int64(position) - start + song.StartTime));
        songs.PlayIndex = std::max(songs.PlayIndex, i);
    }
}

void TBackgroundMusicHighPriorityEvent::StartSong(TMusicPlayListItem& song, int offset)
{
    if (!song.Sound)
        song.CreateSoundObject(Player.Show()->RelFilename(song.Filename));
    if (Player.GetSoundSystem()->Music.Add(song.Sound) < 0)
        return;
    TSlideShowSound& sound = *song.Sound;
    sound.Volumes = song.Volumes.get();
    // The music time at which the beginning of the file would have played; it is negative when the
    // offset exceeds the music time.
    sound.StartTime = Saturate(Int64(Player.GetMusicTime()) - offset);

    const auto level = Byte(Round(Quotient(Music().Volume, FullSoundVolume) * song.Volume));
    if (song.FadeInTime > 0) {
        StartFade(song, song.FadeInTime, level);
        // Set after StartFade, which clears both flags through DropFade.
        RecordOf(song).FadingIn = true;
    }
    // A song that fades in starts silent, so that it is not heard at full level before the fade
    // takes hold.
    sound.SetVolume(song.FadeInTime > 0 ? 0 : level);
    sound.StartSound();
    if (offset != 0)
        sound.SetTime(offset);
}

// A fade-out that begins during the fade-in replaces it, as a song has one fade at most. The
// song's record owns the event; the player's list is handed a reference.
void TBackgroundMusicHighPriorityEvent::StartFade(TMusicPlayListItem& song, int duration, Byte volume)
{
    TBackgroundMusicRuntimeData& record = RecordOf(song);
    record.DropFade();
    record.Fade = std::make_unique<TFadeBackgroundMusicHighPriorityEvent>(Player, duration, volume, song.Sound.get(),
                                                                          sfmCurrentSound);
    Player.HighPriorityEvents.Add(*record.Fade);
}

void TBackgroundMusicHighPriorityEvent::StopDueSongs(int position)
{
    // Walks a copy, because StopSong erases from the list itself.
    for (TMusicPlayListItem* song : std::vector(m_playingSongs)) {
        const Int64 end = EndOf(*song);
        if (end <= position) {
            StopSong(*song);
        } else if (song->FadeOutTime > 0 && end - song->FadeOutTime <= position && !RecordOf(*song).FadingOut) {
            StartFade(*song, song->FadeOutTime, 0);
            RecordOf(*song).FadingOut = true;
        }
    }
}

void TBackgroundMusicHighPriorityEvent::StopSong(TMusicPlayListItem& song)
{
    // The fade goes first, since it was given a plain pointer to the sound that is freed next.
    // Clearing its flags also lets the song fade out again in the next round.
    RecordOf(song).DropFade();
    song.FreeSoundObject();
    std::erase(m_playingSongs, &song);
}

void TBackgroundMusicHighPriorityEvent::StopAllSongs()
{
    // Ends because StopSong takes its song out of the list.
    while (!m_playingSongs.empty())
        StopSong(*m_playingSongs.back());
}

TSongLookAhead::TSongLookAhead(TSlideShowPlayer& player, TSlideShowObjectList& initializing)
    : m_player(player), m_initializing(initializing)
{
}

TSongLookAhead::~TSongLookAhead()
{
    Cancel();
}

void TSongLookAhead::Update()
{
    TSlideShow& show = *m_player.Show();
    const auto lock = show.MusicProperties.PlayList.Locked();
    if (m_opener) {
        // An opener that is gone from the list before it was retired here has failed. Marking its
        // song keeps later calls from trying the same file over and over.
        const bool givenUp = m_initializing.IndexOf(m_opener.get()) < 0;
        if (!givenUp && !m_opener->Initialized())
            return;
        if (givenUp && m_opener->Song)
            RecordOf(*m_opener->Song).Failed = true;
        Cancel();
    }

    TMusicPlayListItem* song = SongToOpen();
    if (!song || RecordOf(*song).Failed || (song->Sound && song->Sound->Initialized()))
        return;
    m_opener = std::make_unique<TBackgroundMusicSlideShowObject>();
    m_opener->Song = song;
    m_opener->SetOwner(&show.Objects);  // for resolving the song's name
    m_initializing.Add(m_opener.get());
    m_opener->BeforeInitialization();
}

void TSongLookAhead::Cancel()
{
    // The list was given a plain pointer, so the object must leave it before it is destroyed.
    if (m_opener)
        m_initializing.Remove(m_opener.get());
    m_opener.reset();
}

TMusicPlayListItem* TSongLookAhead::SongToOpen() const
{
    const TMusicProperties& music = m_player.Show()->MusicProperties;
    const TMusicPlayList& songs = music.PlayList;
    if (!music.PlayMusic || songs.Count() == 0 || !m_player.GetSoundSystem())
        return nullptr;
    if (songs.PlayIndex < 0 || songs.PlayIndex >= songs.Count())
        return &songs.GetItem(0);

    TMusicPlayListItem& current = songs.GetItem(songs.PlayIndex);
    // Behind the last song this wraps to 0, which counts only when the list repeats.
    const int next = (songs.PlayIndex + 1) % songs.Count();
    const Int64 end = EndOf(current);
    if (end == -1 || (next == 0 && !music.RepeatPlayList)
        || m_player.GetSlideShowTime() > end + current.PauseAfter + m_player.PlayerProperties().LookAheadTime)
        return nullptr;
    return &songs.GetItem(next);
}

void BackgroundMusic::LayOutSongs(TSlideShow& show)
{
    TMusicPlayList& songs = show.MusicProperties.PlayList;
    const auto lock = songs.Locked();
    songs.ResetPlayList();
    for (const auto& song : songs) {
        song->RuntimeData.reset();
        // Without a sound system, the song would be noted down as having no length.
        if (!song->GetGotLength() && !song->Sound && SlideShowSoundSystem::SoundSystemInitialized()) {
            song->CreateSoundObject(show.RelFilename(song->Filename));
            song->FreeSoundObject();
        }
    }
    // Comes after the measuring, as a song's start depends on the lengths before it. RecordOf
    // creates the fresh records here, and the start replaces its MaxInt.
    for (int i = 0; const int start : songs.GetSongStarts())
        RecordOf(songs.GetItem(i++)).StartTime = start;
}

void BackgroundMusic::ReleaseSongs(TSlideShow& show)
{
    const auto lock = show.MusicProperties.PlayList.Locked();
    for (const auto& song : show.MusicProperties.PlayList) {
        // Frees the fade along with the record, before the sound it points to.
        song->RuntimeData.reset();
        song->FreeSoundObject();
    }
}

void BackgroundMusic::Rewind(TSlideShowPlayer& player)
{
    TMusicPlayList& songs = player.Show()->MusicProperties.PlayList;
    const auto lock = songs.Locked();
    if (TSoundSystem* system = player.GetSoundSystem())
        system->Music.Stop();
    songs.ResetPlayList();
}

}  // namespace Lumora
