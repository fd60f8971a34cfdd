// PaintKernel: the inner loop of painting. Lays one brush placement over a paint canvas
// and its glitter mask, texel by texel, in integer arithmetic:
//   canvas C == paint colour      -> C stays (mirror: C is copied where the brush shows)
//   brush K.a == 0                -> nothing is written
//   painting (paint alpha > 0)    -> N.rgb = (C.rgb*C.a + K.rgb*K.a) / s, N.a = min(s, 255),
//                                    s = C.a + K.a, divisions truncating
//   corrector (paint alpha == 0)  -> N.rgb = C.rgb; N.a = 0 if K.a > 149 or C.a == 0,
//                                    else min(C.a, 255 - K.a, 230)
//   glitter mask, every texel of the square: glitter paint -> min(G.a + K.a, 255) in all
//   four channels, anything else -> 0
// Mirror mode repeats every final value at the texel mirrored about the centre column.
// Results are exactly those of the plain per-texel loop (columns ascending, rows within);
// rows are processed in SIMD chunks, and a row that straddles the centre line in mirror
// mode is done left part first, then right part, which keeps that order's semantics.
// A brush may come with its row spans (BrushRowSpans): then vectors of texels outside them,
// where the brush is transparent and the canvas stays as it is, are not read or written on
// the canvas; the glitter mask is still written over the whole square. Placements
// narrower than 128 texels ignore the spans, which cost more there than they save.
// One build per SIMD target from one source, the best the machine runs picked on first
// use. No allocation; the only state is which build runs. Used by Farbanje and the
// benchmarks.
#pragma once
#include "engine/gfx/Color.h"
#include "src/paint/TexelRect.h"

#include <cstdint>
#include <vector>

namespace paint {

struct CanvasView {
    eng::Color32* canvas = nullptr; // paint canvas, W x H, bottom row first
    eng::Color32* mask = nullptr;   // glitter mask, same size
    int W = 0, H = 0;
};

// Brush columns [begin, end) of one row whose alpha is non-zero; begin == end: none.
struct RowSpan {
    int begin = 0, end = 0;
};

// The spans of a brush of width x height texels (row-major, bottom row first), one per row,
// bottom first: row r's span counts columns c of texels[r * width + c]. Computed once when
// a brush is built; a row's zeros between its first and last non-zero texel stay inside.
std::vector<RowSpan> BrushRowSpans(const eng::Color32* texels, int width, int height);

// Brush texel (column c, row r) is texels[r * width + c]. The centre texel texels[centre]
// is column centre % width of row centre / width, and lies on the placement point:
// a placement at (x, y) lays texel (c, r) on canvas texel (x + c - centre % width,
// y + r - centre / width), for the halfWidth columns and halfHeight rows each side.
struct BrushView {
    const eng::Color32* texels = nullptr; // row-major, bottom row first
    int width = 0;                        // row length of texels
    int halfWidth = 0, halfHeight = 0;    // columns / rows each side of the centre
    int centre = 0;                       // index of the centre texel
    // BrushRowSpans of texels (every row of the picture), indexed by brush row r as above;
    // nullptr: every texel of the square is visited.
    const RowSpan* spans = nullptr;
};

struct DabClip {
    int left = 0, right = 0, down = 0, up = 0; // texels painted each side of the point
    bool empty() const { return left + right < 0 || down + up < 0; }
};

// Clip of a placement at (x, y): how far the brush reaches inside the canvas.
DabClip ClipDab(const CanvasView& c, const BrushView& b, int x, int y);
// The same inside both the canvas and `within` (a face part's paint region). A side may
// come out negative: the point itself lies outside and the square begins past it.
// In mirror mode the mirror image of the clipped square is written as well, so it stays
// inside `within` when `within` is its own mirror image.
DabClip ClipDab(const CanvasView& c, const BrushView& b, int x, int y, const TexelRect& within);

// One placement at (x, y) with the given clip.
void CompositeDab(const CanvasView& c, const BrushView& b, int x, int y, const DabClip& clip,
                  eng::Color32 color, bool glitter, bool mirror);

// One row segment: count texels of canvas/mask starting at canvas/mask, brush texels from
// brush. With mirror targets (else nullptr) every result is repeated at canvasMirror[-i]
// and maskMirror[-i]; the caller keeps the straddling order (see above).
void CompositeRow(eng::Color32* canvas, eng::Color32* mask, const eng::Color32* brush, int count,
                  eng::Color32* canvasMirror, eng::Color32* maskMirror, eng::Color32 color,
                  bool glitter);

// The per-texel rule, for tails and tests: new canvas value (or C when none is written)
// and whether the brush writes the mirror texel (and with what).
struct TexelResult {
    eng::Color32 t; // value for the texel itself
    eng::Color32 m; // value for the mirror texel when writeM
    bool writeM = false;
};
TexelResult CompositeTexel(eng::Color32 C, eng::Color32 K, eng::Color32 color);

// q[i] = floor(n[i] / s[i]) through the active build's division (a float reciprocal with a
// small bias, exact for n <= 255 * s, s in 1..510), so tests can check it exhaustively.
void DivideBatch(const uint32_t* n, const uint32_t* s, uint32_t* q, int count);

// The builds of the kernel, one per SIMD target compiled in (bit masks, lower bits better)
// that this machine runs, best first. The best one is active from the start; tests and
// benchmarks may pin one (0 returns to the best; false when the machine cannot run it).
// Pinning changes process-wide state: not while other threads paint.
std::vector<int64_t> KernelTargets();
const char* KernelTargetName(int64_t target);
int64_t ActiveKernelTarget();
bool SelectKernelTarget(int64_t target);

} // namespace paint
