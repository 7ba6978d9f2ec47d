/*
 * Keeps a player's timed events in a locked list, runs them once per pass, and implements the
 * volume fades that are such events. The list may own an event or merely refer to it, and each
 * event points back to its list so that it can leave from either side. A fade notes the volumes at
 * its first step and interpolates from there at each later one, until Step reports the target and
 * the list drops the event. Revert breaks a fade off and puts the earlier volumes back.
 */
#include "Chore/Player/HighPriorityEvents.h"

#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Chore/Sound/SlideShowSoundSystem.h"

#include <algorithm>

namespace Lumora {

THighPriorityEvent::~THighPriorityEvent()
{
    Delete();
}

std::unique_ptr<THighPriorityEvent> THighPriorityEvent::Delete()
{
    // For an event that the list owns, dropping the result destroys the event.
    return m_list ? m_list->Take(*this) : nullptr;
}

void THighPriorityEventList::Add(THighPriorityEvent& event)
{
    const auto lock = Lock();
    if (event.m_list)
        return;
    m_entries.push_back({&event, nullptr});
    event.m_list = this;
}

void THighPriorityEventList::Add(std::unique_ptr<THighPriorityEvent> event)
{
    const auto lock = Lock();
    // Leaves a list that merely referred to the event; otherwise the Add below would return early
    // and back() would be some other entry. The event must not be null.
    event->Delete();
    Add(*event);
    event->m_freeWhenDone = true;
    m_entries.back().Owned = std::move(event);
}

std::unique_ptr<THighPriorityEvent> THighPriorityEventList::Take(THighPriorityEvent& event)
{
    const auto lock = Lock();
    const auto entry = std::ranges::find(m_entries, &event, &TEntry::Event);
    if (entry == m_entries.end())
        return nullptr;
    auto owned = std::move(entry->Owned);
    m_entries.erase(entry);
    // Cleared before the owner is handed back, so that the destructor's own Delete finds no list
    // and does not come here again.
    event.m_list = nullptr;
    event.m_freeWhenDone = false;
    return owned;
}

void THighPriorityEventList::Clear()
{
    const auto lock = Lock();
    while (!m_entries.empty())
        Take(*m_entries.back().Event);
}

int THighPriorityEventList::Count() const
{
    const auto lock = Lock();
    return int(m_entries.size());
}

Int64 THighPriorityEventList::TimeUntilDue() const
{
    const auto lock = Lock();
    Int64 soonest = MaxInt;
    // An overdue event counts as 0: times of -5 and 40 give 0, not -5.
    for (const TEntry& entry : m_entries)
        soonest = std::min(soonest, std::max<Int64>(0, entry.Event->TimeUntilDue()));
    return soonest;
}

void THighPriorityEventList::Execute()
{
    const auto lock = Lock();
    // Works on a copy, because events may change m_entries while they run. One added meanwhile
    // waits for the next pass.
    std::vector<TGuardedPtr<THighPriorityEvent>> events;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        events.emplace_back(entry->Event);

    for (const auto& event : events) {
        // An earlier event may have destroyed this one, which empties the guarded pointer, or
        // removed it, which changes m_list. The last check is there because an event may also
        // destroy itself in Execute.
        if (event && event->m_list == this && event->Execute() && event)
            Take(*event);
    }
}

void TVolumeFade::TFaded::SetVolumes(int volume, int musicVolume) const
{
    if (Sound)
        Sound->SetVolume(volume);
    if (Music)
        Music->SetMasterVolume(musicVolume);
    if (Sounds)
        Sounds->SetMasterVolume(volume);
}

TVolumeFade::TFaded TVolumeFade::Select(TSlideShowSound* sound, TSoundSystem* system) const
{
    const auto fades = [&](TSoundFadeMode channel) { return system && (Mode == channel || Mode == sfmBoth); };
    // Sound and Sounds are never both set, so one volume can serve for either.
    return {.Sound = Mode == sfmCurrentSound ? sound : nullptr,
            .Sounds = fades(sfmSound) ? &system->Sounds : nullptr,
            .Music = fades(sfmMusic) ? &system->Music : nullptr};
}

bool TVolumeFade::Step(const TFaded& faded, int time)
{
    if (StartTime == -1) {
        StartTime = time;
        if (faded.Sound)
            StartVolume = Byte(faded.Sound->GetVolume());
        if (faded.Sounds)
            StartVolume = Byte(faded.Sounds->MasterVolume());
        if (faded.Music)
            MusicStartVolume = Byte(faded.Music->MasterVolume());
    }
    // A clock that runs backwards holds the fade at its start instead of extrapolating.
    const Int64 elapsed = std::max<Int64>(0, Int64(time) - StartTime);
    m_targetReached = elapsed >= Duration;
    // From 200 to 100 over 2000 ms, 500 ms in: (200 * 1500 + 100 * 500) / 2000 = 175. A duration
    // of 0 or less has reached its target at the first step, so it never gets to the division.
    const auto from = [&](int start) {
        return m_targetReached ? TargetVolume
                               : Round(Quotient(start * (Duration - elapsed) + TargetVolume * elapsed, Duration));
    };
    faded.SetVolumes(from(StartVolume), from(MusicStartVolume));
    return m_targetReached;
}

TFadeBackgroundMusicHighPriorityEvent::TFadeBackgroundMusicHighPriorityEvent(TSlideShowPlayer& player, int duration,
                                                                             Byte targetVolume, TSlideShowSound* sound,
                                                                             TSoundFadeMode mode)
    : THighPriorityEvent(player), Sound(sound)
{
    Duration = duration;
    TargetVolume = targetVolume;
    Mode = mode;
}

bool TFadeBackgroundMusicHighPriorityEvent::Execute()
{
    // Has to come before Step, which sets StartTime and so ends this one-time branch.
    if (StartTime == -1) {
        m_beforeLowering = SoundSlideShowObject::MusicVolumeBeforeLowering();
        m_soundsLowered = Player.Show() && Player.Show()->MusicProperties.SoundFadesBoth;
    }
    return Step(Select(Sound, Player.GetSoundSystem()), Player.GetMusicTime());
}

void TFadeBackgroundMusicHighPriorityEvent::Revert()
{
    if (StartTime != -1) {
        // If a clip had lowered the music from 200 to 80 when the fade began, MusicStartVolume is
        // 80 but 200 is set. A fade that never took a step has nothing to restore.
        const Byte sounds = m_beforeLowering && m_soundsLowered ? *m_beforeLowering : StartVolume;
        Select(Sound, Player.GetSoundSystem()).SetVolumes(sounds, m_beforeLowering.value_or(MusicStartVolume));
    }
    // Must stay last: if the list owned the event, this destroys it.
    Delete();
}

}  // namespace Lumora
