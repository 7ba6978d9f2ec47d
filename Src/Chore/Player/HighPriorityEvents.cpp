#include "Chore/Player/HighPriorityEvents.h"

#include "Chore/Player/SlideShowPlayer.h"
#include "Chore/Sound/SlideShowSoundSystem.h"

#include <algorithm>

namespace Lumora {

THighPriorityEvent::~THighPriorityEvent()
{
    Delete();
}

std::unique_ptr<THighPriorityEvent> THighPriorityEvent::Delete()
{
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

void THighPriorityEventList::Execute()
{
    const auto lock = Lock();
    std::vector<TGuardedPtr<THighPriorityEvent>> events;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        events.emplace_back(entry->Event);

    for (const auto& event : events) {
        if (event && event->m_list == this && event->Execute() && event)
            Take(*event);
    }
}

int FadedVolume(int from, int to, Int64 elapsed, int duration)
{
    if (elapsed >= duration || duration <= 0)
        return to;
    elapsed = std::max<Int64>(0, elapsed);
    return Round(Quotient(from * (duration - elapsed) + to * elapsed, duration));
}

TFadeBackgroundMusicHighPriorityEvent::TFadeBackgroundMusicHighPriorityEvent(TSlideShowPlayer& player, int duration,
                                                                             Byte targetVolume, TSlideShowSound* sound,
                                                                             TSoundFadeMode mode)
    : THighPriorityEvent(player), Duration(duration), TargetVolume(targetVolume), Sound(sound), Mode(mode)
{
}

bool TFadeBackgroundMusicHighPriorityEvent::Execute()
{
    if (StartTime == -1) {
        StartTime = Player.GetMusicTime();
        if (const TSlideShowSound* sound = FadedSound())
            StartVolume = Byte(sound->GetVolume());
        if (const TSlideShowSoundList* channel = FadedChannel(sfmSound))
            StartVolume = Byte(channel->MasterVolume());
        if (const TSlideShowSoundList* channel = FadedChannel(sfmMusic))
            MusicStartVolume = Byte(channel->MasterVolume());
    }
    const Int64 elapsed = std::max<Int64>(0, Int64(Player.GetMusicTime()) - StartTime);
    Apply(FadedVolume(StartVolume, TargetVolume, elapsed, Duration),
          FadedVolume(MusicStartVolume, TargetVolume, elapsed, Duration));
    return elapsed >= Duration;
}

void TFadeBackgroundMusicHighPriorityEvent::Revert()
{
    if (StartTime != -1)
        Apply(StartVolume, MusicStartVolume);
    Delete();
}

TSlideShowSound* TFadeBackgroundMusicHighPriorityEvent::FadedSound() const
{
    return Mode == sfmCurrentSound ? Sound.get() : nullptr;
}

TSlideShowSoundList* TFadeBackgroundMusicHighPriorityEvent::FadedChannel(TSoundFadeMode channel) const
{
    TSoundSystem* system = Player.GetSoundSystem();
    if (!system || (Mode != channel && Mode != sfmBoth))
        return nullptr;
    return channel == sfmMusic ? &system->Music : &system->Sounds;
}

void TFadeBackgroundMusicHighPriorityEvent::Apply(int volume, int musicVolume) const
{
    if (TSlideShowSound* sound = FadedSound())
        sound->SetVolume(volume);
    if (TSlideShowSoundList* channel = FadedChannel(sfmMusic))
        channel->SetMasterVolume(musicVolume);
    if (TSlideShowSoundList* channel = FadedChannel(sfmSound))
        channel->SetMasterVolume(volume);
}

}  // namespace Lumora
