// Memory: where a long run's memory is, for the soak (scripts/soak), and the allocator's
// trim that keeps it from creeping. With
// GLAMFACE_MEMORY_EVERY=N in the environment the binary prints a "memory:" line on the
// terminal every N frames, so growth can be split between our heap, the allocator's free
// pool, blocks it maps on their own and what the driver maps beside them.
#pragma once
#include "engine/platform/RenderBackend.h"

#include <cstdint>
#include <string>

namespace glam {

struct MemorySample {
    int64_t residentKib = 0; // VmRSS
    int64_t heapInUse = 0;   // bytes malloc handed out and not yet freed
    int64_t heapFree = 0;    // bytes malloc holds from the system, free for reuse
    int64_t heapMapped = 0;  // bytes in blocks malloc mapped on their own (large ones)
};

MemorySample SampleMemory();
// "memory: frame F, resident ... MB, heap in use ... MB, ..." (no newline).
std::string MemoryLine(int64_t frame, const MemorySample& m, const eng::RenderStats& gpu);
// Blocks of 128 KiB and more (pictures, the driver's textures and buffers) get mappings
// of their own from now on, returned to the system when freed. glibc would otherwise
// raise that size to the largest block freed so far (up to 32 MiB), and freed pictures
// would stay behind as holes in the heap.
void KeepLargeBlocksApart();
// Gives the allocator's free pages back to the system (every arena's), so memory freed
// among long-lived blocks stops counting as resident; returns the resident KiB it gave back.
int64_t TrimAllocator();
// The frames between two lines, from GLAMFACE_MEMORY_EVERY; 0 when unset or not a number.
int64_t MemoryEveryFromEnvironment();

} // namespace glam
