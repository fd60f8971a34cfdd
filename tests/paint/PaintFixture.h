// A Farbanje on a scene object with its own blank 512 x 512 canvas pair, no frames run.
#pragma once
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"

#include <gtest/gtest.h>

#include <memory>

// The casts keep only the low 8 bits, so channels must lie in 0-255; 256 would come out as 0.
inline eng::Color32 C4(int r, int g, int b, int a) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

inline std::shared_ptr<eng::Texture> Canvas(eng::Color32 fill = {}, int w = 512, int h = 512) {
    // A new texture is allocated on every call, so the fixture's canvas and mask do not share
    // pixels.
    auto t = std::make_shared<eng::Texture>(w, h);
    for (auto& p : t->Pixels())
        p = fill;
    return t;
}

class PaintFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        f = scene.CreateObject("Paint")->AddComponent<Farbanje>();
        f->teksturaFarbe = canvas;
        f->teksturaFarbeMaskaSljokice = mask;
        f->lakType = "";
        f->UcitajFarbu();
    }
    // A parametric brush of radius p in colour c.
    void Parametric(int p, eng::Color32 c = C4(200, 100, 50, 255)) {
        f->parametarskaCetkica = true;
        f->sprejCetkica = false;
        f->poludimenzija = f->poludimenzijaMax = p;
        f->bojaAlfe = c;
        // The fields above are written directly, so the brush array has to be rebuilt after them.
        f->UcitajCetkicu();
    }
    uint8_t BrushAlpha(int bx, int by) const {
        // bx and by count from the brush centre: in a brush 11 wide, (1, -1) is 10 entries before
        // it.
        return f->arrayCetkice[size_t(f->cetIndexCentra + bx + by * f->dimenzijeCetkice.x)].a;
    }
    // Rows are 512 texels long, so (3, 2) is entry 1027; x must stay in 0-511 or it lands in
    // another row.
    eng::Color32 At(int x, int y) const { return f->arrayFarbe[size_t(y * 512 + x)]; }
    eng::Color32 MaskAt(int x, int y) const {
        return f->arrayFarbeMaskaSljokice[size_t(y * 512 + x)];
    }

    eng::Scene scene;
    std::shared_ptr<eng::Texture> canvas = Canvas(), mask = Canvas();
    Farbanje* f = nullptr;
};
