// Counts heap allocations. The malloc family defined here takes the place of
// the C library's for the whole process (the executable's definitions win
// over every shared library's references), counts each call that can hand out
// new memory, and forwards to the C library's own allocator. operator new
// reaches these through malloc.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "alloc_count.h"

extern "C" {
void* __libc_malloc(std::size_t size);                     // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t count, std::size_t size);  // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* block, std::size_t size);       // NOLINT(bugprone-reserved-identifier)
// NOLINTNEXTLINE(bugprone-reserved-identifier)
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<std::uint64_t> processCount{0};
thread_local std::uint64_t threadCount = 0;

void noteAllocation()
{
    processCount.fetch_add(1, std::memory_order_relaxed);
    ++threadCount;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    noteAllocation();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

}  // extern "C"

namespace benchSupport {

std::uint64_t threadAllocations()
{
    return threadCount;
}
std::uint64_t processAllocations()
{
    return processCount.load(std::memory_order_relaxed);
}

}  // namespace benchSupport
