// PatternCreator: stamps the girl's face pattern (a cell of the pattern atlas, tinted)
// into a copy of her face-type texture, on the left, the right or both sides, and shows
// the result as the face material's main texture. Every blend starts again from the
// clean face-type texture, so a new pattern, colour or side never piles up.
//
// Atlas: 4 x 4 cells, c = atlas width / 4 texels square; cell (X, Y) starts at column
// X * c, row Y * c. Large patterns (size != 0) use the atlas, small ones its half-size
// copy, made once at start. The cell's lower-left corner lands at vecPattrenPosition[size]
// on the left; the right place of column px + k is column Wb - (px + k).
//
// The girl is reached through `girl` (set by the scene); without one nothing is blended.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Texture.h"
#include "src/catalogue/CatalogueRecords.h"
#include "src/character/Girl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

class FaceShader;
class GirlData;

class PatternCreator : public eng::Component, public GirlPatternHooks {
  public:
    enum class PatternPosition : int32_t { Levo = 0, Desno = 1, Obostrano = 2 };

    std::array<glm::vec2, 2> vecPattrenPosition{}; // by size: [0] small, [1] large
    std::shared_ptr<eng::Texture> texBase;         // the clean face-type texture
    std::shared_ptr<eng::Texture> texPattern;      // scene: the pattern atlas
    std::shared_ptr<eng::Texture> texPatternHalf;  // made at start
    eng::Ref<FaceShader> faceShader;               // scene
    eng::Color currentColor{1.f, 0.f, 0.f, 1.f};
    bool isParameterChanged = false; // scene: tuning aid, see Update
    int32_t testX = 0, testY = 0;    // scene: large-pattern position while tuning
    int32_t testTexX = 0;            // scene: the cell blended at start
    int32_t testTexY = 1;
    PatternPosition currentPosition = PatternPosition::Levo;
    std::shared_ptr<eng::Texture> newBlend; // the last blend; replaced by every blend
    std::function<GirlData*()> girl;        // scene: the girl whose look is shown

    void SetPaternItem(const PaternItem& item);
    void SetCurrenPatternPosition(int32_t curPos);
    void SetPaternItemLoad(const PaternItem& item) override;
    void SetPaternColor(const ColorIDRef& color) override; // no re-blend
    void SetPaternColorOnFace(const ColorIDRef& color);    // colour, then blend
    void ShowPatternOnFace() override;                     // the girl's pattern, blended
    // A copy of texBase with the girl's pattern cell (paternX, paternY) stamped in at
    // currentPosition; the plain copy for "null". posMode is not used.
    std::shared_ptr<eng::Texture> BlendPattern(int32_t posMode, int32_t paternX, int32_t paternY);

    void Start() override;
    void Update() override;

    // Why `atlas` cannot be the pattern atlas (empty: it can). Start drops one that cannot.
    static std::string AtlasProblem(const eng::Texture& atlas);

  private:
    bool LoadBase(GirlData& g); // false: no face texture yet (logged)
    void BlendAndShow(int32_t paternX, int32_t paternY);
};
