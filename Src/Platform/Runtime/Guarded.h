#pragma once

#include <memory>

namespace Lumora {

/// Base of objects that a TGuardedPtr can point to.
class TGuardable {
public:
    TGuardable(const TGuardable&) = delete;
    TGuardable& operator=(const TGuardable&) = delete;

protected:
    TGuardable() = default;
    ~TGuardable() { ReleaseGuards(); }

    /// Empties the guarded pointers now; for destructors that call out while the object is half gone.
    void ReleaseGuards()
    {
        if (m_alive)
            *m_alive = false;
    }

private:
    template <typename T>
    friend class TGuardedPtr;

    mutable std::shared_ptr<bool> m_alive;  // made for the first guarded pointer
};

/// A pointer that owns nothing and becomes null when its target is destroyed. For use on the target's thread.
template <typename T>
class TGuardedPtr {
public:
    TGuardedPtr() = default;
    TGuardedPtr(std::nullptr_t) {}
    TGuardedPtr(T* target) : m_target(target)
    {
        if (const TGuardable* guardable = target) {
            if (!guardable->m_alive)
                guardable->m_alive = std::make_shared<bool>(true);
            m_alive = guardable->m_alive;
        }
    }

    T* get() const { return m_alive && *m_alive ? m_target : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace Lumora
