#include "Tests/Fuzz/HeldMemory.h"

#include <QFile>

#include <atomic>

// The sanitizers' allocator tells of every allocation and release; a build without one has neither function.
extern "C" {
[[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                            void (*onFree)(const volatile void*));
[[gnu::weak]] std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace Lumora::Testing {

namespace {

Int64 StatusBytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() << 10;
    }
    return 0;
}

/// Sets the process's peak of resident memory to what it holds now.
void ResetResidentPeak()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

/// What is allocated now, and the most that was since the last reset; both count from when the hooks were put in, so
/// only their differences mean anything.
std::atomic<Int64> Allocated{0};
std::atomic<Int64> AllocatedPeak{0};
bool Counting = false;

void OnMalloc(const volatile void*, std::size_t size)
{
    const Int64 now = Allocated.fetch_add(Int64(size), std::memory_order_relaxed) + Int64(size);
    Int64 peak = AllocatedPeak.load(std::memory_order_relaxed);
    while (now > peak && !AllocatedPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void* pointer)
{
    Allocated.fetch_sub(Int64(__sanitizer_get_allocated_size(pointer)), std::memory_order_relaxed);
}

void StartCounting()
{
    if (!Counting && __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size)
        Counting = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
}

}  // namespace

THeldMemory::THeldMemory()
{
    StartCounting();
    ResetResidentPeak();
    m_resident = StatusBytes("VmRSS:");
    m_residentPeak = StatusBytes("VmHWM:");
    m_allocated = Allocated.load();
    AllocatedPeak.store(m_allocated);
}

THeld THeldMemory::Peak() const
{
    // Where the peak could not be reset, it tells only of work that held more than the process ever had.
    const Int64 residentPeak = StatusBytes("VmHWM:");
    return {.Resident = residentPeak > m_residentPeak ? residentPeak - m_resident : 0,
            .Allocated = Counting ? AllocatedPeak.load() - m_allocated : 0};
}

bool THeldMemory::CountsAllocations()
{
    StartCounting();
    return Counting;
}

}  // namespace Lumora::Testing
