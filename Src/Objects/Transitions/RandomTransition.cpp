/*
 * Hands the work to a clone of another registered transition. Init draws and starts the clone, and
 * the later calls go to it, or to the base class when there was nothing to draw. The clone
 * outlives DeInit and is replaced at the next Init.
 */
#include "Objects/Transitions/RandomTransition.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Objects/Transitions/TransitionPluginList.h"

namespace Lumora {

using SlideShowGlobals::SlideShowPlugins;

QString TRandomTransitionPlugin::Caption() const
{
    return TResourceString("Zufällige Überblendung");
}

QStringList TRandomTransitionPlugin::UsedFilenames() const
{
    QStringList names;
    for (const auto& transition : TTransitionPluginList(*SlideShowPlugins)) {
        // Asking its own class as well would build such a list again, without end.
        if (!Is<TRandomTransitionPlugin>(transition.get()))
            names += transition->UsedFilenames();
    }
    return names;
}

TRect TRandomTransitionPlugin::GetDestRect() const
{
    return m_choice ? m_choice->GetDestRect() : Inherited::GetDestRect();
}

void TRandomTransitionPlugin::SetDestRect(const TRect& value)
{
    // With a choice, this object's own DestRect is not set by Init, so both accessors have to use
    // the clone's.
    m_choice ? m_choice->SetDestRect(value) : Inherited::SetDestRect(value);
}

bool TRandomTransitionPlugin::Init(const TRect& destRect, TBitmap32& bitmap)
{
    const TTransitionPluginList candidates(*SlideShowPlugins);
    const TTransitionPlugin* picked = candidates.RandomTransition(Class(), &ExcludedTransitions);
    // The picked instance belongs to the local list and dies with it, so a clone is kept.
    m_choice = picked ? picked->Clone() : nullptr;
    if (!m_choice)
        return Inherited::Init(destRect, bitmap);
    m_choice->Duration = Duration;
    // Must come before Init, which turns the settings into those of the run.
    m_choice->RandomProperties();
    return m_choice->Init(destRect, bitmap);
}

void TRandomTransitionPlugin::DeInit()
{
    Inherited::DeInit();
    if (m_choice)
        m_choice->DeInit();
}

TRect TRandomTransitionPlugin::InitDrawTransition(int time, TBitmap32& frame)
{
    return m_choice ? m_choice->InitDrawTransition(time, frame) : Inherited::InitDrawTransition(time, frame);
}

bool TRandomTransitionPlugin::DrawTransition(int time, TBitmap32& frame)
{
    return m_choice ? m_choice->DrawTransition(time, frame) : Inherited::DrawTransition(time, frame);
}

bool TRandomTransitionPlugin::Ready(int time) const
{
    return m_choice ? m_choice->Ready(time) : Inherited::Ready(time);
}

}  // namespace Lumora
