#include "Host/StandardPlayer.h"

#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/TimeToValue.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/Timeline.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Host/Console.h"
#include "Host/Host.h"
#include "Platform/Runtime/Files.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace Lumora {

using namespace std::chrono_literals;

namespace {

/// While objects wait to be prepared.
constexpr auto LongestRest = 50ms;
/// Short enough for a fade to sound smooth.
constexpr auto ShortRest = 15ms;
/// A sound clip that was jumped into can overstate how long it needs no pass, so while one plays a frame comes at
/// least this often; nothing else is drawn unasked.
constexpr int LongestFrameInterval = 1000;
constexpr double LowestRefreshRate = 24;
/// Each may hold a whole frame, and the look-ahead of a rapid show spans a hundred of them.
constexpr int PreparedAheadLimit = 16;

constexpr TResourceString _sAskRepeat{"Soll die Lumora noch einmal abgespielt werden?"};
constexpr TResourceString _sCannotPlayFile{"Datei kann nicht abgespielt werden: %s"};
constexpr TResourceString _sNoPlayer{"Der Player dieser Lumora kann nicht geladen werden."};
constexpr TResourceString _sNothingToPlay{"Die Lumora enthält nichts, was abgespielt werden kann: %s"};

/// When the object has to be played next, apart from what it asks for itself.
Int64 NextTurnOf(TSlideShowObject& object)
{
    const IPlayable* playable = Timeline::AsPlayable(&object);
    if (playable->Status() != psRunning)
        return MinInt;
    Int64 time = Timeline::EndOf(object) + 1;
    if (const TSlideShowObjectEventList* events = playable->UsedEvents()) {
        for (const auto& event : *events) {
            if (const auto* timer = dynamic_cast<TSlideShowObjectEventTimer*>(event.get()); timer && !timer->Fired)
                time = std::min(time, Int64(playable->GetStartTime()) + timer->Delay);
        }
    }
    return time;
}

bool MayMakeSound(const TSlideShow& show)
{
    TSlideShowObjectRefList objects;
    objects.AddObjectsFlat(show.Objects);
    const auto hasSound = [](const TSlideShowObject* object) {
        const auto* sound = dynamic_cast<const ISound*>(object);
        return sound && sound->HasSound();
    };
    return (show.MusicProperties.PlayMusic && show.MusicProperties.PlayList.Count() > 0)
           || std::ranges::any_of(objects, hasSound) || !SlideShowGlobals::PluginManager->Packages().empty();
}

}  // namespace

QString TStandardSlideShowPlayer::Caption() const
{
    return _sStandardSlideShowPlayerCaption;
}

const TClass* TStandardSlideShowPlayer::PlayerWindowClass() const
{
    return TPlayerWindowForm::Class();
}

const TClass* TStandardSlideShowPlayer::PlayerPropertiesClass() const
{
    return TStandardSlideShowPlayerProperties::Class();
}

bool TStandardSlideShowPlayer::PlayerWindowProc(TWindowMessage& message)
{
    if (message.Msg == WM_KEYDOWN && !Exiting()) {
        const auto allowed = static_cast<TStandardSlideShowPlayerProperties&>(PlayerProperties()).AllowControls;
        // A pause that the show makes itself can be ended in any case.
        if (message.WParam == VK_SPACE && (allowed.Contains(acPause) || Paused()))
            SetPaused(!Paused());
        else if (message.WParam == VK_RIGHT && allowed.Contains(acPrevNext))
            JumpNext(false);
        else if (message.WParam == VK_LEFT && allowed.Contains(acPrevNext))
            JumpPrevious();
    }
    return Inherited::PlayerWindowProc(message);
}

TAskSlideShowEndResult TStandardSlideShowPlayer::AskSlideShowEnd(TAskSlideShowEndResults)
{
    PlayerPause(true);
    return MessageDlg(_sAskRepeat, mtConfirmation, mbYesNo) == mrYes ? asserRepeat : asserQuit;
}

void TStandardSlideShowPlayer::RepeatSlideShow()
{
    if (!m_playedSinceStart) {
        m_foundNothingToPlay = true;
        PlayerExit();
        return;
    }
    m_playedSinceStart = false;
    Inherited::RepeatSlideShow();
}

void TStandardSlideShowPlayer::MessageLoop(TObject* sender)
{
    Inherited::MessageLoop(sender);
    if (!Exiting())
        Rest();
}

int TStandardSlideShowPlayer::DoActiveSlideShowObjects(TSlideShowObjectList& list)
{
    // What has become due during the rest belongs in this frame already.
    UpdateSlideShowObjectLists(false);
    const int now = GetSlideShowTime();
    // The music's own fade at the end is no part of the show: a show of music alone has nothing to play.
    m_playedSinceStart = m_playedSinceStart || std::ranges::any_of(list, [&](const TSlideShowObject* object) {
                             return object != MusicFadeOutObject();
                         });
    const bool frameIsDue =
        std::min(NextFrameTime(), m_routineFrameTime) <= now && TSteadyClock::now() >= m_nextRefresh;
    if (list.Empty())
        Inherited::DoActiveSlideShowObjects(list);
    else if (frameIsDue || (Stepping() && now >= StepTime()))
        NoteFrame(now, Inherited::DoActiveSlideShowObjects(list));
    else
        DoHighPriorityEvents();
    return Saturate(std::max<Int64>(0, std::min(NextFrameTime(), NextStartTime()) - GetSlideShowTime()));
}

void TStandardSlideShowPlayer::NoteFrame(int time, int wait)
{
    m_requestedFrameTime = Int64(time) + wait;
    const bool playsClip =
        std::ranges::any_of(ActiveList(), [](TSlideShowObject* object) { return Is<ISound>(object); });
    m_routineFrameTime = playsClip ? Int64(time) + LongestFrameInterval : MaxInt;

    const double rate = std::max(LowestRefreshRate, PlayerWindow()->screen()->refreshRate());
    const auto period = std::chrono::duration_cast<TSteadyClock::duration>(1s / rate);
    // Counted from when the frame was allowed, so that neither drawing nor a late timer slows the beat.
    m_nextRefresh = std::max(m_nextRefresh + period, TSteadyClock::now());
}

Int64 TStandardSlideShowPlayer::NextFrameTime() const
{
    if (ActiveList().Empty())
        return MaxInt;
    Int64 time = PlayerEvents.Empty() ? m_requestedFrameTime : MinInt;
    for (TSlideShowObject* object : ActiveList())
        time = std::min(time, NextTurnOf(*object));
    return time;
}

Int64 TStandardSlideShowPlayer::NextPreparationTime()
{
    // As DoInitializingSlideShowObjects chooses: the first few ahead at once, the others when they are due. A show
    // that stands still leaves no time for preparing ahead, so then only the due ones count.
    int prepared = 0;
    Int64 time = MaxInt;
    for (TSlideShowObject* object : InitializingList()) {
        if (const IPlayable* playable = Timeline::AsPlayable(object); playable && playable->Initialized())
            prepared += Timeline::PreparedAheadCount(*object);
        else if (playable)
            time = std::min<Int64>(time, Timeline::StartOf(*object));
    }
    const bool ahead = prepared < PreparedAheadLimit && (!Paused() || Stepping());
    return time < MaxInt && (ahead || time <= GetSlideShowTime()) ? MinInt : time;
}

Int64 TStandardSlideShowPlayer::NextLookAheadTime()
{
    Int64 time = MaxInt;
    for (const auto& cursor : Cursors()) {
        if (cursor.SlideShowObject)
            time = std::min(time, Int64(Timeline::StartOf(*cursor.SlideShowObject)));
    }
    return time == MaxInt ? time : time - std::max(0, PlayerProperties().LookAheadTime);
}

Int64 TStandardSlideShowPlayer::NextStartTime() const
{
    int time = MaxInt;
    for (TSlideShowObject* object : InitializingList()) {
        if (const IPlayable* playable = Timeline::AsPlayable(object); playable && playable->Initialized())
            time = std::min(time, playable->GetStartTime());
    }
    return time;
}

std::optional<std::chrono::milliseconds> TStandardSlideShowPlayer::RestLength()
{
    std::optional<TSteadyClock::duration> rest;
    const auto within = [&](TSteadyClock::duration most) { rest = std::min(rest.value_or(most), most); };
    if (HighPriorityEventsEnabled()) {
        // A fade or a volume curve moves the volume at every pass.
        const Int64 events = HasVolumeCurves() ? 0 : HighPriorityEvents.TimeUntilDue();
        if (events < MaxInt)
            within(events == 0 ? ShortRest : std::chrono::milliseconds(events));
    }
    Int64 preparation = NextPreparationTime();
    if (preparation == MinInt) {
        // Preparing goes on in the time that the frames leave, a piece at every pass.
        within(LongestRest);
        preparation = MaxInt;
    }
    if (!Paused() || Stepping()) {
        // The pass after the last object's finds the show over.
        if (ActiveList().Empty() && InitializingList().Empty() && Cursors().empty())
            within(ShortRest);
        const Int64 due = std::min({NextFrameTime(), NextStartTime(), preparation, NextLookAheadTime(),
                                    Int64(Stepping() ? StepTime() : MaxInt)});
        if (due < MaxInt) {
            const TSteadyClock::duration untilDue = std::chrono::milliseconds(due - GetRealTimeSlideShowTime());
            within(std::max(untilDue, m_nextRefresh - TSteadyClock::now()));
        }
    }
    if (!rest)
        return std::nullopt;
    return std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(*rest));
}

bool TStandardSlideShowPlayer::HasVolumeCurves()
{
    const TSoundSystem* system = GetSoundSystem();
    if (!system)
        return false;
    for (const TSlideShowSoundList* sounds : {&system->Sounds, &system->Music}) {
        for (int i = 0; i < sounds->Count(); ++i) {
            if (const auto* curve = sounds->GetItem(i).Volumes.get(); curve && curve->Count() > 0)
                return true;
        }
    }
    return false;
}

void TStandardSlideShowPlayer::Rest()
{
    const auto rest = RestLength();
    if (rest && *rest <= 0ms)
        return;
    // Without anything due, only the viewer or the window wakes the player.
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    if (rest)
        alarm.start(*rest);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TStandardSlideShowPlayer::DoInitializingSlideShowObjects(TSlideShowObjectList& list, int budget)
{
    // One object after the other, so that only one photo at a time is in memory at its full size.
    std::vector<TSlideShowObject*> waiting;
    int prepared = 0;
    for (TSlideShowObject* object : list) {
        if (Is<IPlayable>(object) && !Timeline::AsPlayable(object)->Initialized())
            waiting.push_back(object);
        else
            prepared += Timeline::PreparedAheadCount(*object);
    }
    std::ranges::stable_sort(waiting, {}, [](const TSlideShowObject* object) { return Timeline::StartOf(*object); });

    for (TSlideShowObject* object : waiting) {
        const Int64 lead = Int64(Timeline::StartOf(*object)) - GetSlideShowTime();
        if (prepared >= PreparedAheadLimit && lead > 0)
            break;
        prepared += Timeline::PreparedAheadCount(*object);
        // With nothing to draw before the object starts, no estimate is a reason to wait.
        TSlideShowObjectRefList one{object};
        Inherited::DoInitializingSlideShowObjects(one, lead <= budget ? UnlimitedBudget : budget);
        if (one.Empty()) {
            list.Remove(object);
            ReportFailure(*object);
        }
        if (lead > 0 && budget != UnlimitedBudget)
            break;
    }
}

int TStandardSlideShowPlayer::MostObjectsPreparedAhead() const
{
    return PreparedAheadLimit;
}

void TStandardSlideShowPlayer::ReportFailure(const TSlideShowObject& object)
{
    const auto* files = dynamic_cast<const IFilename*>(&object);
    const QString fileName = files ? files->GetFilename() : QString();
    // Those that are missing were named before the show.
    if (FileExists(fileName) && !m_reportedFiles.contains(fileName)) {
        m_reportedFiles.insert(fileName);
        Console::Report(Format(_sCannotPlayFile, fileName));
    }
}

void PlayShow(TSlideShow& show, TSlideShowObject* startObject, bool clone)
{
    const auto player = SlideShowPlayer::GetSlideShowPlayer(show);
    if (!player)
        throw Exception(_sNoPlayer);
    if (MayMakeSound(show))
        StartSound();
    if (const auto* settings = show.PropertiesList.GetProperties<TStandardSlideShowPlayerProperties>())
        player->SetPlayerProperties(*settings);
    startObject ? player->PlayAt(show, startObject, clone) : player->Play(show, clone);
    if (const auto* standard = dynamic_cast<const TStandardSlideShowPlayer*>(player.get());
        standard && standard->FoundNothingToPlay())
        throw Exception(Format(_sNothingToPlay, show.FileName()));
}

}  // namespace Lumora
