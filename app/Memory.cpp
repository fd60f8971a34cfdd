/*
 * Samples the process's memory from /proc and glibc's allocator, formats it as a line of text, and
 * steers how the allocator returns memory. TrimAllocator measures its effect by sampling before
 * and after. Where a source is unavailable, its figures stay 0.
 */
#include "app/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glam {

MemorySample SampleMemory() {
    MemorySample m;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmRSS:", 6) == 0) {
                // The number is in KiB; atoll skips the blanks before it and stops at the unit.
                m.residentKib = std::atoll(line + 6);
                break;
            }
        std::fclose(f);
    }
#if defined(__GLIBC__)
    const struct mallinfo2 mi = mallinfo2(); // every arena's, not only the main thread's
    // uordblks leaves out separately mapped blocks, so they are added here; heapMapped is
    // therefore a part of heapInUse, not an addition to it.
    m.heapInUse = int64_t(mi.uordblks + mi.hblkhd);
    m.heapFree = int64_t(mi.fordblks);
    m.heapMapped = int64_t(mi.hblkhd);
#endif
    return m; // elsewhere (a browser page) the heap figures stay 0
}

std::string MemoryLine(int64_t frame, const MemorySample& m, const eng::RenderStats& gpu) {
    constexpr double kMB = 1024.0 * 1024.0;
    char out[320];
    // Resident is in KiB and the heap figures in bytes, hence the different divisors: 5120 KiB
    // prints as 5.0 MB.
    std::snprintf(out, sizeof out,
                  "memory: frame %lld, resident %.1f MB, heap in use %.1f MB (mapped on their "
                  "own %.1f), heap free %.1f MB, GL textures %d (%.1f MB), meshes %d",
                  static_cast<long long>(frame), double(m.residentKib) / 1024.0,
                  double(m.heapInUse) / kMB, double(m.heapMapped) / kMB, double(m.heapFree) / kMB,
                  gpu.liveTextures, double(gpu.textureBytes) / kMB, gpu.liveMeshes);
    return out;
}

// Both are glibc's; another C library (a browser page's) keeps its own ways.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024); // a fixed size ends glibc's raising of it
#endif
}

int64_t TrimAllocator() {
#if defined(__GLIBC__)
    const int64_t before = SampleMemory().residentKib;
    malloc_trim(0);
    // Can be negative when other threads allocate meanwhile.
    return before - SampleMemory().residentKib;
#else
    return 0;
#endif
}

int64_t MemoryEveryFromEnvironment() {
    const char* v = std::getenv("GLAMFACE_MEMORY_EVERY");
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    // The whole text must be a positive number: "600" gives 600, while "600x" and "-5" give 0.
    return *end == '\0' && n > 0 ? n : 0;
}

} // namespace glam
