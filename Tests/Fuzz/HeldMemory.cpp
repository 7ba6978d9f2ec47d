#include "Tests/Fuzz/HeldMemory.h"

#include <atomic>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The sanitizers' allocator tells of every allocation and release; a build without one has neither function.
extern "C" {
[[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                            void (*onFree)(const volatile void*));
[[gnu::weak]] std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace Lumora::Testing {

namespace {

/// The files in which the process's memory is told and its peak reset, opened once and read without an allocation:
/// they are read around every input of a fuzzer.
struct TMemoryFiles {
    int Pages = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    int Status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    int ClearRefs = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
};

const TMemoryFiles& MemoryFiles()
{
    static const TMemoryFiles files;
    return files;
}

/// The file's text, cut to the buffer.
template <std::size_t Size>
const char* Read(int file, char (&text)[Size])
{
    const ssize_t size = file < 0 ? 0 : ::pread(file, text, Size - 1, 0);
    text[std::max<ssize_t>(size, 0)] = 0;
    return text;
}

Int64 ResidentNow()
{
    char text[256];
    char* end = nullptr;
    std::strtoll(Read(MemoryFiles().Pages, text), &end, 10);  // the size of the address space comes first
    return std::strtoll(end, nullptr, 10) * ::sysconf(_SC_PAGESIZE);
}

Int64 ResidentPeak()
{
    char text[8192];
    const char* field = std::strstr(Read(MemoryFiles().Status, text), "\nVmHWM:");
    return field ? Int64(std::strtoll(field + std::strlen("\nVmHWM:"), nullptr, 10)) << 10 : 0;
}

/// Sets the process's peak of resident memory to what it holds now.
bool ResetResidentPeak()
{
    return MemoryFiles().ClearRefs >= 0 && ::pwrite(MemoryFiles().ClearRefs, "5", 1, 0) == 1;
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
    const bool reset = ResetResidentPeak();
    m_resident = ResidentNow();
    m_residentPeak = reset ? m_resident : ResidentPeak();
    m_allocated = Allocated.load();
    AllocatedPeak.store(m_allocated);
}

THeld THeldMemory::Peak() const
{
    // Where the peak could not be reset, it tells only of work that held more than the process ever had.
    const Int64 residentPeak = ResidentPeak();
    return {.Resident = residentPeak > m_residentPeak ? residentPeak - m_resident : 0,
            .Allocated = Counting ? AllocatedPeak.load() - m_allocated : 0};
}

bool THeldMemory::CountsAllocations()
{
    StartCounting();
    return Counting;
}

}  // namespace Lumora::Testing
