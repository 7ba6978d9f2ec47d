#pragma once

#include "Platform/Runtime/Class.h"

#include <memory>
#include <span>
#include <vector>

namespace Lumora {

/// Base of every extension class.
class TPlugin : public TObject {
    LUMORA_CLASS(TPlugin, TObject)
public:
    /// Takes over what this class knows of the source; the base knows nothing.
    virtual void Assign(const TPlugin& source);

    /// @name Class functions
    /// @{
    virtual QString Caption() const { return {}; }
    virtual QString Copyright() const { return {}; }
    virtual QString Description() const { return {}; }
    virtual QString Version() const { return {}; }
    /// @}
};

/// A plug-in whose descendants offer interfaces.
class TInterfacedPlugin : public TPlugin, public virtual IInterface {
    LUMORA_CLASS(TInterfacedPlugin, TPlugin)
public:
    template <typename Interface>
    bool SupportsInterface() const
    {
        return Is<Interface>(this);
    }
};

/// A registered class with its one shared instance.
class TPluginListItem {
public:
    explicit TPluginListItem(const TClass* pluginClass) : m_class(pluginClass) {}

    const TClass* PluginClass() const { return m_class; }
    /// Made on first use, and owned by the entry.
    TPlugin* GetPlugin();
    /// Null when the plug-in is no T.
    template <typename T>
    T* GetPluginAs()
    {
        return dynamic_cast<T*>(GetPlugin());
    }

private:
    friend class TPlugins;

    const TClass* m_class;
    bool m_findByName = false;
    std::unique_ptr<TPlugin> m_plugin;
};

/// Entries in the order of their registration. Lists made from a registry share its entries.
class TPluginList {
public:
    int GetItemCount() const { return int(m_items.size()); }
    TPluginListItem& GetListItem(int index) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// By caption.
    void Sort();
    void Sort(const std::function<bool(TPluginListItem&, TPluginListItem&)>& less);

protected:
    std::vector<std::shared_ptr<TPluginListItem>> m_items;
};

/// A registry of plug-in classes. Names are class names, and case is ignored.
class TPlugins : public TPluginList {
public:
    virtual ~TPlugins() = default;

    /// A registry for one kind of plug-in passes over the other classes.
    virtual bool AcceptPlugin(const TClass*) const { return true; }
    /// Registering a class again changes nothing.
    void RegisterPlugin(const TClass* pluginClass);
    /// The class is also found by FindClass and in the general class registry.
    void RegisterPluginAndClass(const TClass* pluginClass);
    void UnregisterPlugin(const TClass* pluginClass);

    /// @name The same for all of a module's classes
    /// @{
    void RegisterPluginsAndClasses(std::span<const TClass* const> classes);
    void UnregisterPlugins(std::span<const TClass* const> classes);
    /// @}

    /// Null unless there is such a class and it derives from base.
    const TClass* FindClass(QStringView name, const TClass* base) const;
    /// Null when there is no such entry.
    TPluginListItem* FindPluginByName(QStringView name) const;
    /// The entries whose class derives from base.
    TPlugins GetPlugins(const TClass* base) const;

private:
    TPluginListItem& Add(const TClass* pluginClass);
};

}  // namespace Lumora
