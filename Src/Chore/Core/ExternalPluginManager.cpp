#include "Chore/Core/ExternalPluginManager.h"

#include "Chore/Core/ExternalPlugins.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QFileInfo>

#include <algorithm>

namespace Lumora {

namespace {

enum TExcludeField { NameField, AgeField, SizeField };

QString Field(const QString& entry, TExcludeField field)
{
    return entry.section(u'\t', field, field);
}

/// A field that is no number counts as unchanged.
bool Differs(const QString& recorded, const QString& current)
{
    bool isNumber = false;
    const Int64 value = recorded.toLongLong(&isNumber);
    return isNumber && value != current.toLongLong();
}

}  // namespace

TPluginPackageListItem::TPluginPackageListItem(TPlugins& plugins, QString fileName, bool autoUnload)
    : FileName(std::move(fileName)), AutoUnload(autoUnload), m_plugins(plugins)
{
}

TPluginPackageListItem::~TPluginPackageListItem()
{
    if (AutoUnload)
        UnloadPluginPackage();
}

bool TPluginPackageListItem::LoadPluginPackage(bool reload)
{
    if (reload)
        UnloadPluginPackage();
    if (!Loaded()) {
        // Stays marked when loading throws.
        m_failed = true;
        m_handle = ExternalPlugins::LoadPluginPackage(FileName, m_plugins);
        m_failed = !Loaded();
    }
    return Loaded();
}

void TPluginPackageListItem::UnloadPluginPackage()
{
    if (Loaded())
        ExternalPlugins::UnloadPluginPackage(std::exchange(m_handle, {}), m_plugins);
}

TExternalPluginManager::~TExternalPluginManager()
{
    // A package may build on those before it.
    while (!m_packages.empty())
        m_packages.pop_back();
}

int TExternalPluginManager::PackageExcluded(const QString& fileName) const
{
    const auto found = std::ranges::find_if(
        ExcludeList, [&](const QString& entry) { return SameText(Field(entry, NameField), fileName); });
    return found != ExcludeList.end() ? int(found - ExcludeList.begin()) : -1;
}

bool TExternalPluginManager::PackageIncluded(const QString& fileName) const
{
    const int index = PackageExcluded(fileName);
    if (index < 0)
        return true;
    const QString current = CreateExcludeListItem(fileName);
    const auto changed = [&](TExcludeField field) {
        return Differs(Field(ExcludeList[index], field), Field(current, field));
    };
    return CheckChanges && (changed(AgeField) || changed(SizeField));
}

QString TExternalPluginManager::CreateExcludeListItem(const QString& fileName)
{
    return Format("%s\t%d\t%d", fileName, FileAge(fileName), FileExists(fileName) ? QFileInfo(fileName).size() : -1);
}

void TExternalPluginManager::ExcludePackage(const QString& fileName)
{
    const QString entry = CreateExcludeListItem(fileName);
    if (const int index = PackageExcluded(fileName); index >= 0)
        ExcludeList[index] = entry;
    else
        ExcludeList << entry;
}

void TExternalPluginManager::CheckExcludeList()
{
    for (qsizetype i = ExcludeList.size() - 1; i >= 0; --i) {
        const QString fileName = FindIgnoringCase(Field(ExcludeList[i], NameField));
        if (!FileExists(fileName) || PackageIncluded(fileName))
            ExcludeList.removeAt(i);
    }
}

bool TExternalPluginManager::AddPackage(const QString& fileName)
{
    return PackageIncluded(fileName) && ExternalPlugins::LoadSimplePackage(fileName).Loaded();
}

bool TExternalPluginManager::AddPluginPackage(const QString& fileName, bool load)
{
    if (!PackageIncluded(fileName))
        return false;
    TPluginPackageListItem& package =
        *m_packages.emplace_back(std::make_unique<TPluginPackageListItem>(m_plugins, fileName, true));
    return !load || package.LoadPluginPackage(false);
}

bool TExternalPluginManager::HasErrors() const
{
    return std::ranges::any_of(m_packages, &TPluginPackageListItem::Failed);
}

QString TExternalPluginManager::FailedPackages() const
{
    QStringList names;
    for (const auto& package : m_packages) {
        if (package->Failed())
            names << package->FileName;
    }
    return names.join(CRLF);
}

void TExternalPluginProperties::UpdateFromPluginManager(TExternalPluginManager& manager)
{
    manager.CheckExcludeList();
    ExcludeList = manager.ExcludeList;
}

bool TExternalPluginProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { stream.WriteSubChunk([&] { stream.WriteString(JoinLines(ExcludeList)); }); });
}

bool TExternalPluginProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] { ExcludeList = SplitLines(stream.ReadSubChunk([&] { return stream.ReadString(); })); });
}

}  // namespace Lumora
