// TextureScale: resizes a texture in place, bilinear or point, with the target rows cut
// among the shared worker pool's threads. The pattern's half-size atlas and the design
// thumbnail use it.
//
// Bilinear, from W x H to W2 x H2: step rX = (W - 1) / W2, rY = (H - 1) / H2; target
// (x, y) mixes the four source texels around (x * rX, y * rY), without clamping the mix.
// The rows go to min(workers, H2) near-equal bands, run on the pool's threads and the
// calling thread (eng::WorkerPool), which returns when all are done.
// Every texel is computed the same way whatever the split, so the result never depends
// on the number of workers.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"

#include <span>

class TextureScale {
  public:
    // Resizes tex to newWidth x newHeight and applies it; workers 0 = the processor
    // count. A size below 1 (or a texture without texels) is logged and changes nothing.
    static void ThreadedScale(eng::Texture& tex, int newWidth, int newHeight, bool useBilinear,
                              int workers = 0);
    // The same into an array: src is w x h, dst (w2 x h2) is written whole. False (and
    // nothing written) when a size is below 1 or an array has the wrong length.
    static bool Scale(std::span<const eng::Color32> src, int w, int h, std::span<eng::Color32> dst,
                      int w2, int h2, bool useBilinear, int workers = 0);
};
