// The memory line the soak reads and the allocator's trim.
#include "app/Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// AddressSanitizer's allocator keeps freed blocks in quarantine instead of glibc's pool,
// so what the trim and the mapping size do is glibc's to show, not the asan build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcMalloc = false;
#else
constexpr bool kGlibcMalloc = true;
#endif

// scripts/soak reads this exact shape (tests/scripts/soak_test.py holds the same line).
TEST(Memory, TheLineNamesFrameResidentHeapAndWhatTheGpuHolds) {
    glam::MemorySample m;
    m.residentKib = 307200;
    m.heapInUse = 200ll << 20;
    m.heapMapped = 40ll << 20;
    m.heapFree = 19ll << 19;
    eng::RenderStats gpu;
    gpu.liveTextures = 55;
    gpu.textureBytes = 53ll << 20;
    gpu.liveMeshes = 9;
    EXPECT_EQ(glam::MemoryLine(1200, m, gpu),
              "memory: frame 1200, resident 300.0 MB, heap in use 200.0 MB (mapped on their own "
              "40.0), heap free 9.5 MB, GL textures 55 (53.0 MB), meshes 9");
}

TEST(Memory, TheLinesEveryCountOfFramesComesFromTheEnvironment) {
    const struct {
        const char* value;
        int64_t every;
    } cases[] = {{nullptr, 0}, {"", 0}, {"300", 300}, {"0", 0}, {"-5", 0}, {"12x", 0}, {"x", 0}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("GLAMFACE_MEMORY_EVERY", c.value, 1);
        else
            unsetenv("GLAMFACE_MEMORY_EVERY");
        EXPECT_EQ(glam::MemoryEveryFromEnvironment(), c.every) << (c.value ? c.value : "unset");
    }
    unsetenv("GLAMFACE_MEMORY_EVERY");
}

// Blocks freed among blocks that stay (as a closed screen's pictures among the scene's)
// stay resident in the allocator's free pool until the trim gives their pages back.
TEST(Memory, TheTrimGivesBackThePagesFreedAmongLongLivedBlocks) {
    if (!kGlibcMalloc) GTEST_SKIP() << "not glibc's allocator under AddressSanitizer";
    constexpr size_t kBlock = 16 << 10, kBlocks = 4096; // 64 MiB, below malloc's mmap size
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& b : blocks) {
        b.reset(new char[kBlock]);
        std::memset(b.get(), 1, kBlock);
    }
    for (size_t i = 0; i < kBlocks; ++i)
        if (i % 16 != 15) blocks[i].reset(); // one in sixteen stays, the last one included
    const int64_t freedKib = int64_t(kBlocks / 16 * 15 * kBlock / 1024);
    EXPECT_GE(glam::TrimAllocator(), freedKib / 2);
    int sum = 0;
    for (const auto& b : blocks)
        if (b) sum += b[0];
    EXPECT_EQ(sum, int(kBlocks / 16));
}

// Pictures freed among blocks that stay, after a larger picture was freed: without a fixed
// size for blocks mapped on their own, glibc would have raised it past them, put them in
// the heap and kept their pages there when freed.
TEST(Memory, LargeBlocksGoBackToTheSystemWhenFreed) {
    if (!kGlibcMalloc) GTEST_SKIP() << "not glibc's allocator under AddressSanitizer";
    glam::KeepLargeBlocksApart();
    auto touched = [](size_t bytes) {
        std::unique_ptr<char[]> b(new char[bytes]);
        std::memset(b.get(), 1, bytes);
        return b;
    };
    touched(16 << 20).reset(); // the largest picture, freed first
    const int64_t before = glam::SampleMemory().residentKib;
    std::vector<std::unique_ptr<char[]>> pictures, stay;
    for (int i = 0; i < 16; ++i) {
        pictures.push_back(touched(4 << 20));
        stay.push_back(touched(64 << 10));
    }
    EXPECT_GE(glam::SampleMemory().residentKib - before, 60 << 10);
    pictures.clear();
    EXPECT_LE(glam::SampleMemory().residentKib - before, 4 << 10);
}

} // namespace
