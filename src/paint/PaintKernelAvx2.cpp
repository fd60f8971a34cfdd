// The AVX2 build of the compositing kernel, picked at load time on machines that have it
// (PaintKernel.cpp). Same results as the per-texel rule; only the order of work inside a
// row part changes, which the rule allows (texels of a part never read each other).
//
// Eight texels per chunk in 32-bit lanes. The weighted mean needs a true division per
// channel: n = C.c * C.a + K.c * K.a comes out of one multiply-add on 16-bit pairs, and
// floor(n / s) is n * (1 / s) in float plus a small bias, truncated (see DivideBatch).
// Rows shorter than a chunk run as one chunk whose extra lanes only rewrite what they
// read; the brush is read with a masked load there, so nothing outside it is touched.
#include "src/paint/PaintKernel.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <cstddef>

#define GLAM_AVX2 __attribute__((target("avx2,fma")))
#define GLAM_AVX2_INLINE inline __attribute__((target("avx2,fma"), always_inline))

namespace paint::detail {
namespace {

using eng::Color32;

// Rows at or left of the centre column and rows right of it are separate parts (see
// CompositeDab); lane masks for the first/last lanes of a chunk that lie outside a part.
alignas(32) const int32_t kLaneMask[24] = {-1, -1, -1, -1, -1, -1, -1, -1, 0,  0,  0,  0,
                                           0,  0,  0,  0,  -1, -1, -1, -1, -1, -1, -1, -1};

GLAM_AVX2_INLINE __m256i load(const Color32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
GLAM_AVX2_INLINE void store(Color32* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
// Lanes 0 .. n-1 set (n in 0..8).
GLAM_AVX2_INLINE __m256i firstLanes(int n) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMask + 8 - n));
}
// Lanes n .. 7 set (n in 0..8).
GLAM_AVX2_INLINE __m256i lastLanes(int n) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMask + 16 - n));
}

// Truncated n / s for n <= 255 * s, s in 1..510, in float without conversions on the way
// in (the one conversion unit is what limits this loop): an integer x below 2^23 ored into
// the bits of 2^23 is the float 2^23 + x. With i = RN((1 + 2^-19) / s),
// fma(2^23 + n, i, -2^23 * i) is RN(n * i) (the product is exact inside the fma, -2^23 * i
// is exact), and truncating it gives floor(n / s): the factor 1 + 2^-19 outweighs the two
// roundings (2^-24 each), so an exact quotient never drops below its integer, and with
// q <= 255 it adds less than 256 * 2.1e-6 < 1/510 to n / s, whose fraction is at most
// (s - 1) / s. DivideBatch runs this and the tests check it for every n and s.
struct Divisor {
    __m256 i, c; // i and -2^23 * i
};
constexpr int32_t kMagic = 0x4B000000;       // the float 2^23
GLAM_AVX2_INLINE __m256 asFloat(__m256i x) { // x < 2^23
    return _mm256_sub_ps(_mm256_castsi256_ps(_mm256_or_si256(x, _mm256_set1_epi32(kMagic))),
                         _mm256_set1_ps(8388608.f));
}
GLAM_AVX2_INLINE Divisor divisor(__m256i s) {
    const __m256 i = _mm256_div_ps(_mm256_set1_ps(1.f + 1.f / 524288.f), asFloat(s));
    return {i, _mm256_mul_ps(i, _mm256_set1_ps(-8388608.f))};
}
GLAM_AVX2_INLINE __m256i divide(__m256i n, const Divisor& d) {
    const __m256 big = _mm256_castsi256_ps(_mm256_or_si256(n, _mm256_set1_epi32(kMagic)));
    return _mm256_cvttps_epi32(_mm256_fmadd_ps(big, d.i, d.c));
}

struct Consts {
    __m256i boja, ones;
    __m256i cR, kR, cG, kG, cB, kB; // byte c of a texel to the low / high 16-bit half
    __m256i transpose;              // r0..3 g0..3 b0..3 a0..3 -> r0 g0 b0 a0 ...
    __m256i alphaAll;               // byte 3 of a texel into all four
    __m256i alphaAllRev;            // the same, texels of each 128-bit half reversed
};

// Texels 7..0: a cheap in-half reversal and a swap of the halves, cheaper than vpermd.
GLAM_AVX2_INLINE __m256i reverse(__m256i v) {
    const __m256i r = _mm256_shuffle_epi32(v, 0x1B);
    return _mm256_permute2x128_si256(r, r, 1);
}
GLAM_AVX2_INLINE __m256i swapHalves(__m256i v) {
    return _mm256_permute2x128_si256(v, v, 1);
}

GLAM_AVX2_INLINE Consts makeConsts(uint32_t boja) {
    Consts k;
    k.boja = _mm256_set1_epi32(int32_t(boja));
    k.ones = _mm256_set1_epi32(-1);
    k.cR = _mm256_setr_epi8(0, -128, -128, -128, 4, -128, -128, -128, 8, -128, -128, -128, 12, -128,
                            -128, -128, 0, -128, -128, -128, 4, -128, -128, -128, 8, -128, -128,
                            -128, 12, -128, -128, -128);
    k.kR = _mm256_setr_epi8(-128, -128, 0, -128, -128, -128, 4, -128, -128, -128, 8, -128, -128,
                            -128, 12, -128, -128, -128, 0, -128, -128, -128, 4, -128, -128, -128, 8,
                            -128, -128, -128, 12, -128);
    k.cG = _mm256_setr_epi8(1, -128, -128, -128, 5, -128, -128, -128, 9, -128, -128, -128, 13, -128,
                            -128, -128, 1, -128, -128, -128, 5, -128, -128, -128, 9, -128, -128,
                            -128, 13, -128, -128, -128);
    k.kG = _mm256_setr_epi8(-128, -128, 1, -128, -128, -128, 5, -128, -128, -128, 9, -128, -128,
                            -128, 13, -128, -128, -128, 1, -128, -128, -128, 5, -128, -128, -128, 9,
                            -128, -128, -128, 13, -128);
    k.cB = _mm256_setr_epi8(2, -128, -128, -128, 6, -128, -128, -128, 10, -128, -128, -128, 14,
                            -128, -128, -128, 2, -128, -128, -128, 6, -128, -128, -128, 10, -128,
                            -128, -128, 14, -128, -128, -128);
    k.kB = _mm256_setr_epi8(-128, -128, 2, -128, -128, -128, 6, -128, -128, -128, 10, -128, -128,
                            -128, 14, -128, -128, -128, 2, -128, -128, -128, 6, -128, -128, -128,
                            10, -128, -128, -128, 14, -128);
    k.transpose = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                   12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    k.alphaAll = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3,
                                  3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    k.alphaAllRev = _mm256_setr_epi8(15, 15, 15, 15, 11, 11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3, 15, 15,
                                     15, 15, 11, 11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3);
    return k;
}

// The new value of eight texels C under brush texels K (lanes in `keep` are C).
template <bool Korektor>
GLAM_AVX2_INLINE __m256i composite(const Consts& k, __m256i C, __m256i K, __m256i ka,
                                   __m256i keep) {
    const __m256i ca = _mm256_srli_epi32(C, 24);
    __m256i N;
    if constexpr (Korektor) {
        // Alpha 0 under a strong brush (ca == 0 gives 0 through the min as well).
        __m256i na = _mm256_min_epu32(_mm256_sub_epi32(_mm256_set1_epi32(255), ka), ca);
        na = _mm256_min_epu32(na, _mm256_set1_epi32(230));
        na = _mm256_andnot_si256(_mm256_cmpgt_epi32(ka, _mm256_set1_epi32(149)), na);
        N = _mm256_or_si256(_mm256_and_si256(C, _mm256_set1_epi32(0x00FFFFFF)),
                            _mm256_slli_epi32(na, 24));
    } else {
        const __m256i s = _mm256_add_epi32(ca, ka);
        const Divisor inv = divisor(s); // s == 0 only where K.a == 0: kept lanes
        const __m256i w = _mm256_blend_epi16(ca, _mm256_srli_epi32(K, 8), 0xAA); // ca | ka<<16
        const __m256i nr = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_shuffle_epi8(C, k.cR), _mm256_shuffle_epi8(K, k.kR)), w);
        const __m256i ng = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_shuffle_epi8(C, k.cG), _mm256_shuffle_epi8(K, k.kG)), w);
        const __m256i nb = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_shuffle_epi8(C, k.cB), _mm256_shuffle_epi8(K, k.kB)), w);
        const __m256i rg = _mm256_packus_epi32(divide(nr, inv), divide(ng, inv));
        const __m256i ba = _mm256_packus_epi32(divide(nb, inv), s); // s saturates to 255 below
        N = _mm256_shuffle_epi8(_mm256_packus_epi16(rg, ba), k.transpose);
    }
    return _mm256_blendv_epi8(N, C, keep);
}

// One chunk of eight texels: t/g canvas and mask, K the brush texels, mt/mg the mirror
// block (the eight texels ending at the mirror of t[0]), `out` the lanes outside the row.
// The mirror block is read after the texels are stored: inside a short row's chunk the two
// may overlap, and what the mirror must keep is then the value just stored.
template <bool Korektor, bool Glitter, bool Mirror, bool Partial>
GLAM_AVX2_INLINE void chunk(const Consts& k, Color32* t, Color32* g, __m256i K, Color32* mt,
                            Color32* mg, __m256i out) {
    // Everything a whole chunk reads is loaded before it stores: the mask lies a multiple of
    // 4 KiB from the canvas, and a mask load after a canvas store at the same page offset
    // waits for that store.
    const __m256i C = load(t);
    __m256i G = _mm256_setzero_si256(), old = _mm256_setzero_si256();
    if constexpr (Glitter || Partial) G = load(g);
    if constexpr (Mirror && !Partial) old = load(mt);
    const __m256i ka = _mm256_srli_epi32(K, 24);
    __m256i kz = _mm256_cmpeq_epi32(ka, _mm256_setzero_si256());
    if constexpr (Partial) kz = _mm256_or_si256(kz, out);
    const __m256i keep = _mm256_or_si256(kz, _mm256_cmpeq_epi32(C, k.boja));
    __m256i gv = _mm256_setzero_si256(), gr = _mm256_setzero_si256(); // gr: gv reversed
    if constexpr (Glitter) {
        const __m256i sum = _mm256_adds_epu8(G, K); // min(G.a + K.a, 255) in byte 3
        gv = _mm256_shuffle_epi8(sum, k.alphaAll);
        if constexpr (Mirror) gr = swapHalves(_mm256_shuffle_epi8(sum, k.alphaAllRev));
        if constexpr (Partial) {
            gv = _mm256_blendv_epi8(gv, G, out);
            if constexpr (Mirror) gr = reverse(gv);
        }
    } else if constexpr (Partial) {
        gv = _mm256_and_si256(G, out);
    }
    __m256i T = C;
    // Overlapping strokes leave most texels at the paint colour: no arithmetic when
    // nothing changes.
    if (!_mm256_testc_si256(keep, k.ones)) {
        T = composite<Korektor>(k, C, K, ka, keep);
        store(t, T);
    }
    store(g, gv);
    if constexpr (Mirror) {
        // A short row's chunk may reach over its own mirror block: that is read only now.
        if constexpr (Partial) old = load(mt);
        // Inside the brush every lane is mirrored; only its rim keeps mirror texels.
        const __m256i tr = reverse(T);
        if (Partial || !_mm256_testz_si256(kz, kz))
            store(mt, _mm256_blendv_epi8(tr, old, reverse(kz)));
        else
            store(mt, tr);
        if constexpr (Partial) gr = _mm256_blendv_epi8(gr, load(mg), reverse(out));
        store(mg, gr);
    }
}

// The per-texel rule, for rows that cannot take a whole chunk (tiny canvases, corners).
template <bool Korektor, bool Glitter, bool Mirror>
void texels(Color32* t, Color32* g, const Color32* kb, int count, Color32* m, Color32* gm,
            Color32 boja) {
    for (int i = 0; i < count; ++i) {
        const TexelResult r = CompositeTexel(t[i], kb[i], boja);
        t[i] = r.t;
        if (Mirror && r.writeM) m[-i] = r.m;
        Color32 gv{};
        if constexpr (Glitter) {
            const int a = g[i].a + kb[i].a;
            const uint8_t v = uint8_t(a > 255 ? 255 : a);
            gv = {v, v, v, v};
        }
        g[i] = gv;
        if constexpr (Mirror) gm[-i] = gv;
    }
}

struct Row {
    Color32* t;       // first canvas texel
    Color32* g;       // first mask texel
    const Color32* k; // first brush texel
    int count;        // texels
    Color32* m;       // mirror of t[0] (mirror mode)
    Color32* gm;      // mirror of g[0]
    ptrdiff_t index;  // of t[0] in the canvas
    ptrdiff_t mIndex; // of m[0]
};

template <bool Korektor, bool Glitter, bool Mirror>
GLAM_AVX2_INLINE void row(const Consts& k, const Row& r, ptrdiff_t texelsInCanvas, Color32 boja) {
    if (r.count >= 8) {
        // The chunk over the last texels goes first, its leading lanes rewriting texels
        // the whole chunks then do: its stores have left the store buffer by then.
        const int rest = r.count & 7;
        if (rest) {
            const int j = r.count - 8;
            chunk<Korektor, Glitter, Mirror, true>(
                k, r.t + j, r.g + j, load(r.k + j), Mirror ? r.m - j - 7 : nullptr,
                Mirror ? r.gm - j - 7 : nullptr, firstLanes(8 - rest));
        }
        for (int i = 0; i + 8 <= r.count; i += 8)
            chunk<Korektor, Glitter, Mirror, false>(
                k, r.t + i, r.g + i, load(r.k + i), Mirror ? r.m - i - 7 : nullptr,
                Mirror ? r.gm - i - 7 : nullptr, _mm256_setzero_si256());
        return;
    }
    // A short row: one chunk reaching past its end, or else ending at its end, whichever
    // stays inside the canvas (and, in mirror mode, keeps the mirror block inside).
    const int c = r.count;
    const bool ahead = r.index + 8 <= texelsInCanvas && (!Mirror || r.mIndex - 7 >= 0);
    const bool behind = r.index + c - 8 >= 0 && (!Mirror || r.mIndex - (c - 8) < texelsInCanvas);
    if (ahead) {
        const __m256i out = lastLanes(c);
        const __m256i K =
            _mm256_maskload_epi32(reinterpret_cast<const int*>(r.k), _mm256_xor_si256(out, k.ones));
        chunk<Korektor, Glitter, Mirror, true>(k, r.t, r.g, K, Mirror ? r.m - 7 : nullptr,
                                               Mirror ? r.gm - 7 : nullptr, out);
    } else if (behind) {
        const int j = c - 8;
        const __m256i out = firstLanes(8 - c);
        const __m256i K = _mm256_maskload_epi32(reinterpret_cast<const int*>(r.k + j),
                                                _mm256_xor_si256(out, k.ones));
        chunk<Korektor, Glitter, Mirror, true>(k, r.t + j, r.g + j, K,
                                               Mirror ? r.m - j - 7 : nullptr,
                                               Mirror ? r.gm - j - 7 : nullptr, out);
    } else {
        texels<Korektor, Glitter, Mirror>(r.t, r.g, r.k, c, r.m, r.gm, boja);
    }
}

template <bool Korektor, bool Glitter, bool Mirror>
GLAM_AVX2_INLINE void dab(const CanvasView& c, const BrushView& b, int x, int y,
                          const DabClip& clip, Color32 boja, uint32_t bojaU) {
    const Consts k = makeConsts(bojaU);
    const ptrdiff_t n = ptrdiff_t(c.W) * c.H;
    const int x0 = x - clip.levo, x1 = x + clip.desno; // columns, inclusive
    const int lastLeft = (c.W - 1) / 2;
    for (int by = -clip.dole; by <= clip.gore; ++by) {
        const ptrdiff_t rowStart = ptrdiff_t(y + by) * c.W;
        const Color32* kr = b.texels + (b.indexCentra + by * b.width - clip.levo);
        // Mirror writes land in the other half; the left part (columns up to the centre)
        // reads only original texels, the right part then reads what the left part
        // mirrored there.
        for (int part = 0; part < (Mirror ? 2 : 1); ++part) {
            const int from = !Mirror     ? x0
                             : part == 0 ? x0
                                         : (x0 > lastLeft + 1 ? x0 : lastLeft + 1);
            const int to = !Mirror ? x1 : part == 0 ? (x1 < lastLeft ? x1 : lastLeft) : x1;
            if (from > to) continue;
            const ptrdiff_t ti = rowStart + from, mi = rowStart + (c.W - 1 - from);
            const Row r{c.farba + ti,
                        c.maska + ti,
                        kr + (from - x0),
                        to - from + 1,
                        Mirror ? c.farba + mi : nullptr,
                        Mirror ? c.maska + mi : nullptr,
                        ti,
                        mi};
            row<Korektor, Glitter, Mirror>(k, r, n, boja);
        }
    }
}

uint32_t pack(Color32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

} // namespace

GLAM_AVX2
void CompositeDabAvx2(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
                      Color32 boja, bool glitter, bool mirror) {
    if (clip.empty()) return;
    const uint32_t u = pack(boja);
    if (boja.a == 0) {
        if (mirror)
            dab<true, false, true>(c, b, x, y, clip, boja, u);
        else
            dab<true, false, false>(c, b, x, y, clip, boja, u);
    } else if (glitter) {
        if (mirror)
            dab<false, true, true>(c, b, x, y, clip, boja, u);
        else
            dab<false, true, false>(c, b, x, y, clip, boja, u);
    } else {
        if (mirror)
            dab<false, false, true>(c, b, x, y, clip, boja, u);
        else
            dab<false, false, false>(c, b, x, y, clip, boja, u);
    }
}

namespace {
template <bool Korektor, bool Glitter, bool Mirror>
GLAM_AVX2_INLINE void openRow(Color32* farba, Color32* maska, const Color32* cetkica, int count,
                              Color32* fm, Color32* mm, Color32 boja) {
    // No canvas bounds here: whole chunks only, the rest texel by texel.
    const Consts k = makeConsts(pack(boja));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        chunk<Korektor, Glitter, Mirror, false>(
            k, farba + i, maska + i, load(cetkica + i), Mirror ? fm - i - 7 : nullptr,
            Mirror ? mm - i - 7 : nullptr, _mm256_setzero_si256());
    texels<Korektor, Glitter, Mirror>(farba + i, maska + i, cetkica + i, count - i,
                                      Mirror ? fm - i : nullptr, Mirror ? mm - i : nullptr, boja);
}
} // namespace

GLAM_AVX2
void CompositeRowAvx2(Color32* farba, Color32* maska, const Color32* cetkica, int count,
                      Color32* farbaMirror, Color32* maskaMirror, Color32 boja, bool glitter) {
    if (count <= 0) return;
    const bool mirror = farbaMirror != nullptr;
    if (boja.a == 0) {
        if (mirror)
            openRow<true, false, true>(farba, maska, cetkica, count, farbaMirror, maskaMirror,
                                       boja);
        else
            openRow<true, false, false>(farba, maska, cetkica, count, nullptr, nullptr, boja);
    } else if (glitter) {
        if (mirror)
            openRow<false, true, true>(farba, maska, cetkica, count, farbaMirror, maskaMirror,
                                       boja);
        else
            openRow<false, true, false>(farba, maska, cetkica, count, nullptr, nullptr, boja);
    } else {
        if (mirror)
            openRow<false, false, true>(farba, maska, cetkica, count, farbaMirror, maskaMirror,
                                        boja);
        else
            openRow<false, false, false>(farba, maska, cetkica, count, nullptr, nullptr, boja);
    }
}

GLAM_AVX2
void DivideBatchAvx2(const uint32_t* n, const uint32_t* s, uint32_t* q, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i nv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(n + i));
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + i), divide(nv, divisor(sv)));
    }
    for (; i < count; ++i)
        q[i] = n[i] / s[i];
}

bool HaveAvx2() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

} // namespace paint::detail

#endif
