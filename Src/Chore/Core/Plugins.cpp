#include "Chore/Core/Plugins.h"

#include <algorithm>

namespace Lumora {

void TPlugin::Assign(const TPlugin&) {}

TPlugin* TPluginListItem::GetPlugin()
{
    if (!m_plugin)
        m_plugin = m_class->Create<TPlugin>();
    return m_plugin.get();
}

TPluginListItem& TPluginList::GetListItem(int index) const
{
    CheckIndex(index, GetItemCount());
    return *m_items[index];
}

void TPluginList::Sort()
{
    Sort([](TPluginListItem& a, TPluginListItem& b) {
        return a.GetPlugin()->Caption().localeAwareCompare(b.GetPlugin()->Caption()) < 0;
    });
}

void TPluginList::Sort(const std::function<bool(TPluginListItem&, TPluginListItem&)>& less)
{
    // On a copy, since a plug-in that is made for the comparison may look at the registry.
    auto sorted = m_items;
    std::ranges::stable_sort(sorted, [&](const auto& a, const auto& b) { return less(*a, *b); });
    m_items = std::move(sorted);
}

TPluginListItem& TPlugins::Add(const TClass* pluginClass)
{
    Assert(pluginClass->InheritsFrom(TPlugin::Class()) && pluginClass->CanCreate(), "The class is no plug-in");
    const auto known = std::ranges::find(m_items, pluginClass, &TPluginListItem::m_class);
    return known != m_items.end() ? **known : *m_items.emplace_back(std::make_shared<TPluginListItem>(pluginClass));
}

void TPlugins::RegisterPlugin(const TClass* pluginClass)
{
    if (AcceptPlugin(pluginClass))
        Add(pluginClass);
}

void TPlugins::RegisterPluginAndClass(const TClass* pluginClass)
{
    if (!AcceptPlugin(pluginClass))
        return;
    Add(pluginClass).m_findByName = true;
    RegisterClass(pluginClass);
}

void TPlugins::UnregisterPlugin(const TClass* pluginClass)
{
    const auto found = std::ranges::find(m_items, pluginClass, &TPluginListItem::m_class);
    if (found == m_items.end())
        return;
    const std::shared_ptr<TPluginListItem> item = std::move(*found);  // it dies when the list is in order again
    m_items.erase(found);
    if (item->m_findByName)
        UnregisterClass(pluginClass);
}

void TPlugins::RegisterPluginsAndClasses(std::span<const TClass* const> classes)
{
    for (const TClass* pluginClass : classes)
        RegisterPluginAndClass(pluginClass);
}

void TPlugins::UnregisterPlugins(std::span<const TClass* const> classes)
{
    for (const TClass* pluginClass : classes)
        UnregisterPlugin(pluginClass);
}

const TClass* TPlugins::FindClass(QStringView name, const TClass* base) const
{
    const TPluginListItem* item = FindPluginByName(name);
    return item && item->m_findByName && item->m_class->InheritsFrom(base) ? item->m_class : nullptr;
}

TPluginListItem* TPlugins::FindPluginByName(QStringView name) const
{
    const auto found = std::ranges::find_if(m_items, [&](const auto& item) { return item->m_class->HasName(name); });
    return found != m_items.end() ? found->get() : nullptr;
}

TPlugins TPlugins::GetPlugins(const TClass* base) const
{
    TPlugins selection;
    std::ranges::copy_if(m_items, std::back_inserter(selection.m_items),
                         [&](const auto& item) { return item->m_class->InheritsFrom(base); });
    return selection;
}

}  // namespace Lumora
