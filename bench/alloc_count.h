#ifndef AXISDRAG_BENCH_ALLOC_COUNT_H
#define AXISDRAG_BENCH_ALLOC_COUNT_H

#include <cstdint>

// Heap allocations counted by the malloc family that alloc_count.cpp replaces
// in this executable: those made on the calling thread, and those of the
// whole process. Kept apart from the other benchmark declarations, so that
// the replacement sees no C library declaration of the functions it defines.
namespace benchSupport {

std::uint64_t threadAllocations();
std::uint64_t processAllocations();

}  // namespace benchSupport

#endif
