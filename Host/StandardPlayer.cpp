#include "Host/StandardPlayer.h"

#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/Timeline.h"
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

constexpr auto LongestRest = 50ms;
/// Short enough for a fade to sound smooth.
constexpr auto ShortRest = 15ms;
/// A sound clip that was jumped into can overstate how long it needs no pass.
constexpr int LongestFrameInterval = 1000;
constexpr double LowestRefreshRate = 24;
/// Each may hold a whole frame, and the look-ahead of a rapid show spans a hundred of them.
constexpr int PreparedAheadLimit = 16;

constexpr TResourceString _sAskRepeat{"Soll die Lumora noch einmal abgespielt werden?"};
constexpr TResourceString _sCannotPlayFile{"Datei kann nicht abgespielt werden: %s"};
constexpr TResourceString _sNoPlayer{"Der Player dieser Lumora kann nicht geladen werden."};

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
    m_routineFrameTime = Int64(time) + LongestFrameInterval;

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

Int64 TStandardSlideShowPlayer::NextStartTime() const
{
    int time = MaxInt;
    for (TSlideShowObject* object : InitializingList()) {
        if (const IPlayable* playable = Timeline::AsPlayable(object); playable && playable->Initialized())
            time = std::min(time, playable->GetStartTime());
    }
    return time;
}

void TStandardSlideShowPlayer::Rest()
{
    // One event is the music's own; any further one is a fade.
    const bool attentive = HighPriorityEvents.Count() > 1 || (ActiveList().Empty() && !Paused());
    TSteadyClock::duration rest = attentive ? ShortRest : LongestRest;
    if (!Paused() || Stepping()) {
        const Int64 due = std::min({NextFrameTime(), NextStartTime(), Int64(Stepping() ? StepTime() : MaxInt)});
        const TSteadyClock::duration untilDue = std::chrono::milliseconds(due - GetRealTimeSlideShowTime());
        rest = std::min(rest, std::max(untilDue, m_nextRefresh - TSteadyClock::now()));
    }
    if (rest <= 0ms)
        return;
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.start(std::chrono::ceil<std::chrono::milliseconds>(rest));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TStandardSlideShowPlayer::DoInitializingSlideShowObjects(TSlideShowObjectList& list, int budget)
{
    // One object after the other, so that only one photo at a time is in memory at its full size.
    std::vector<TSlideShowObject*> waiting;
    std::ranges::copy_if(list, std::back_inserter(waiting), [](TSlideShowObject* object) {
        return Is<IPlayable>(object) && !Timeline::AsPlayable(object)->Initialized();
    });
    std::ranges::stable_sort(waiting, {}, [](const TSlideShowObject* object) { return Timeline::StartOf(*object); });

    auto prepared = list.Count() - std::ssize(waiting);
    for (TSlideShowObject* object : waiting) {
        const Int64 lead = Int64(Timeline::StartOf(*object)) - GetSlideShowTime();
        if (prepared++ >= PreparedAheadLimit && lead > 0)
            break;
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
}

}  // namespace Lumora
