/*
 * Owns one transition plug-in and runs it on a picture that belongs to the caller. Init prepares
 * the plug-in and keeps a pointer to the picture only on success; that pointer doubles as the
 * prepared flag that Running tests, so Play must only follow a Running that answered True.
 * Replacing, copying and loading go through SetTransition, which ends a prepared transition before
 * it lets go of it.
 */
#include "Objects/Base/EntryTransition.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Base/VisibleSlideShowObject.h"
#include "Objects/Transitions/RandomTransition.h"

namespace Lumora {

namespace {

constexpr const char* BenchmarkName = "iTransition";
constexpr int DefaultEstimate = 20;

}  // namespace

TEntryTransition::TEntryTransition() : m_transition(std::make_unique<TRandomTransitionPlugin>()) {}

void TEntryTransition::SetTransition(std::unique_ptr<TTransitionPlugin> transition)
{
    DeInit();
    m_transition = std::move(transition);
}

void TEntryTransition::Assign(const TEntryTransition& source)
{
    // The clone is made before SetTransition drops the old plug-in, so assigning an object to
    // itself still copies a live transition.
    SetTransition(source.m_transition ? source.m_transition->Clone() : nullptr);
}

bool TEntryTransition::Save(TQBFStreamWinTypes& stream) const
{
    return stream.WriteSubChunk([&] {
        stream.WriteInteger(m_transition ? 1 : 0);
        if (!m_transition)
            return true;
        stream.WriteString(m_transition->ClassName());
        return m_transition->SaveToStream(stream);
    });
}

bool TEntryTransition::Load(TQBFStreamWinTypes& stream)
{
    SetTransition(nullptr);
    return stream.ReadSubChunk([&] {
        if (stream.ReadInteger() != 0)
            m_transition = CreateByName<TTransitionPlugin>(stream.ReadString());
        // An unknown class name leaves no transition and still counts as success; only a plug-in
        // that fails on its own record gives False.
        return !m_transition || m_transition->LoadFromStream(stream);
    });
}

void TEntryTransition::AddStep(TSlideShowObjectInitializationList& steps, TCustomSlideShowPlayer& player)
{
    if (!TVisibleSlideShowObject::Settings(player).TransitionsOff)
        steps.Add({Level, player.Benchmark().GetDuration(BenchmarkName, {}, DefaultEstimate), Level});
}

bool TEntryTransition::MeasureStep(TCustomSlideShowPlayer& player, const std::function<bool()>& work)
{
    return player.Benchmark().Measure(BenchmarkName, {}, work);
}

bool TEntryTransition::Init(TCustomSlideShowPlayer& player, const TRect& destRect, TBitmap32& picture)
{
    if (!m_transition)
        return true;
    // The exclusions are copied before each Init, so a change in the player's settings counts from
    // the next preparation on.
    if (auto* random = dynamic_cast<TRandomTransitionPlugin*>(m_transition.get()))
        random->ExcludedTransitions = TVisibleSlideShowObject::Settings(player).ExcludedTransitions;
    m_picture = m_transition->Init(destRect, picture) ? &picture : nullptr;
    return m_picture != nullptr;
}

void TEntryTransition::DeInit()
{
    m_picture = nullptr;
    if (m_transition)
        m_transition->DeInit();
}

bool TEntryTransition::Play(TVisibleSlideShowObject& owner, TCustomSlideShowPlayer& player, int time)
{
    TBitmap32& frame = TVisibleSlideShowObject::Frame(player);
    m_picture->StretchFilter = TVisibleSlideShowObject::Settings(player).GetTransitionStretchFilter();
    // The touched area has to be known before anything is drawn, because the owner saves the
    // background there and DrawTransition then paints over it.
    const TRect touched = m_transition->InitDrawTransition(time, frame);
    owner.SaveBackground(touched, player);
    if (!m_transition->DrawTransition(time, frame))
        return false;
    owner.AddAffectedRect(touched);
    return true;
}

}  // namespace Lumora
