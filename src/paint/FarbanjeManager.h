// FarbanjeManager: turns the player's make-up choices into painting settings on the
// Farbanje beside it. Entering a paint mode picks the canvas pair, the mode's brush and
// the part's remembered colour; the colour list applies a colour; the brush controls
// apply presets; the copy and clear controls run the region operations for the current
// part and side. The current colour of each part is static: it survives mode switches
// and starts as the catalogue's start colour (SetStartColors, called by the scene's
// start-up with what the catalogue read handed back).
//
// Entering a mode (SetMode) takes the part's pair and parametric brush from parts::kParts
// (intenzitetAlfe 255) and its colour slot (colorLipstick, colorEyeshadow, colorPowder,
// colorEyeliner).
// Every preset and colour change sets promenjeniParametri, so the stroke driver
// rebuilds the brush (with the new colour) before it paints again.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Text.h"
#include "src/catalogue/CatalogueRecords.h"
#include "src/core/Parts.h"
#include "src/paint/Farbanje.h"

#include <memory>
#include <string>

class FarbanjeManager : public eng::Component {
  public:
    using ColorRef = std::shared_ptr<LipstickItem>;

    eng::Ref<Farbanje> farbanje;        // the Farbanje on this object, found on Awake
    eng::Ref<eng::Renderer> renderHead; // scene: its first material's shader is switched
    std::string shaderHigh, shaderLow;  // scene: shader names of the head material
    eng::Ref<eng::Text> btnChange;      // scene: label of the shader switch control

    // The four current colours := the catalogue's start colours (empty slots included):
    //   lipstick -> colorLipstick   eyeshadow -> colorEyeshadow
    //   powder -> colorPowder       eyeliner -> colorEyeliner
    static void SetStartColors(const ShopStartColors& colors);
    static ColorRef& ColorOf(const parts::Part& part); // the part's colour slot

    // Brush presets.
    void GetSmallBrush();       // parametric, radius 3, growth 0
    void GetMediumBrush();      // parametric, radius 9, growth 1
    void GetLargeBrush();       // parametric, radius 20, growth 2
    void GetPointBrushFull();   // tinted texture brush at full size
    void GetPointBrushHalf();   // ... half size
    void GetPointBrushQuater(); // ... quarter size
    void GetSprejCetkicu();     // spray, radius 100

    void SetMode(); // the current mode's pair, brush and colour (paint modes only)
    // Makes `color` the current part's colour and the paint colour; alpha 0 erases.
    void SetMakeUpColor(const ColorRef& color);
    void CopySimetric();           // mirror copy of the current part from the chosen side
    void ClearCurretnPartDesign(); // clears the current part on the chosen side (Idle: all)
    void ChangeShader();           // toggles the head between shaderHigh and shaderLow

    void Awake() override;
    void Start() override;

  private:
    Farbanje* Paint(const char* what) const; // the Farbanje, or null with a logged error
    void Parametric(int32_t radius, int32_t growth);
    void PointBrush(int32_t scale);
};
