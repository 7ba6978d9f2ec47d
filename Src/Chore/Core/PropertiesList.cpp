#include "Chore/Core/PropertiesList.h"

#include "Chore/Core/QBFStreamWinTypes.h"

#include <QCollator>

#include <algorithm>

namespace Lumora {

namespace {

constexpr int SettingsFileFormat = 0x507;
constexpr int SettingsFileFormatVersion = 0x100;
constexpr int GroupChunkId = 0x101;

}  // namespace

TProperties* TPropertiesList::AddProperties(const TClass* keyClass, const TClass* propertiesClass,
                                            const QString& category)
{
    return AddProperties(keyClass, propertiesClass->Create<TProperties>(), category);
}

TProperties* TPropertiesList::AddProperties(const TClass* keyClass, std::unique_ptr<TProperties> properties,
                                            const QString& category)
{
    TProperties* added = AddProperties(keyClass, *properties, category);
    m_items.back()->m_owned = std::move(properties);
    return added;
}

TProperties* TPropertiesList::AddProperties(const TClass* keyClass, TProperties& properties, const QString& category)
{
    TPropertiesListItem& item = *m_items.emplace_back(std::make_unique<TPropertiesListItem>());
    item.KeyClass = keyClass;
    item.Properties = &properties;
    item.Category = category;
    return item.Properties;
}

TPropertiesListItem* TPropertiesList::FindListItem(const TClass* propertiesClass) const
{
    const auto found = std::ranges::find_if(
        m_items, [&](const auto& item) { return item->Properties->ClassType() == propertiesClass; });
    return found != end() ? found->get() : nullptr;
}

TPropertiesListItem* TPropertiesList::FindListItem(const QString& name) const
{
    const auto found =
        std::ranges::find_if(m_items, [&](const auto& item) { return item->Properties->ClassType()->HasName(name); });
    return found != end() ? found->get() : nullptr;
}

TProperties* TPropertiesList::GetProperties(const TClass* propertiesClass) const
{
    const TPropertiesListItem* item = FindListItem(propertiesClass);
    return item ? item->Properties : nullptr;
}

TProperties* TPropertiesList::GetProperties(const QString& name) const
{
    const TPropertiesListItem* item = FindListItem(name);
    return item ? item->Properties : nullptr;
}

TPropertiesListItem& TPropertiesList::GetListItem(int index) const
{
    CheckIndex(index, GetCount());
    return *m_items[index];
}

void TPropertiesList::SetCategory(const TClass* propertiesClass, const QString& category)
{
    if (TPropertiesListItem* item = FindListItem(propertiesClass))
        item->Category = category;
}

void TPropertiesList::SetCategory(const QString& name, const QString& category)
{
    if (TPropertiesListItem* item = FindListItem(name))
        item->Category = category;
}

void TPropertiesList::Sort()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(m_items, collator, &TPropertiesListItem::Category);
}

void TPropertiesList::DefaultValues()
{
    for (const auto& item : m_items)
        item->Properties->DefaultValues();
}

void TPropertiesList::Assign(const TPropertiesList& source, bool clear, bool freeGroups)
{
    if (&source == this)
        return;
    if (clear && freeGroups)
        m_items.clear();
    for (const auto& item : source) {
        Succeeds([&] {
            const TClass* propertiesClass = item->Properties->ClassType();
            TProperties* target = GetProperties(propertiesClass);
            if (!target)
                target = AddProperties(item->KeyClass, propertiesClass, item->Category);
            target->Assign(*item->Properties);
        });
    }
}

bool TPropertiesList::ForEachGroup(const std::function<bool(TProperties&)>& work) const
{
    bool all = true;
    for (const auto& item : m_items)
        all &= Succeeds([&] { return work(*item->Properties); });
    return all;
}

bool TPropertiesList::SaveToRegistry(const QString& key, int format, int version, Cardinal rootKey) const
{
    TRegistry registry(rootKey);
    return registry.OpenKey(key, true) && ForEachGroup([&](const TProperties& group) {
               return group.SaveToRegistry(registry, group.ClassName(), format, version);
           });
}

bool TPropertiesList::LoadFromRegistry(const QString& key, int format, int version, Cardinal rootKey)
{
    TRegistry registry(rootKey);
    if (!registry.OpenKeyReadOnly(key))
        return false;
    bool all = true;
    for (const QString& name : registry.GetValueNames()) {
        if (TProperties* group = GetProperties(name))
            all &= Succeeds([&] { return group->LoadFromRegistry(registry, name, format, version); });
    }
    return all;
}

bool TPropertiesList::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return ForEachGroup([&](const TProperties& group) {
        return stream.WriteChunk(GroupChunkId, [&] {
            stream.WriteString(group.ClassName());
            return stream.WriteSubChunk([&] { return group.SaveToQBFStream(stream); });
        });
    });
}

bool TPropertiesList::LoadFromStream(TQBFStreamWinTypes& stream)
{
    bool all = true;
    stream.ReadChunks([&](const TQBFChunkHeader& chunk) {
        if (chunk.Id != GroupChunkId)
            return;
        all &= Succeeds([&] {
            TProperties* group = GetProperties(stream.ReadString());
            return !group || stream.ReadSubChunk([&] { return group->LoadFromQBFStream(stream); });
        });
    });
    return all;
}

bool TPropertiesList::SaveToFile(const QString& fileName) const
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamCreate);
        file.SetFormat(SettingsFileFormat);
        file.SetFileFormatVersion(SettingsFileFormatVersion);
        if (!SaveToStream(file))
            return false;
        file.Close();
        return true;
    });
}

bool TPropertiesList::LoadFromFile(const QString& fileName, int format, int version)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamOpenRead);
        if (format != 0)
            file.SetFormat(format);
        if (version != 0)
            file.SetFileFormatVersion(version);
        return LoadFromStream(file);
    });
}

}  // namespace Lumora
