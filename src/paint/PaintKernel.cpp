#include "src/paint/PaintKernel.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "texels are read as r | g<<8 | ...");
static_assert(sizeof(eng::Color32) == 4);

// The portable build of the kernel (GCC/Clang vector extensions: plain scalar code where
// there is no SIMD, NEON or WebAssembly SIMD where there is). On x86-64 machines with AVX2
// the loader picks the hand-written build in PaintKernelAvx2.cpp instead.
#define GLAM_INLINE inline __attribute__((always_inline))

// The vector helpers below are always inlined, so their argument passing never
// crosses a function boundary and GCC's note about the AVX calling convention is moot.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace paint {
namespace {

constexpr int kLanes = 8;
typedef uint32_t u32v __attribute__((vector_size(32)));
typedef int32_t i32v __attribute__((vector_size(32)));
typedef float f32v __attribute__((vector_size(32)));

// Keeps the truncated quotient on the right integer: the float error is below 5e-5 while
// the nearest wrong answer is at least 1/510 - 1/1024 away (see DivideBatch's test).
constexpr float kBias = 1.f / 1024.f;

GLAM_INLINE u32v load(const eng::Color32* p) {
    u32v v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
GLAM_INLINE void store(eng::Color32* p, const u32v& v) {
    std::memcpy(static_cast<void*>(p), &v, sizeof v);
}
GLAM_INLINE u32v loadU(const uint32_t* p) {
    u32v v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
GLAM_INLINE u32v reverse(const u32v& v) {
    return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0);
}
GLAM_INLINE u32v splat(uint32_t x) {
    return u32v{} + x;
}
// Lane masks are what comparisons give: all ones or zero per lane.
using m32v = i32v;
GLAM_INLINE u32v select(const m32v& m, const u32v& a, const u32v& b) {
    return m ? a : b;
}
GLAM_INLINE u32v minU(const u32v& a, const u32v& b) {
    return a < b ? a : b;
}
GLAM_INLINE bool anyLane(const m32v& m) {
    typedef uint64_t u64v __attribute__((vector_size(32)));
    const u64v x = u64v(m);
    return (x[0] | x[1] | x[2] | x[3]) != 0;
}
// Values stay below 2^31, so the signed conversions (single instructions) are exact.
GLAM_INLINE f32v toF(const u32v& v) {
    return __builtin_convertvector(i32v(v), f32v);
}
GLAM_INLINE u32v quotient(const f32v& n, const f32v& inv) {
    return u32v(__builtin_convertvector(n * inv + kBias, i32v));
}
GLAM_INLINE u32v channel(const u32v& v, int shift) {
    return (v >> shift) & 0xFFu;
}

uint32_t pack(eng::Color32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// Eight texels of one row; m points at the mirror of t[0] (columns go leftwards there).
// Partial: only lanes from `first` on belong to the row (the chunk was moved back over
// texels already done, which it must leave as they are).
template <bool Korektor, bool Mirror, bool Partial = false>
GLAM_INLINE void chunk(eng::Color32* t, eng::Color32* g, const eng::Color32* k, eng::Color32* m,
                       eng::Color32* gm, uint32_t bojaU, bool glitter, int first = 0) {
    const u32v boja = splat(bojaU);
    const u32v C = load(t), K = load(k);
    const u32v ka = K >> 24, ca = C >> 24;
    const m32v eq = C == boja;
    m32v kz = ka == 0u;
    m32v active = ~m32v{}; // all lanes
    if constexpr (Partial) {
        const u32v lane = {0, 1, 2, 3, 4, 5, 6, 7};
        active = lane >= uint32_t(first);
        kz |= ~active; // an inactive lane writes nothing, like a transparent brush texel
    }
    const m32v write = ~(eq | kz);
    u32v N = C;
    // Overlapping strokes leave most texels at the paint colour: skip the arithmetic
    // when no lane changes.
    if (anyLane(write)) {
        if constexpr (Korektor) {
            const m32v zero = (ka > 149u) | (ca == 0u);
            const u32v na = minU(minU(ca, 255u - ka), splat(230));
            N = (C & 0x00FFFFFFu) | (select(zero, splat(0), na) << 24);
        } else {
            const u32v s = ca + ka;
            const f32v fca = toF(ca), fka = toF(ka);
            const f32v inv = 1.f / toF(select(s == 0u, splat(1), s));
            const u32v r = quotient(toF(channel(C, 0)) * fca + toF(channel(K, 0)) * fka, inv);
            const u32v gg = quotient(toF(channel(C, 8)) * fca + toF(channel(K, 8)) * fka, inv);
            const u32v b = quotient(toF(channel(C, 16)) * fca + toF(channel(K, 16)) * fka, inv);
            N = r | gg << 8 | b << 16 | minU(s, splat(255)) << 24;
        }
        store(t, select(write, N, C));
    }
    if constexpr (Mirror) {
        eng::Color32* mb = m - (kLanes - 1);
        const u32v old = reverse(load(mb));
        store(mb, reverse(select(kz, old, select(eq, C, N))));
    }
    u32v gv = splat(0);
    if (!Korektor && glitter) gv = minU((load(g) >> 24) + ka, splat(255)) * 0x01010101u;
    if constexpr (Partial) {
        gv = select(active, gv, load(g));
        store(g, gv);
        if constexpr (Mirror) {
            eng::Color32* gb = gm - (kLanes - 1);
            store(gb, reverse(select(active, gv, reverse(load(gb)))));
        }
    } else {
        store(g, gv);
        if constexpr (Mirror) store(gm - (kLanes - 1), reverse(gv));
    }
}

// A row's last texels (fewer than a chunk) go through the same chunk on padded copies;
// the padding has brush alpha 0, so it writes nothing that is copied back.
template <bool Korektor, bool Mirror>
GLAM_INLINE void tail(eng::Color32* t, eng::Color32* g, const eng::Color32* k, int count,
                      eng::Color32* m, eng::Color32* gm, uint32_t bojaU, bool glitter) {
    eng::Color32 lt[kLanes] = {}, lg[kLanes] = {}, lk[kLanes] = {}, lm[kLanes] = {},
                 lgm[kLanes] = {};
    for (int i = 0; i < count; ++i) {
        lt[i] = t[i];
        lg[i] = g[i];
        lk[i] = k[i];
        if constexpr (Mirror) lm[kLanes - 1 - i] = m[-i];
    }
    chunk<Korektor, Mirror>(lt, lg, lk, lm + kLanes - 1, lgm + kLanes - 1, bojaU, glitter);
    for (int i = 0; i < count; ++i) {
        t[i] = lt[i];
        g[i] = lg[i];
        if constexpr (Mirror) {
            m[-i] = lm[kLanes - 1 - i];
            gm[-i] = lgm[kLanes - 1 - i];
        }
    }
}

template <bool Korektor, bool Mirror>
GLAM_INLINE void row(eng::Color32* t, eng::Color32* g, const eng::Color32* k, int count,
                     eng::Color32* m, eng::Color32* gm, uint32_t bojaU, bool glitter) {
    if (count < kLanes) {
        tail<Korektor, Mirror>(t, g, k, count, m, gm, bojaU, glitter);
        return;
    }
    // Chunks of a row part are independent (their mirror texels lie in the other half),
    // so the overlapping last chunk goes first: its stores have long left the store
    // buffer when the full chunk over the same texels loads them.
    const int rest = count % kLanes;
    if (rest) {
        const int j = count - kLanes;
        chunk<Korektor, Mirror, true>(t + j, g + j, k + j, Mirror ? m - j : nullptr,
                                      Mirror ? gm - j : nullptr, bojaU, glitter, kLanes - rest);
    }
    for (int i = 0; i + kLanes <= count; i += kLanes)
        chunk<Korektor, Mirror>(t + i, g + i, k + i, Mirror ? m - i : nullptr,
                                Mirror ? gm - i : nullptr, bojaU, glitter);
}

GLAM_INLINE void anyRow(eng::Color32* farba, eng::Color32* maska, const eng::Color32* cetkica,
                        int count, eng::Color32* farbaMirror, eng::Color32* maskaMirror,
                        eng::Color32 boja, bool glitter) {
    if (count <= 0) return;
    const uint32_t bv = pack(boja);
    const bool glitterOn = glitter && boja.a != 0;
    if (farbaMirror) {
        if (boja.a == 0)
            row<true, true>(farba, maska, cetkica, count, farbaMirror, maskaMirror, bv, false);
        else
            row<false, true>(farba, maska, cetkica, count, farbaMirror, maskaMirror, bv, glitterOn);
    } else {
        if (boja.a == 0)
            row<true, false>(farba, maska, cetkica, count, nullptr, nullptr, bv, false);
        else
            row<false, false>(farba, maska, cetkica, count, nullptr, nullptr, bv, glitterOn);
    }
}

} // namespace

TexelResult CompositeTexel(eng::Color32 C, eng::Color32 K, eng::Color32 boja) {
    if (C == boja) return {C, C, K.a > 0};
    if (K.a == 0) return {C, C, false};
    eng::Color32 N;
    if (boja.a != 0) {
        const int s = C.a + K.a;
        N.r = uint8_t((C.r * C.a + K.r * K.a) / s);
        N.g = uint8_t((C.g * C.a + K.g * K.a) / s);
        N.b = uint8_t((C.b * C.a + K.b * K.a) / s);
        N.a = uint8_t(std::min(s, 255));
    } else {
        // A partly removed texel keeps its own colour, never another texel's.
        N = C;
        N.a = (K.a > 149 || C.a == 0) ? 0 : uint8_t(std::min({int(C.a), 255 - K.a, 230}));
    }
    return {N, N, true};
}

namespace {

void compositeRowPortable(eng::Color32* farba, eng::Color32* maska, const eng::Color32* cetkica,
                          int count, eng::Color32* farbaMirror, eng::Color32* maskaMirror,
                          eng::Color32 boja, bool glitter) {
    anyRow(farba, maska, cetkica, count, farbaMirror, maskaMirror, boja, glitter);
}

void compositeDabPortable(const CanvasView& c, const BrushView& b, int x, int y,
                          const DabClip& clip, eng::Color32 boja, bool glitter, bool mirror) {
    if (clip.empty()) return;
    const int x0 = x - clip.levo, x1 = x + clip.desno; // columns, inclusive
    // Mirror writes land in the other half; the left part (columns up to the centre) reads
    // only original texels, the right part then reads what the left part mirrored there.
    const int lastLeft = (c.W - 1) / 2;
    for (int by = -clip.dole; by <= clip.gore; ++by) {
        const int rowY = y + by;
        eng::Color32* fr = c.farba + size_t(rowY) * size_t(c.W);
        eng::Color32* mr = c.maska + size_t(rowY) * size_t(c.W);
        const eng::Color32* kr = b.texels + (b.indexCentra + by * b.width + (x0 - x));
        if (!mirror) {
            anyRow(fr + x0, mr + x0, kr, x1 - x0 + 1, nullptr, nullptr, boja, glitter);
            continue;
        }
        // Two parts, inclusive columns [from, to]; no lambda, so both stay in this clone.
        for (int part = 0; part < 2; ++part) {
            const int from = part == 0 ? x0 : std::max(x0, lastLeft + 1);
            const int to = part == 0 ? std::min(x1, lastLeft) : x1;
            if (from > to) continue;
            const int mc = c.W - 1 - from;
            anyRow(fr + from, mr + from, kr + (from - x0), to - from + 1, fr + mc, mr + mc, boja,
                   glitter);
        }
    }
}

void divideBatchPortable(const uint32_t* n, const uint32_t* s, uint32_t* q, int count) {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        const u32v r = quotient(toF(loadU(n + i)), 1.f / toF(loadU(s + i)));
        std::memcpy(q + i, &r, sizeof r);
    }
    for (; i < count; ++i)
        q[i] = n[i] / s[i];
}

} // namespace

DabClip ClipDab(const CanvasView& c, const BrushView& b, int x, int y) {
    return {std::min(x, b.poluSirina), std::min(c.W - 1 - x, b.poluSirina),
            std::min(y, b.poluVisina), std::min(c.H - 1 - y, b.poluVisina)};
}

namespace {

struct Kernel {
    decltype(&compositeDabPortable) dab;
    decltype(&compositeRowPortable) row;
    decltype(&divideBatchPortable) divide;
};

constexpr Kernel kPortable{compositeDabPortable, compositeRowPortable, divideBatchPortable};
#ifdef GLAM_KERNEL_AVX2
constexpr Kernel kAvx2{detail::CompositeDabAvx2, detail::CompositeRowAvx2, detail::DivideBatchAvx2};
#endif

bool available(KernelIsa isa) {
#ifdef GLAM_KERNEL_AVX2
    if (isa == KernelIsa::Avx2) return detail::HaveAvx2();
#endif
    return isa == KernelIsa::Portable;
}

KernelIsa best() {
    return available(KernelIsa::Avx2) ? KernelIsa::Avx2 : KernelIsa::Portable;
}

KernelIsa& activeIsa() {
    static KernelIsa isa = best();
    return isa;
}

const Kernel& active() {
#ifdef GLAM_KERNEL_AVX2
    if (activeIsa() == KernelIsa::Avx2) return kAvx2;
#endif
    return kPortable;
}

} // namespace

KernelIsa ActiveKernel() {
    return activeIsa();
}

bool SelectKernel(KernelIsa isa) {
    if (!available(isa)) return false;
    activeIsa() = isa;
    return true;
}

bool KernelAvailable(KernelIsa isa) {
    return available(isa);
}

void CompositeDab(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
                  eng::Color32 boja, bool glitter, bool mirror) {
    active().dab(c, b, x, y, clip, boja, glitter, mirror);
}

void CompositeRow(eng::Color32* farba, eng::Color32* maska, const eng::Color32* cetkica, int count,
                  eng::Color32* farbaMirror, eng::Color32* maskaMirror, eng::Color32 boja,
                  bool glitter) {
    active().row(farba, maska, cetkica, count, farbaMirror, maskaMirror, boja, glitter);
}

void DivideBatch(const uint32_t* n, const uint32_t* s, uint32_t* q, int count) {
    active().divide(n, s, q, count);
}

} // namespace paint
