#pragma once

#include "Chore/Core/Properties.h"
#include "Platform/Runtime/SharedObject.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Lumora {

/// A plug-in package and the registry that it is loaded into.
class TPluginPackageListItem {
public:
    const QString FileName;
    /// Whether the package is unloaded with this entry.
    bool AutoUnload;

    TPluginPackageListItem(TPlugins& plugins, QString fileName, bool autoUnload);
    ~TPluginPackageListItem();

    const TSharedObject& Handle() const { return m_handle; }
    bool Loaded() const { return m_handle.Loaded(); }
    /// Whether the last attempt to load it failed.
    bool Failed() const { return m_failed; }

    /// Returns Loaded().
    bool LoadPluginPackage(bool reload);
    void UnloadPluginPackage();

private:
    TPlugins& m_plugins;
    TSharedObject m_handle;
    bool m_failed = false;
};

using TPluginPackageList = std::vector<std::unique_ptr<TPluginPackageListItem>>;

/// Loads the packages that the user has not switched off, and unloads them when it is destroyed.
class TExternalPluginManager {
public:
    /// One entry per package that is switched off: its file name, age and size, separated by tabs.
    QStringList ExcludeList;
    /// Whether a package counts as switched off only while its file has the recorded age and size.
    bool CheckChanges = true;

    explicit TExternalPluginManager(TPlugins& plugins) : m_plugins(plugins) {}
    ~TExternalPluginManager();

    const TPluginPackageList& Packages() const { return m_packages; }

    /// The index of the file's entry, ignoring case; -1 when there is none.
    int PackageExcluded(const QString& fileName) const;
    bool PackageIncluded(const QString& fileName) const;
    static QString CreateExcludeListItem(const QString& fileName);
    void ExcludePackage(const QString& fileName);
    /// Drops the entries of files that are gone or have changed.
    void CheckExcludeList();

    /// Loads a package that registers nothing, and does not list it.
    bool AddPackage(const QString& fileName);
    /// False when the package is switched off or fails to load.
    bool AddPluginPackage(const QString& fileName, bool load);

    bool HasErrors() const;
    /// File names, separated by CR LF.
    QString FailedPackages() const;

private:
    TPlugins& m_plugins;
    TPluginPackageList m_packages;
};

/// The stored form of the manager's exclude list.
class TExternalPluginProperties : public TProperties {
    LUMORA_CLASS(TExternalPluginProperties, TProperties)
public:
    QStringList ExcludeList;

    /// Takes over the manager's list, after having it checked.
    void UpdateFromPluginManager(TExternalPluginManager& manager);

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
    QString PropertyEditorClassName() const override { return "TExternalPluginPropertiesEditorFrame"; }
};

}  // namespace Lumora
