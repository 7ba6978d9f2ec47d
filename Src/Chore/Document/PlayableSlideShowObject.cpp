/*
 * Keeps the timing, status and events of a playing object and prepares it in levels of steps.
 * BuildInitializationList fills the step list for one level; InitializeAll runs the steps and
 * moves from level to level until AllLevelsDone. The list is created on first use and dropped by
 * DeInit, so the methods must cope with its absence.
 */
#include "Chore/Document/PlayableSlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowObjectEvents.h"
#include "Chore/Document/SlideShowProperties.h"

namespace Lumora {

using TSteps = TSlideShowObjectInitializationList;

TPlayableSlideShowObject::TPlayableSlideShowObject() = default;

TPlayableSlideShowObject::~TPlayableSlideShowObject() = default;

int TPlayableSlideShowObject::GetDuration() const
{
    // Only -1 defers to the document: a stored 0 is a duration of its own and is returned as 0.
    if (m_duration != UseDefaultDuration)
        return m_duration;
    const TSlideShow* show = FindOwnerSlideShow();
    return show ? show->SlideShowProperties.DefaultDuration : 0;
}

int TPlayableSlideShowObject::Play(TCustomSlideShowPlayer&, bool)
{
    m_status = psRunning;
    return NeedsEveryPass;
}

void TPlayableSlideShowObject::FillInitializationList(TCustomSlideShowPlayer&, int)
{
    if (!m_steps)
        m_steps = std::make_unique<TSteps>();
    m_steps->Clear();
}

// With the list at level 1, a request for RemainingLevels takes the steps of level 2 and up, but
// not those of 1.
bool TPlayableSlideShowObject::WantsSteps(int requestedLevel, int stepLevel) const
{
    return requestedLevel == stepLevel
           || (requestedLevel == TSteps::RemainingLevels && m_steps && m_steps->Level() < stepLevel);
}

bool TPlayableSlideShowObject::Initialized() const
{
    return m_steps && m_steps->Level() == TSteps::AllLevelsDone;
}

// True means finished. With a maximum of 2, level 1 moves to 2 and gives false, and level 2 moves
// to AllLevelsDone and gives true. The new level's steps are not filled in here; the caller has to
// build them.
bool TPlayableSlideShowObject::NextInitializationLevel()
{
    if (!m_steps)
        return false;
    const bool done = m_steps->Level() == TSteps::AllLevelsDone || m_steps->Level() >= MaxInitializationLevel();
    m_steps->SetLevel(done ? TSteps::AllLevelsDone : m_steps->Level() + 1);
    return done;
}

void TPlayableSlideShowObject::BuildInitializationList(TCustomSlideShowPlayer& player, int level)
{
    if (!m_steps)
        m_steps = std::make_unique<TSteps>();
    if (MaxInitializationLevel() == TSteps::NoLevel) {
        m_steps->SetLevel(TSteps::AllLevelsDone);
        return;
    }
    // Set before filling, because WantsSteps reads the level from the list.
    m_steps->SetLevel(level);
    FillInitializationList(player, level);
}

void TPlayableSlideShowObject::InitializeAll(TCustomSlideShowPlayer& player)
{
    if (!m_steps)
        BuildInitializationList(player, 0);
    while (m_steps && m_steps->Level() != TSteps::AllLevelsDone) {
        if (m_steps->Empty()) {
            if (!NextInitializationLevel())
                BuildInitializationList(player, m_steps->Level());
            continue;
        }
        // A copy, since the step may release the list that holds it.
        const TSlideShowObjectInitialization step = *m_steps->First();
        const bool succeeded = Initialize(player, step.ID);
        if (m_steps)  // unless the step has released the object
            m_steps->Remove(step);
        // The failed step has already been removed, so another call goes on with the one after it.
        if (!succeeded)
            return;
    }
}

void TPlayableSlideShowObject::DeInit()
{
    m_steps.reset();
    m_status = psNone;
    if (!m_events)
        return;
    // The events outlive the preparation, so their timer marks are cleared for the next run.
    for (const auto& event : *m_events) {
        if (auto* timer = dynamic_cast<TSlideShowObjectEventTimer*>(event.get()))
            timer->Fired = false;
    }
}

TSlideShowObjectEventList& TPlayableSlideShowObject::CreateUsedEvents()
{
    // Destroys the previous list, so pointers obtained from UsedEvents become invalid.
    m_events = std::make_unique<TSlideShowObjectEventList>();
    return *m_events;
}

TSlideShowObjectEvent* TPlayableSlideShowObject::CheckEvent(const TClass* eventClass) const
{
    return m_events ? m_events->CheckEvent(eventClass) : nullptr;
}

TClassList TPlayableSlideShowObject::SupportedEvents() const
{
    return {TSlideShowObjectEventObjectStarted::Class(), TSlideShowObjectEventObjectFinished::Class()};
}

void TPlayableSlideShowObject::ExecuteEvent(TCustomSlideShowPlayer& player, TSlideShowObjectEvent& event)
{
    // List and count are read anew each round, as an action may change them while it executes.
    for (int i = 0; event.Actions() && i < event.Actions()->Count(); ++i)
        event.Actions()->GetItem(i).Execute(player, *this, event);
}

QString TPlayableSlideShowObject::GetPropertyFrameClassName() const
{
    return "TSimpleSlideShowObjectPropertyFrame";
}

bool TPlayableSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteInteger(m_duration);
               stream.WriteInteger(m_startTime);
               stream.WriteInteger(m_offsetTime);
               stream.WriteString(m_keywords);
               // A missing list is written as an empty one, which keeps the record's layout the
               // same.
               return m_events ? m_events->SaveToQBFStream(stream)
                               : TSlideShowObjectEventList().SaveToQBFStream(stream);
           });
}

bool TPlayableSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               m_duration = stream.ReadInteger();
               m_startTime = stream.ReadInteger();
               m_offsetTime = stream.ReadInteger();
               m_keywords = stream.ReadString();
               const bool read = CreateUsedEvents().LoadFromQBFStream(stream);
               // Turns the empty list back into none, matching how saving treats it.
               if (m_events->Empty())
                   m_events.reset();
               return read;
           });
}

void TPlayableSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    const auto* playable = dynamic_cast<const TPlayableSlideShowObject*>(&source);
    // A source of another kind has passed on its base part only.
    if (!playable)
        return;
    // The preparation steps are not copied, as they belong to the source's own run.
    m_startTime = playable->m_startTime;
    m_offsetTime = playable->m_offsetTime;
    m_duration = playable->m_duration;
    m_order = playable->m_order;
    m_status = playable->m_status;
    m_keywords = playable->m_keywords;
    if (playable->m_events)
        CreateUsedEvents().Assign(*playable->m_events);
}

}  // namespace Lumora
