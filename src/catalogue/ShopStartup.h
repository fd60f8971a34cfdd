// ShopStartup: the catalogue read of the game scene's start-up. Reads "XML/Shop" and,
// when the read succeeds, hands the palettes' start colours to the paint manager's four
// current colours and tints the matching tool models (ToolsManager on or under the
// object "ToolHolder"):
//   Lipstick -> colorLipstick, Lipsticker     Eyeshadow -> colorEyeshadow, Eyeshadow
//   Powder -> colorPowder, Powder             Eyeliner -> colorEyeliner, Eyeliner
// A failed read applies nothing and returns the error: the caller must stop the game
// rather than run on a half-read catalogue.
#pragma once
#include "engine/core/Scene.h"
#include "src/catalogue/Parser.h"

class ShopStartup {
  public:
    static ShopReadResult ReadShop(eng::Scene& scene); // read, then ApplyStartColors on success
    static void ApplyStartColors(eng::Scene& scene, const ShopStartColors& colors);
};
