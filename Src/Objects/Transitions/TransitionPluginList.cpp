/*
 * Owns a set of transition instances, draws one at random and streams their settings. A saved list
 * is one chunk with a count, followed by a sub-chunk per item with its class name and settings.
 * Loading only updates items that are already there, so the list must be filled first.
 */
#include "Objects/Transitions/TransitionPluginList.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Objects/Transitions/RandomTransition.h"
#include "Platform/Runtime/Random.h"

#include <numeric>

namespace Lumora {

TTransitionPluginList::TTransitionPluginList(const TPlugins& plugins)
{
    for (const auto& item : plugins.GetPlugins(TTransitionPlugin::Class()))
        Add(item->PluginClass()->Create<TTransitionPlugin>());
}

TTransitionPlugin& TTransitionPluginList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return *m_items[index];
}

void TTransitionPluginList::Assign(const TTransitionPluginList& source)
{
    // Cloning into a separate list lets a list be assigned to itself, and leaves this one
    // unchanged if Clone throws.
    TTransitionPluginList copy;
    for (const auto& transition : source)
        copy.Add(transition->Clone());
    *this = std::move(copy);
}

void TTransitionPluginList::FreeTransitions(const TTransitionPlugin* keep)
{
    std::erase_if(m_items, [&](const auto& transition) { return transition.get() != keep; });
}

TTransitionPlugin* TTransitionPluginList::GetTransition(const TClass* type) const
{
    // Compares the run-time class itself, so an instance of a derived class is not a match.
    const auto found = std::ranges::find(m_items, type, &TTransitionPlugin::ClassType);
    return found != m_items.end() ? found->get() : nullptr;
}

TTransitionPlugin* TTransitionPluginList::RandomTransition(const TClass* excludedClass,
                                                           const TClassList* excludedClasses) const
{
    const auto acceptable = [&](const TTransitionPlugin& transition) {
        const TClass* type = transition.ClassType();
        return transition.AllowRandom && type != excludedClass
               && (!excludedClasses || std::ranges::count(*excludedClasses, type) == 0);
    };
    // Draws among the items not yet tried until one will do, so that each acceptable one is equally likely.
    std::vector<int> candidates(m_items.size());
    std::iota(candidates.begin(), candidates.end(), 0);
    while (!candidates.empty()) {
        // With items 0, 1 and 2, of which 1 is not acceptable, a draw of k = 1 strikes it out, and
        // the next draw is between 0 and 2.
        const int k = Random(int(candidates.size()));
        TTransitionPlugin& transition = *m_items[candidates[k]];
        if (acceptable(transition))
            return &transition;
        // Only the index is struck out; the item stays in the list. Each failed draw shortens the
        // candidates, so the loop ends.
        candidates.erase(candidates.begin() + k);
    }
    return nullptr;
}

bool TTransitionPluginList::SaveToStream(TQBFStreamWinTypes& stream) const
{
    bool complete = true;
    const auto writeItems = [&] {
        stream.WriteInteger(Count());
        for (const auto& transition : m_items) {
            stream.WriteSubChunk([&] {
                stream.WriteString(transition->ClassName());
                // Items after one that reports failure are still written; the failure only shows
                // in the result.
                complete &= transition->SaveToStream(stream);
            });
        }
    };
    return Succeeds([&] { stream.WriteSubChunk(writeItems); }) && complete;
}

bool TTransitionPluginList::LoadFromStream(TQBFStreamWinTypes& stream)
{
    bool complete = true;
    const auto readItem = [&] {
        const QString name = stream.ReadString();
        const auto found = std::ranges::find_if(m_items, [&](const auto& t) { return t->ClassType()->HasName(name); });
        // A record whose class has no item counts as success, and its settings stay unread in
        // their sub-chunk.
        return found == m_items.end() || (*found)->LoadFromStream(stream);
    };
    const auto readItems = [&] {
        // Succeeds wraps each record on its own, so a failed one does not end the loop over the
        // others.
        for (int count = stream.ReadCount(sizeof(int)); count > 0; --count)
            complete &= Succeeds([&] { return stream.ReadSubChunk(readItem); });
    };
    return Succeeds([&] { stream.ReadSubChunk(readItems); }) && complete;
}

bool SortTransitionPlugins(TPluginListItem& a, TPluginListItem& b)
{
    const bool aIsRandom = a.PluginClass() == TRandomTransitionPlugin::Class();
    const bool bIsRandom = b.PluginClass() == TRandomTransitionPlugin::Class();
    if (aIsRandom != bIsRandom)
        return aIsRandom;
    // Also reached when both are the random transition; equal captions then give false, as a sort
    // order requires.
    return a.GetPlugin()->Caption().toLower().localeAwareCompare(b.GetPlugin()->Caption().toLower()) < 0;
}

}  // namespace Lumora
