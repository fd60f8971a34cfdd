// The compositing kernel, one source for every SIMD target: Highway compiles this file
// once per target (SSSE3, SSE4, AVX2, AVX-512 on x86; NEON on ARM; WASM SIMD in the
// browser; a portable fallback everywhere, the 128-bit emulation or, with compilers it
// does not trust, one lane texel by texel) and picks the best one the machine runs when it
// is first called. Only the order of work inside a row part differs from the
// per-texel rule, which the rule allows (texels of a part never read each other).
//
// 32-bit lanes, one texel each. The weighted mean needs a true division per channel:
// n = C.c * C.a + K.c * K.a comes out of one multiply-add on 16-bit pairs, and floor(n / s)
// is n * (1 / s) in float with a small bias (see Quotient). x86-64 machines without SSSE3
// run the fallback: this library version has no SSE2 target. A row is done in whole
// vectors, its last texels by one vector moved back over texels the whole vectors then do
// (those lanes rewrite what they read); rows narrower than a vector take a narrower one,
// and rows of fewer than four texels go texel by texel. Where vectors hold eight texels, a
// row part of four to seven texels goes two rows per vector (one in each 128-bit half), and
// so do the last one to four texels past the whole vectors of two rows. Nothing outside a
// row part and its mirror is read or written. With the brush's row spans a row part keeps
// the same vectors, and those the span does not reach get their mask only.
#include "src/paint/PaintKernel.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "src/paint/PaintKernel.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#ifndef GLAM_PAINT_KERNEL_ONCE
#define GLAM_PAINT_KERNEL_ONCE
static_assert(std::endian::native == std::endian::little, "texels are read as r | g<<8 | ...");
static_assert(sizeof(eng::Color32) == 4);

namespace paint::kernel_detail {

// Bias of the quotient: keeps the truncated result on the right integer, since the float
// error is below 5e-5 while the nearest wrong answer is at least 1/510 - 1/1024 away
// (DivideBatch's test runs every numerator and divisor). It comes with -0.5 folded in, so
// that adding 1.5 * 2^23 rounds to floor(n / s) in the low mantissa bits.
constexpr float kBiasLessHalf = 1.f / 1024.f - 0.5f;
constexpr float kRoundMagic = 12582912.f;    // 1.5 * 2^23
constexpr uint32_t kRoundBits = 0x4B400000u; // its bits

// Placements narrower than this (texels of the clipped square) ignore the brush's row
// spans: a vector of transparent brush texels costs only its loads and the mask store
// (Compute skips its arithmetic), and on rows of a few vectors finding the span's vectors
// costs more than that (measured: radius 3 and 20 lost 10-30 % with spans on AVX2 and
// AVX-512, stamp 127 broke even, the spray and stamp 255 gained 2-6 %).
constexpr int kSpansFrom = 128;

// pshufb tables, per 16 bytes: a texel's channel c to the low or the high 16-bit half of
// its lane (0x80 gives zero), and byte 3 of a texel into all four bytes.
alignas(16) constexpr uint8_t kPairR[32] = {
    0,    0x80, 0x80, 0x80, 4,    0x80, 0x80, 0x80, 8,    0x80, 0x80, 0x80, 12,   0x80, 0x80, 0x80,
    0x80, 0x80, 0,    0x80, 0x80, 0x80, 4,    0x80, 0x80, 0x80, 8,    0x80, 0x80, 0x80, 12,   0x80};
alignas(16) constexpr uint8_t kPairG[32] = {
    1,    0x80, 0x80, 0x80, 5,    0x80, 0x80, 0x80, 9,    0x80, 0x80, 0x80, 13,   0x80, 0x80, 0x80,
    0x80, 0x80, 1,    0x80, 0x80, 0x80, 5,    0x80, 0x80, 0x80, 9,    0x80, 0x80, 0x80, 13,   0x80};
alignas(16) constexpr uint8_t kPairB[32] = {
    2,    0x80, 0x80, 0x80, 6,    0x80, 0x80, 0x80, 10,   0x80, 0x80, 0x80, 14,   0x80, 0x80, 0x80,
    0x80, 0x80, 2,    0x80, 0x80, 0x80, 6,    0x80, 0x80, 0x80, 10,   0x80, 0x80, 0x80, 14,   0x80};
alignas(16) constexpr uint8_t kAlphaAll[16] = {3,  3,  3,  3,  7,  7,  7,  7,
                                               11, 11, 11, 11, 15, 15, 15, 15};

inline uint32_t pack(eng::Color32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// Rows of fewer texels than the narrowest vector: the rule itself.
template <bool Glitter, bool Mirror>
void texels(eng::Color32* t, eng::Color32* g, const eng::Color32* k, int count, eng::Color32* m,
            eng::Color32* gm, eng::Color32 color) {
    for (int i = 0; i < count; ++i) {
        const TexelResult r = CompositeTexel(t[i], k[i], color);
        t[i] = r.t;
        if (Mirror && r.writeM) m[-i] = r.m;
        eng::Color32 gv{};
        if constexpr (Glitter) {
            const uint8_t v = uint8_t(std::min(g[i].a + k[i].a, 255));
            gv = {v, v, v, v};
        }
        g[i] = gv;
        if constexpr (Mirror) gm[-i] = gv;
    }
}

} // namespace paint::kernel_detail
#endif

HWY_BEFORE_NAMESPACE();
namespace paint {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using eng::Color32;
using namespace kernel_detail;

// Texels are read and written as 32-bit lanes; Highway's loads and stores copy bytes.
inline uint32_t* lanes(Color32* p) {
    return reinterpret_cast<uint32_t*>(p);
}
inline const uint32_t* lanes(const Color32* p) {
    return reinterpret_cast<const uint32_t*>(p);
}

// floor(n / s) + kRoundBits, given inv = 1 / s in float (n <= 255 * s, s in 1..510).
template <class DF, class VI>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<DF>> Quotient(DF df, VI n, hn::Vec<DF> inv) {
    const hn::RebindToUnsigned<DF> du;
    const auto x = hn::MulAdd(hn::ConvertTo(df, n), inv, hn::Set(df, kBiasLessHalf));
    return hn::BitCast(du, hn::Add(x, hn::Set(df, kRoundMagic)));
}

template <class D> HWY_INLINE hn::Vec<hn::RebindToFloat<D>> Reciprocal(D, hn::Vec<D> s) {
    const hn::RebindToSigned<D> di;
    const hn::RebindToFloat<D> df;
    // s is 0 only where the brush is transparent, a lane that is kept anyway.
    const auto sf = hn::ConvertTo(df, hn::Max(hn::BitCast(di, s), hn::Set(di, 1)));
    // The estimate and one Newton step instead of a division, which would stall the loop:
    // a relative error near 2^-22, far inside the quotient's margin.
    const auto r = hn::ApproximateReciprocal(sf);
    return hn::MulAdd(r, hn::NegMulAdd(sf, r, hn::Set(df, 1.f)), r);
}

// One channel of the weighted mean: (C.c, K.c) pairs times (C.a, K.a), divided.
template <class D>
HWY_INLINE hn::Vec<D> Channel(D d, hn::Vec<D> C, hn::Vec<D> K, hn::Vec<D> w,
                              hn::Vec<hn::RebindToFloat<D>> inv, const uint8_t* pair) {
    const hn::Repartition<uint8_t, D> du8;
    const hn::Repartition<int16_t, D> d16;
    const hn::RebindToSigned<D> di;
    const auto ic = hn::BitCast(d, hn::LoadDup128(du8, pair));
    const auto ik = hn::BitCast(d, hn::LoadDup128(du8, pair + 16));
    const auto pairs = hn::Or(hn::TableLookupBytesOr0(C, ic), hn::TableLookupBytesOr0(K, ik));
    auto odd = hn::Zero(di);
    auto n = hn::ReorderWidenMulAccumulate(di, hn::BitCast(d16, pairs), hn::BitCast(d16, w),
                                           hn::Zero(di), odd);
    n = hn::RearrangeToOddPlusEven(n, odd);
    return Quotient(hn::RebindToFloat<D>(), n, inv);
}

// New values of the texels C under brush texels K (ca, ka: their alphas).
template <bool Corrector, class D>
HWY_INLINE hn::Vec<D> Composite(D d, hn::Vec<D> C, hn::Vec<D> K, hn::Vec<D> ca, hn::Vec<D> ka) {
    const hn::RebindToSigned<D> di;
    const auto ica = hn::BitCast(di, ca), ika = hn::BitCast(di, ka);
    if constexpr (Corrector) {
        const auto zero = hn::Or(hn::Gt(ika, hn::Set(di, 149)), hn::Eq(ica, hn::Zero(di)));
        const auto na = hn::Min(hn::Min(ica, hn::Sub(hn::Set(di, 255), ika)), hn::Set(di, 230));
        return hn::Or(hn::And(C, hn::Set(d, 0x00FFFFFFu)),
                      hn::ShiftLeft<24>(hn::BitCast(d, hn::IfThenZeroElse(zero, na))));
    } else {
        const auto s = hn::Add(ca, ka);
        const auto inv = Reciprocal(d, s);
        const auto w = hn::Or(ca, hn::ShiftLeft<16>(ka)); // (C.a, K.a) pairs
        const auto r = Channel(d, C, K, w, inv, kPairR);
        const auto g = Channel(d, C, K, w, inv, kPairG);
        const auto b = Channel(d, C, K, w, inv, kPairB);
        // r = kRoundBits + q: its bits 16 and up are the constant, which g << 8 keeps away
        // from bits 8..15 and b << 16 shifts out entirely.
        const auto rg = hn::And(hn::Or(r, hn::ShiftLeft<8>(g)), hn::Set(d, 0xFFFFu));
        // min(C.a + K.a, 255) is the top byte of the bytewise saturating sum.
        const hn::Repartition<uint8_t, D> du8;
        const auto a =
            hn::And(hn::BitCast(d, hn::SaturatedAdd(hn::BitCast(du8, C), hn::BitCast(du8, K))),
                    hn::Set(d, 0xFF000000u));
        return hn::Or(hn::Or(rg, hn::ShiftLeft<16>(b)), a);
    }
}

// How a vector's lanes lie in memory: one run of texels, or (rows narrower than a vector)
// two runs of half a vector on two consecutive rows, `canvas` and `brush` texels apart.
struct Strides {
    ptrdiff_t canvas = 0, brush = 0;
};

struct OneRun {
    template <class D> static hn::Vec<D> Load(D d, const Color32* p, ptrdiff_t) {
        return hn::LoadU(d, lanes(p));
    }
    template <class D> static void Store(D d, hn::Vec<D> v, Color32* p, ptrdiff_t) {
        hn::StoreU(v, d, lanes(p));
    }
    template <class D> static hn::Vec<D> Reverse(D d, hn::Vec<D> v) { return hn::Reverse(d, v); }
    template <class D> static hn::Mask<D> First(D d, size_t n) { return hn::FirstN(d, n); }
};

#if HWY_TARGET != HWY_SCALAR
// Halves of 128 bits (four texels each), so that reversing a run stays inside its block.
struct TwoRows {
    template <class D> static hn::Vec<D> Load(D d, const Color32* p, ptrdiff_t stride) {
        const hn::Half<D> dh;
        return hn::Combine(d, hn::LoadU(dh, lanes(p + stride)), hn::LoadU(dh, lanes(p)));
    }
    template <class D>
    static void Store([[maybe_unused]] D d, hn::Vec<D> v, Color32* p, ptrdiff_t stride) {
        const hn::Half<D> dh;
        hn::StoreU(hn::LowerHalf(dh, v), dh, lanes(p));
        hn::StoreU(hn::UpperHalf(dh, v), dh, lanes(p + stride));
    }
    template <class D> static hn::Vec<D> Reverse(D, hn::Vec<D> v) { return hn::Shuffle0123(v); }
    template <class D> static hn::Mask<D> First(D d, size_t n) {
        const hn::RebindToSigned<D> di;
        const auto inRun = hn::And(hn::Iota(di, 0), hn::Set(di, 3));
        return hn::RebindMask(d, hn::Lt(inRun, hn::Set(di, int32_t(n))));
    }
};
#endif

// One vector of texels: t/g canvas and mask, k the brush, mt/mg the mirror block (the
// texels ending at the mirror of t[0]). Partial: lanes below `first` lie outside the row
// part and keep what they hold. Computes what Commit then stores: T for the canvas when
// `changed`, gv for the mask, mv and gmv for the mirror block (in memory order).
template <bool Corrector, bool Glitter, bool Mirror, bool Partial, class L = OneRun, class D,
          class V = hn::Vec<D>>
HWY_INLINE void Compute(D d, const Color32* t, const Color32* g, const Color32* k,
                        const Color32* mt, const Color32* mg, uint32_t color, size_t first, V& T,
                        V& gv, V& mv, V& gmv, bool& changed, Strides st = {}) {
    const hn::Repartition<uint8_t, D> du8;
    // Everything is loaded before anything is stored: the mask lies a multiple of 4 KiB
    // from the canvas, and a load after a store at the same page offset waits for it. The
    // mirror block can share one texel with t (the centre column), which then holds the
    // same value either way.
    const auto C = L::Load(d, t, st.canvas);
    const auto K = L::Load(d, k, st.brush);
    auto G = hn::Zero(d), old = hn::Zero(d), oldG = hn::Zero(d);
    if constexpr (Glitter || Partial) G = L::Load(d, g, st.canvas);
    if constexpr (Mirror) old = L::Load(d, mt, st.canvas);
    if constexpr (Mirror && Partial) oldG = L::Load(d, mg, st.canvas);
    const auto ka = hn::ShiftRight<24>(K), ca = hn::ShiftRight<24>(C);
    auto kz = hn::Eq(ka, hn::Zero(d));
    const auto out = L::First(d, first);
    if constexpr (Partial) kz = hn::Or(kz, out);
    const auto keep = hn::Or(kz, hn::Eq(C, hn::Set(d, color)));
    T = C;
    // Overlapping strokes leave most texels at the paint colour: no arithmetic when
    // nothing changes.
    changed = !hn::AllTrue(d, keep);
    if (changed) T = hn::IfThenElse(keep, C, Composite<Corrector>(d, C, K, ca, ka));
    gv = hn::Zero(d);
    if constexpr (Glitter) {
        const auto sum = hn::SaturatedAdd(hn::BitCast(du8, G), hn::BitCast(du8, K));
        gv = hn::TableLookupBytes(hn::BitCast(d, sum),
                                  hn::BitCast(d, hn::LoadDup128(du8, kAlphaAll)));
    }
    if constexpr (Partial) gv = hn::IfThenElse(out, G, gv);
    if constexpr (Mirror) {
        // Mirror texels under transparent brush texels keep their value. Inside the brush
        // every lane is mirrored; only its rim keeps mirror texels.
        if (Partial || !hn::AllFalse(d, kz))
            mv = L::Reverse(d, hn::IfThenElse(kz, L::Reverse(d, old), T));
        else
            mv = L::Reverse(d, T);
        gmv = gv;
        if constexpr (Partial) gmv = hn::IfThenElse(out, L::Reverse(d, oldG), gv);
        gmv = L::Reverse(d, gmv);
    }
}

template <bool Mirror, class L = OneRun, class D, class V = hn::Vec<D>>
HWY_INLINE void Commit(D d, Color32* t, Color32* g, Color32* mt, Color32* mg, const V& T,
                       const V& gv, const V& mv, const V& gmv, bool changed, ptrdiff_t stride = 0) {
    if (changed) L::Store(d, T, t, stride);
    L::Store(d, gv, g, stride);
    if constexpr (Mirror) {
        L::Store(d, mv, mt, stride);
        L::Store(d, gmv, mg, stride);
    }
}

template <bool Corrector, bool Glitter, bool Mirror, bool Partial, class L = OneRun, class D>
HWY_INLINE void Chunk(D d, Color32* t, Color32* g, const Color32* k, Color32* mt, Color32* mg,
                      uint32_t color, size_t first, Strides st = {}) {
    hn::Vec<D> T, gv, mv, gmv;
    bool changed;
    Compute<Corrector, Glitter, Mirror, Partial, L>(d, t, g, k, mt, mg, color, first, T, gv, mv,
                                                    gmv, changed, st);
    Commit<Mirror, L>(d, t, g, mt, mg, T, gv, mv, gmv, changed, st.canvas);
}

// Mask texels the brush does not reach (vectors outside its row spans): glitter paint
// leaves each one's coverage (every channel takes its alpha), anything else clears it;
// mirrored like the rest of the row. A texel done twice, or done here and by Compute,
// ends with the same values, so these vectors may overlap others.
template <bool Glitter, class L = OneRun, class D>
HWY_INLINE hn::Vec<D> MaskValue(D d, const Color32* g, ptrdiff_t stride = 0) {
    if constexpr (Glitter) {
        const hn::Repartition<uint8_t, D> du8;
        return hn::TableLookupBytes(L::Load(d, g, stride),
                                    hn::BitCast(d, hn::LoadDup128(du8, kAlphaAll)));
    } else {
        (void)g, (void)stride;
        return hn::Zero(d);
    }
}

template <bool Mirror, class L = OneRun, class D>
HWY_INLINE void MaskStore(D d, hn::Vec<D> v, Color32* g, Color32* gm, ptrdiff_t stride = 0) {
    L::Store(d, v, g, stride);
    if constexpr (Mirror) L::Store(d, L::Reverse(d, v), gm, stride);
}

template <bool Glitter, bool Mirror, class L = OneRun, class D>
HWY_INLINE void MaskChunk(D d, Color32* g, Color32* gm, ptrdiff_t stride = 0) {
    MaskStore<Mirror, L>(d, MaskValue<Glitter, L>(d, g, stride), g, gm, stride);
}

// The brush's span on a row part as offsets [a, e] into it (a > e: none), and which
// vectors of the part it reaches.
struct Reach {
    int a = 0, e = -1;
    bool Any() const { return a <= e; }
    bool Touches(int i, int n) const { return i <= e && i + n > a; }
};

// The whole vectors of a row part, count / Lanes(d) of them from t. With spans only those
// the span reaches are composited; the others get their mask only.
template <bool Corrector, bool Glitter, bool Mirror, bool Spans, class D>
HWY_INLINE void WholeVectors(D d, Color32* t, Color32* g, const Color32* k, int count, Color32* m,
                             Color32* gm, uint32_t color, Reach sp) {
    const int n = int(hn::Lanes(d));
    if constexpr (Spans) {
        // Vectors [first, last) are composited, the others get their mask only.
        const int whole = count / n;
        const int first = sp.Any() ? std::min(sp.a / n, whole) : whole;
        const int last = sp.Any() ? std::max(std::min(sp.e / n + 1, whole), first) : whole;
        for (int v = 0; v < first; ++v)
            MaskChunk<Glitter, Mirror>(d, g + v * n, Mirror ? gm - (v * n + n - 1) : nullptr);
        const int o = first * n;
        WholeVectors<Corrector, Glitter, Mirror, false>(d, t + o, g + o, k + o, (last - first) * n,
                                                        Mirror ? m - o : nullptr,
                                                        Mirror ? gm - o : nullptr, color, sp);
        for (int v = last; v < whole; ++v)
            MaskChunk<Glitter, Mirror>(d, g + v * n, Mirror ? gm - (v * n + n - 1) : nullptr);
    } else {
        for (int i = 0; i + n <= count; i += n)
            Chunk<Corrector, Glitter, Mirror, false>(d, t + i, g + i, k + i,
                                                     Mirror ? m - (i + n - 1) : nullptr,
                                                     Mirror ? gm - (i + n - 1) : nullptr, color, 0);
    }
}

// A row part of at least Lanes(d) texels.
template <bool Corrector, bool Glitter, bool Mirror, bool Spans, class D>
HWY_INLINE void RowOf(D d, Color32* t, Color32* g, const Color32* k, int count, Color32* m,
                      Color32* gm, uint32_t color, Reach sp) {
    const int n = int(hn::Lanes(d));
    const int rest = count % n;
    if (rest && count < 2 * n) {
        // One whole vector and one over the last texels, overlapping: both are read before
        // either is written, as a load over part of a store just made waits for it. The
        // overlap is written twice with the same values, the whole vector's last.
        const int j = count - n;
        hn::Vec<D> T0, g0, m0, gm0, T1, g1, m1, gm1;
        bool c0, c1;
        Color32* const mt0 = Mirror ? m - (n - 1) : nullptr;
        Color32* const mg0 = Mirror ? gm - (n - 1) : nullptr;
        Color32* const mt1 = Mirror ? m - (j + n - 1) : nullptr;
        Color32* const mg1 = Mirror ? gm - (j + n - 1) : nullptr;
        // Both hold texels of the span, if any (see Row).
        Compute<Corrector, Glitter, Mirror, false>(d, t, g, k, mt0, mg0, color, 0, T0, g0, m0, gm0,
                                                   c0);
        Compute<Corrector, Glitter, Mirror, true>(d, t + j, g + j, k + j, mt1, mg1, color,
                                                  size_t(n - rest), T1, g1, m1, gm1, c1);
        Commit<Mirror>(d, t + j, g + j, mt1, mg1, T1, g1, m1, gm1, c1);
        Commit<Mirror>(d, t, g, mt0, mg0, T0, g0, m0, gm0, c0);
        return;
    }
    // The vector over the last texels goes first: its stores have left the store buffer
    // by the time the whole vector over the same texels loads them.
    if (rest) {
        const int j = count - n;
        Color32* const mg = Mirror ? gm - (j + n - 1) : nullptr;
        if (!Spans || sp.Touches(j, n))
            Chunk<Corrector, Glitter, Mirror, true>(d, t + j, g + j, k + j,
                                                    Mirror ? m - (j + n - 1) : nullptr, mg, color,
                                                    size_t(n - rest));
        else
            MaskChunk<Glitter, Mirror>(d, g + j, mg);
    }
    WholeVectors<Corrector, Glitter, Mirror, Spans>(d, t, g, k, count, m, gm, color, sp);
}

// The same row part on two consecutive rows, 4..7 texels: each row in one half of an
// eight-lane vector, as one whole run and one run over the last texels (see RowOf).
#if HWY_TARGET != HWY_SCALAR
template <bool Corrector, bool Glitter, bool Mirror>
HWY_INLINE void RowPair(Color32* t, Color32* g, const Color32* k, int count, Color32* m,
                        Color32* gm, Color32 color, Strides st) {
    const hn::CappedTag<uint32_t, 8> d;
    const uint32_t b = pack(color);
    constexpr int n = 4;
    const int rest = count % n, j = count - n;
    hn::Vec<decltype(d)> T0, g0, m0, gm0, T1, g1, m1, gm1;
    bool c0, c1 = false;
    Color32* const mt0 = Mirror ? m - (n - 1) : nullptr;
    Color32* const mg0 = Mirror ? gm - (n - 1) : nullptr;
    Color32* const mt1 = Mirror ? m - (j + n - 1) : nullptr;
    Color32* const mg1 = Mirror ? gm - (j + n - 1) : nullptr;
    Compute<Corrector, Glitter, Mirror, false, TwoRows>(d, t, g, k, mt0, mg0, b, 0, T0, g0, m0, gm0,
                                                        c0, st);
    if (rest) {
        Compute<Corrector, Glitter, Mirror, true, TwoRows>(
            d, t + j, g + j, k + j, mt1, mg1, b, size_t(n - rest), T1, g1, m1, gm1, c1, st);
        Commit<Mirror, TwoRows>(d, t + j, g + j, mt1, mg1, T1, g1, m1, gm1, c1, st.canvas);
    }
    Commit<Mirror, TwoRows>(d, t, g, mt0, mg0, T0, g0, m0, gm0, c0, st.canvas);
}
#endif

#if HWY_TARGET != HWY_SCALAR
// The same row part on two consecutive rows, more than a whole vector with 1..4 texels
// over: those of both rows share one vector (halves as in RowPair), done after the whole
// vectors of each row, whose values its first lanes read and keep. That way round its
// loads lie inside stores just made, which the store buffer forwards.
template <bool Corrector, bool Glitter, bool Mirror, bool Spans>
HWY_INLINE void RowPairTail(Color32* t, Color32* g, const Color32* k, int count, Color32* m,
                            Color32* gm, Color32 color, Strides st, const Reach* sp) {
    const hn::ScalableTag<uint32_t> d;
    const hn::CappedTag<uint32_t, 8> d8;
    const uint32_t b = pack(color);
    const int rest = count % int(hn::Lanes(d)), j = count - 4;
    for (int r = 0; r < 2; ++r) {
        const ptrdiff_t o = r * st.canvas;
        WholeVectors<Corrector, Glitter, Mirror, Spans>(d, t + o, g + o, k + r * st.brush, count,
                                                        Mirror ? m + o : nullptr,
                                                        Mirror ? gm + o : nullptr, b, sp[r]);
    }
    if (!Spans || sp[0].Touches(j, 4) || sp[1].Touches(j, 4))
        Chunk<Corrector, Glitter, Mirror, true, TwoRows>(
            d8, t + j, g + j, k + j, Mirror ? m - (j + 3) : nullptr,
            Mirror ? gm - (j + 3) : nullptr, b, size_t(4 - rest), st);
    else
        MaskChunk<Glitter, Mirror, TwoRows>(d8, g + j, Mirror ? gm - (j + 3) : nullptr, st.canvas);
}
#endif

// count mask texels from g (mirror: ending at gm, in reverse), none of them under the
// brush's span.
template <bool Glitter, bool Mirror> HWY_INLINE void MaskRow(Color32* g, int count, Color32* gm) {
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint32_t> d;
    const hn::CappedTag<uint32_t, 8> d8;
    const hn::CappedTag<uint32_t, 4> d4;
    auto vectors = [&](auto dv) {
        const int n = int(hn::Lanes(dv));
        if (count % n)
            MaskChunk<Glitter, Mirror>(dv, g + (count - n), Mirror ? gm - (count - 1) : nullptr);
        for (int i = 0; i + n <= count; i += n)
            MaskChunk<Glitter, Mirror>(dv, g + i, Mirror ? gm - (i + n - 1) : nullptr);
    };
    if (count >= int(hn::Lanes(d))) return vectors(d);
    if (hn::MaxLanes(d) > 8 && count >= 8) return vectors(d8);
    if (hn::MaxLanes(d) > 4 && count >= 4) return vectors(d4);
#endif
    for (int i = 0; i < count; ++i) {
        eng::Color32 v{};
        if constexpr (Glitter) v = {g[i].a, g[i].a, g[i].a, g[i].a};
        g[i] = v;
        if constexpr (Mirror) gm[-i] = v;
    }
}

// The widest vector the row part fills: full width, then 8 and 4 lanes.
template <bool Corrector, bool Glitter, bool Mirror, bool Spans = false>
HWY_INLINE void Row(Color32* t, Color32* g, const Color32* k, int count, Color32* m, Color32* gm,
                    Color32 color, Reach sp = {}) {
    if constexpr (Spans) {
        if (!sp.Any()) return MaskRow<Glitter, Mirror>(g, count, gm);
    }
    const hn::ScalableTag<uint32_t> d;
    const hn::CappedTag<uint32_t, 8> d8;
    const hn::CappedTag<uint32_t, 4> d4;
    const uint32_t b = pack(color);
#if HWY_TARGET == HWY_SCALAR
    // The fallback of compilers without the 128-bit emulation has one lane and no bytes
    // to shuffle: the rule itself.
    (void)d, (void)d8, (void)d4, (void)b, (void)sp;
    texels<Glitter, Mirror>(t, g, k, count, m, gm, color);
#else
    if (count >= int(hn::Lanes(d))) {
        RowOf<Corrector, Glitter, Mirror, Spans>(d, t, g, k, count, m, gm, b, sp);
    } else if (hn::MaxLanes(d) > 8 && count >= 8) {
        RowOf<Corrector, Glitter, Mirror, Spans>(d8, t, g, k, count, m, gm, b, sp);
    } else if (hn::MaxLanes(d) > 4 && count >= 4) {
        RowOf<Corrector, Glitter, Mirror, Spans>(d4, t, g, k, count, m, gm, b, sp);
    } else {
        texels<Glitter, Mirror>(t, g, k, count, m, gm, color);
    }
#endif
}

// Spans: the brush's row spans are given; vectors of the canvas they do not reach are
// left alone, only their mask is written.
template <bool Corrector, bool Glitter, bool Mirror, bool Spans>
void Dab(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
         Color32 color) {
    const int x0 = x - clip.left, x1 = x + clip.right; // columns, inclusive
    const int lastLeft = (c.W - 1) / 2;
    // Rows do not touch each other (a texel's mirror lies on its own row), so narrow row
    // parts go two rows at a time where a vector holds eight texels.
#if HWY_TARGET == HWY_SCALAR
    constexpr bool kPairs = false;
#else
    constexpr bool kPairs = hn::MaxLanes(hn::ScalableTag<uint32_t>()) >= 8;
#endif
    const Strides st{c.W, b.width};
    // Canvas column of brush column 0, and brush row of canvas row y: from the centre
    // texel's column and row, which a division would take longer to find than small
    // brushes take to paint.
    int spanX = x - b.halfWidth, spanRow = b.halfHeight;
    if constexpr (Spans) {
        if (b.halfHeight * b.width + b.halfWidth != b.centre)
            spanX = x - b.centre % b.width, spanRow = b.centre / b.width;
    }
    for (int by = -clip.down; by <= clip.up; ++by) {
        const bool pair = kPairs && by < clip.up;
        const ptrdiff_t rowStart = ptrdiff_t(y + by) * c.W;
        const Color32* kr = b.texels + (b.centre + by * b.width - clip.left);
        // Canvas columns [s0, s1] under each row's span.
        int s0[2] = {0, 0}, s1[2] = {-1, -1};
        if constexpr (Spans) {
            for (int r = 0; r < (pair ? 2 : 1); ++r) {
                const RowSpan sp = b.spans[spanRow + by + r];
                s0[r] = spanX + sp.begin;
                s1[r] = spanX + sp.end - 1;
            }
        }
        // Mirror writes land in the other half; the left part (columns up to the centre)
        // reads only original texels, the right part then reads what the left part
        // mirrored there.
        for (int part = 0; part < (Mirror ? 2 : 1); ++part) {
            const int from = !Mirror || part == 0 ? x0 : std::max(x0, lastLeft + 1);
            const int to = !Mirror ? x1 : part == 0 ? std::min(x1, lastLeft) : x1;
            if (from > to) continue;
            const int count = to - from + 1;
            const ptrdiff_t ti = rowStart + from, mi = rowStart + (c.W - 1 - from);
            Color32* const mt = Mirror ? c.canvas + mi : nullptr;
            Color32* const mg = Mirror ? c.mask + mi : nullptr;
            Reach reach[2];
            if constexpr (Spans) {
                for (int r = 0; r < 2; ++r)
                    reach[r] = {std::max(s0[r], from) - from, std::min(s1[r], to) - from};
            }
#if HWY_TARGET != HWY_SCALAR
            if constexpr (kPairs) {
                if (pair && count >= 4 && count < 8) {
                    if (!Spans || reach[0].Any() || reach[1].Any())
                        RowPair<Corrector, Glitter, Mirror>(
                            c.canvas + ti, c.mask + ti, kr + (from - x0), count, mt, mg, color, st);
                    else
                        for (int r = 0; r < 2; ++r)
                            MaskRow<Glitter, Mirror>(c.mask + ti + r * st.canvas, count,
                                                     Mirror ? mg + r * st.canvas : nullptr);
                    continue;
                }
                // Only where whole vectors hold eight texels: with sixteen the tail costs
                // more than the second whole vector it saves (measured).
                constexpr int lanesN = int(hn::MaxLanes(hn::ScalableTag<uint32_t>()));
                if (lanesN == 8 && pair && count > lanesN && count % lanesN != 0 &&
                    count % lanesN <= 4) {
                    RowPairTail<Corrector, Glitter, Mirror, Spans>(c.canvas + ti, c.mask + ti,
                                                                   kr + (from - x0), count, mt, mg,
                                                                   color, st, reach);
                    continue;
                }
            }
#endif
            for (int r = 0; r < (pair ? 2 : 1); ++r)
                Row<Corrector, Glitter, Mirror, Spans>(
                    c.canvas + ti + r * st.canvas, c.mask + ti + r * st.canvas,
                    kr + (from - x0) + r * st.brush, count, Mirror ? mt + r * st.canvas : nullptr,
                    Mirror ? mg + r * st.canvas : nullptr, color, reach[r]);
        }
        if (pair) ++by;
    }
}

template <bool Spans>
void DabOf(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
           Color32 color, bool glitter, bool mirror) {
    if (color.a == 0) {
        if (mirror)
            Dab<true, false, true, Spans>(c, b, x, y, clip, color);
        else
            Dab<true, false, false, Spans>(c, b, x, y, clip, color);
    } else if (glitter) {
        if (mirror)
            Dab<false, true, true, Spans>(c, b, x, y, clip, color);
        else
            Dab<false, true, false, Spans>(c, b, x, y, clip, color);
    } else {
        if (mirror)
            Dab<false, false, true, Spans>(c, b, x, y, clip, color);
        else
            Dab<false, false, false, Spans>(c, b, x, y, clip, color);
    }
}

} // namespace

void CompositeDabT(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
                   Color32 color, bool glitter, bool mirror) {
    if (clip.empty()) return;
    if (b.spans && clip.left + clip.right + 1 >= kSpansFrom)
        DabOf<true>(c, b, x, y, clip, color, glitter, mirror);
    else
        DabOf<false>(c, b, x, y, clip, color, glitter, mirror);
}

void CompositeRowT(Color32* canvas, Color32* mask, const Color32* brush, int count,
                   Color32* canvasMirror, Color32* maskMirror, Color32 color, bool glitter) {
    if (count <= 0) return;
    const bool mirror = canvasMirror != nullptr;
    if (color.a == 0) {
        if (mirror)
            Row<true, false, true>(canvas, mask, brush, count, canvasMirror, maskMirror, color);
        else
            Row<true, false, false>(canvas, mask, brush, count, nullptr, nullptr, color);
    } else if (glitter) {
        if (mirror)
            Row<false, true, true>(canvas, mask, brush, count, canvasMirror, maskMirror, color);
        else
            Row<false, true, false>(canvas, mask, brush, count, nullptr, nullptr, color);
    } else {
        if (mirror)
            Row<false, false, true>(canvas, mask, brush, count, canvasMirror, maskMirror, color);
        else
            Row<false, false, false>(canvas, mask, brush, count, nullptr, nullptr, color);
    }
}

void DivideBatchT(const uint32_t* n, const uint32_t* s, uint32_t* q, int count) {
    const hn::ScalableTag<uint32_t> d;
    const hn::RebindToSigned<decltype(d)> di;
    const hn::RebindToFloat<decltype(d)> df;
    const int lanesN = int(hn::Lanes(d));
    int i = 0;
    for (; i + lanesN <= count; i += lanesN) {
        const auto inv = Reciprocal(d, hn::LoadU(d, s + i));
        const auto r = Quotient(df, hn::BitCast(di, hn::LoadU(d, n + i)), inv);
        hn::StoreU(hn::Sub(r, hn::Set(d, kRoundBits)), d, q + i);
    }
    for (; i < count; ++i)
        q[i] = n[i] / s[i];
}

int64_t TargetT() {
    return HWY_TARGET;
}

} // namespace HWY_NAMESPACE
} // namespace paint
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace paint {

HWY_EXPORT(CompositeDabT);
HWY_EXPORT(CompositeRowT);
HWY_EXPORT(DivideBatchT);
HWY_EXPORT(TargetT);

TexelResult CompositeTexel(eng::Color32 C, eng::Color32 K, eng::Color32 color) {
    if (C == color) return {C, C, K.a > 0};
    if (K.a == 0) return {C, C, false};
    eng::Color32 N;
    if (color.a != 0) {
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

std::vector<RowSpan> BrushRowSpans(const eng::Color32* texels, int width, int height) {
    std::vector<RowSpan> out(size_t(std::max(height, 0)));
    for (int r = 0; r < height; ++r) {
        const eng::Color32* row = texels + ptrdiff_t(r) * width;
        int b = 0, e = width;
        while (b < e && row[b].a == 0)
            ++b;
        while (e > b && row[e - 1].a == 0)
            --e;
        if (b < e) out[size_t(r)] = {b, e};
    }
    return out;
}

DabClip ClipDab(const CanvasView& c, const BrushView& b, int x, int y) {
    return ClipDab(c, b, x, y, {0, 0, c.W, c.H});
}

DabClip ClipDab(const CanvasView& c, const BrushView& b, int x, int y, const TexelRect& within) {
    const TexelRect r = within.Clipped(c.W, c.H);
    if (r.empty()) return {0, -1, 0, -1};
    return {std::min(x - r.x0, b.halfWidth), std::min(r.x1 - 1 - x, b.halfWidth),
            std::min(y - r.y0, b.halfHeight), std::min(r.y1 - 1 - y, b.halfHeight)};
}

namespace {

// What the machine runs, read before any selection narrows it.
int64_t runnable() {
    static const int64_t mask = hwy::SupportedTargets() & HWY_TARGETS;
    return mask;
}

} // namespace

std::vector<int64_t> KernelTargets() {
    std::vector<int64_t> out;
    for (int64_t m = runnable(); m != 0; m &= m - 1)
        out.push_back(m & -m); // lower bits are the better targets
    return out;
}

const char* KernelTargetName(int64_t target) {
    return hwy::TargetName(target);
}

int64_t ActiveKernelTarget() {
    runnable();
    return HWY_DYNAMIC_DISPATCH(TargetT)();
}

bool SelectKernelTarget(int64_t target) {
    const int64_t all = runnable();
    if (target != 0 && ((target & (target - 1)) != 0 || (target & all) == 0)) return false;
    hwy::SetSupportedTargetsForTest(target);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    return true;
}

void CompositeDab(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
                  eng::Color32 color, bool glitter, bool mirror) {
    HWY_DYNAMIC_DISPATCH(CompositeDabT)(c, b, x, y, clip, color, glitter, mirror);
}

void CompositeRow(eng::Color32* canvas, eng::Color32* mask, const eng::Color32* brush, int count,
                  eng::Color32* canvasMirror, eng::Color32* maskMirror, eng::Color32 color,
                  bool glitter) {
    HWY_DYNAMIC_DISPATCH(CompositeRowT)
    (canvas, mask, brush, count, canvasMirror, maskMirror, color, glitter && color.a != 0);
}

void DivideBatch(const uint32_t* n, const uint32_t* s, uint32_t* q, int count) {
    HWY_DYNAMIC_DISPATCH(DivideBatchT)(n, s, q, count);
}

} // namespace paint
#endif
