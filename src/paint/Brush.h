// Brush: the built brush, its texels (row-major, bottom row first) and its shape, from the
// brush settings:
//   parametric or spray: a (2p + 1)^2 disc of radius p = poludimenzija, every texel the
//     paint colour, alpha = falloff curve (fallofKriva / fallofKrivaSprej) at d / p times
//     intenzitetAlfe, truncated;
//   texture: the brush picture (or a 127 x 127 stamp cell of the 1024 x 1024 atlas),
//     point-sampled down by scaleTex keeping the last texel of every block, optionally
//     tinted with the paint colour (near-white texels keep their own).
// Built once per change of settings, with each row's non-zero span, so the kernel only looks
// texels up and skips what the brush leaves alone; view() is what the kernel reads. Settings that
// make no brush are logged and leave it as it was.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"
#include "src/paint/FalloffCurve.h"
#include "src/paint/PaintKernel.h"
#include "src/paint/Point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paint {

// What the scene, the paint manager and the stroke driver set about the brush and the
// paint. Farbanje carries them under these names.
struct BrushSettings {
    BrushSettings(); // the falloff curves' default keys

    std::shared_ptr<eng::Texture> teksturaCetkice; // scene: texture brush / stamp atlas
    bool sprejCetkica = false;                     // scene: the spray brush
    bool parametarskaCetkica = true;               // scene: the round brush (neither: texture)
    bool promenjeniParametri = false;          // scene: rebuild the brush on the driver's next run
    FalloffCurve fallofKriva;                  // parametric brush alpha over relative distance
    FalloffCurve fallofKrivaSprej;             // spray brush alpha
    uint8_t intenzitetAlfe = 255;              // scene: peak brush alpha
    int32_t poludimenzija = 9;                 // scene: current radius (changes during strokes)
    int32_t poludimenzijaMax = 9;              // full radius; set from poludimenzija at start
    eng::Color32 bojaAlfe{255, 255, 255, 255}; // scene: paint colour; alpha 0 removes paint
    int32_t suzenjeNaKraju = 1;                // radius step of the end taper
    int32_t suzenjeNaPocetku = 1;              // radius step of the start growth
    int32_t scaleTex = 2;                      // down-scaling of texture brushes
    int32_t stikerX = 0, stikerY = 0;          // scene: stamp cell (row from top, column from left)
    bool teksturaSaBojenjem = false;           // scene: tint texture brushes with the paint colour
    bool isTackastaPecat = false;              // scene: the texture brush is a 127 x 127 stamp
    std::string lakType = "glitter";           // "glitter" also writes the glitter mask
};

struct BrushShape {
    Point size;             // width and height in texels
    int32_t halfWidth = 0;  // columns painted left and right of the centre
    int32_t halfHeight = 0; // rows painted below and above it
    int32_t centre = 0;     // index of the centre texel
};

class Brush {
  public:
    bool Build(const BrushSettings& s); // false (logged): the brush stays as it was
    bool ready() const;                 // texels for the whole shape
    BrushView view() const;
    const std::vector<eng::Color32>& texels() const { return texels_; }
    const BrushShape& shape() const { return shape_; }

  private:
    bool BuildRound(const BrushSettings& s);
    bool BuildFromPicture(const BrushSettings& s);
    // Every build ends here, with its texels in place.
    void Finish(BrushShape shape);

    std::vector<eng::Color32> texels_;
    std::vector<RowSpan> spans_; // each row's non-zero columns, made with the texels
    BrushShape shape_;
};

} // namespace paint
