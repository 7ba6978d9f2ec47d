#pragma once

#include "Objects/Transitions/TransitionPlugin.h"

namespace Lumora {

/// Transitions, as a rule one of each registered class.
class TTransitionPluginList {
public:
    TTransitionPluginList() = default;
    /// A new instance of every transition in the registry, in its order.
    explicit TTransitionPluginList(const TPlugins& plugins);

    int Count() const { return int(m_items.size()); }
    TTransitionPlugin& GetItem(int index) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Add(std::unique_ptr<TTransitionPlugin> transition) { m_items.push_back(std::move(transition)); }
    void Assign(const TTransitionPluginList& source);
    /// Removes all but the given one, which may be null.
    void FreeTransitions(const TTransitionPlugin* keep);

    /// The first of exactly that class; null when there is none.
    TTransitionPlugin* GetTransition(const TClass* type) const;
    /// One of those that allow it and whose class is not excluded; null when there is none.
    TTransitionPlugin* RandomTransition(const TClass* excludedClass, const TClassList* excludedClasses) const;

    /// The settings of all. Loading applies each record to the item of its class, and skips those without one.
    bool SaveToStream(TQBFStreamWinTypes& stream) const;
    bool LoadFromStream(TQBFStreamWinTypes& stream);

private:
    std::vector<std::unique_ptr<TTransitionPlugin>> m_items;
};

/// The order for TPluginList::Sort: the random transition first, then by caption.
bool SortTransitionPlugins(TPluginListItem& a, TPluginListItem& b);

}  // namespace Lumora
