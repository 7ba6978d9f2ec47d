#pragma once

#include "Chore/Core/Properties.h"
#include "Platform/Runtime/Registry.h"

#include <memory>
#include <vector>

namespace Lumora {

/// A settings group in a list.
class TPropertiesListItem {
public:
    /// The class it was registered for; lookups go by the group's own class instead.
    const TClass* KeyClass = nullptr;
    TProperties* Properties = nullptr;
    QString Category;

    bool OwnsProperties() const { return m_owned != nullptr; }

private:
    friend class TPropertiesList;

    std::unique_ptr<TProperties> m_owned;
};

/// Settings groups with a category each, stored together. Names are the groups' class names, and ignore case.
class TPropertiesList {
public:
    /// @name Adding
    /// The list owns a group that it creates or is handed; one given by reference must outlive it.
    /// @{
    TProperties* AddProperties(const TClass* keyClass, const TClass* propertiesClass, const QString& category);
    TProperties* AddProperties(const TClass* keyClass, std::unique_ptr<TProperties> properties,
                               const QString& category);
    TProperties* AddProperties(const TClass* keyClass, TProperties& properties, const QString& category);
    /// @}

    /// @name Finding the first group of exactly that class; null when there is none
    /// @{
    TPropertiesListItem* FindListItem(const TClass* propertiesClass) const;
    TPropertiesListItem* FindListItem(const QString& name) const;
    TProperties* GetProperties(const TClass* propertiesClass) const;
    TProperties* GetProperties(const QString& name) const;
    template <typename T>
    T* GetProperties() const
    {
        return static_cast<T*>(GetProperties(T::Class()));
    }
    /// @}

    int GetCount() const { return int(m_items.size()); }
    TPropertiesListItem& GetListItem(int index) const;
    TProperties* GetPropertiesItem(int index) const { return GetListItem(index).Properties; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void SetCategory(const TClass* propertiesClass, const QString& category);
    void SetCategory(const QString& name, const QString& category);
    /// By category, as the user's language orders texts.
    void Sort();
    void DefaultValues();
    /// Copies the source's groups into those of the same class, and adds the missing ones. With both clear and
    /// freeGroups the present entries go first; without the second, pointers to the groups stay valid.
    void Assign(const TPropertiesList& source, bool clear, bool freeGroups);

    /// @name Storing
    /// A group that fails makes the result false, and the others are still dealt with. A group for which nothing is
    /// stored keeps its values, and what is stored for unknown groups is passed over.
    /// @{
    bool SaveToRegistry(const QString& key, int format, int version, Cardinal rootKey = HKEY_CURRENT_USER) const;
    bool LoadFromRegistry(const QString& key, int format, int version, Cardinal rootKey = HKEY_CURRENT_USER);
    bool SaveToStream(TQBFStreamWinTypes& stream) const;
    /// Throws on a damaged chunk header.
    bool LoadFromStream(TQBFStreamWinTypes& stream);
    /// A failure leaves the old file.
    bool SaveToFile(const QString& fileName) const;
    /// A format or version other than 0 is what the groups read with, in place of the file's own.
    bool LoadFromFile(const QString& fileName, int format, int version);
    /// @}

private:
    bool ForEachGroup(const std::function<bool(TProperties&)>& work) const;

    std::vector<std::unique_ptr<TPropertiesListItem>> m_items;
};

}  // namespace Lumora
