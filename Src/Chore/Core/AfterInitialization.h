#pragma once

#include <functional>
#include <vector>

namespace Lumora {

using TMethodPointer = std::function<void()>;

/// Work that modules put off until the host has started the library and chosen its language.
class TAfterInitialization {
public:
    void AddProcedure(void (*procedure)()) { AddMethod(procedure); }
    void AddMethod(TMethodPointer method) { m_items.push_back(std::move(method)); }

    /// Calls the items in the order in which they were added.
    void RunList(bool freeAfterwards);
    void FreeList() { m_items.clear(); }

private:
    std::vector<TMethodPointer> m_items;
};

}  // namespace Lumora

namespace Lumora::AfterInitialization {

/// The one list, made on the first call.
TAfterInitialization& GetAfterInitialization();
void FreeAfterInitialization();

}  // namespace Lumora::AfterInitialization
