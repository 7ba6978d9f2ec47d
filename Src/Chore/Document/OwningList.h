#pragma once

#include "Platform/Runtime/Exception.h"

#include <memory>
#include <vector>

namespace Lumora {

/// Base of the lists of events, actions and links: items that stay where they are in memory, behind checked indices.
template <typename T>
class TOwningList {
public:
    int Count() const { return int(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }

    T& GetItem(int index) const
    {
        CheckIndex(index, Count());
        return *m_items[index];
    }

    void SetItem(int index, std::unique_ptr<T> item)
    {
        CheckIndex(index, Count());
        m_items[index] = std::move(item);
    }

    T* First() const { return Empty() ? nullptr : m_items.front().get(); }
    T* Last() const { return Empty() ? nullptr : m_items.back().get(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    T& Add(std::unique_ptr<T> item) { return *m_items.emplace_back(std::move(item)); }

    /// Appends a new item of the class.
    template <typename Item>
    Item& AddNew()
    {
        return static_cast<Item&>(Add(std::make_unique<Item>()));
    }

    void Insert(int index, std::unique_ptr<T> item)
    {
        CheckIndex(index, Count() + 1);
        m_items.insert(m_items.begin() + index, std::move(item));
    }

    void Remove(const T* item)
    {
        std::erase_if(m_items, [item](const auto& own) { return own.get() == item; });
    }

    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

}  // namespace Lumora
