// FaceShader: the face material's slots. Here: the four make-up canvases, made from the
// template texFarbanje when the scene wakes (before anyone reads them) and reached by
// the rest of the game only through the getters and setters below, and the make-up masks
// that shape what the canvases show.
//   red pair:   "_Makeup"      + "_MaskaSljokice"       (cheeks, eyeliner)
//   green pair: "_MakeupGreen" + "_MaskaSljokiceGreen"  (lips, eyeshadow)
// The face material owns the canvases; painters only hold references. The shaders that
// read these slots ("ShaderPhisics", "ShaderLit") are in HeadShaders.cpp.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <memory>

class FaceShader : public eng::Component {
  public:
    // The template's size, fixed by the painting code; another one stops the game at start.
    static constexpr int kCanvasSize = 512;
    std::shared_ptr<eng::Texture> texFarbanje; // scene: canvas template (512 x 512 RGBA)
    std::shared_ptr<eng::Material> shaderFaca; // the face mesh's own first material
    // scene: where each make-up part shows ("_MakeupMasks"); the canvases stay as painted
    std::shared_ptr<eng::Texture> texMakeupMasks;

    void Awake() override;

    void SetRedTex(std::shared_ptr<eng::Texture> tex); // "_Makeup"
    std::shared_ptr<eng::Texture> GetRedTex() const;
    void SetGreenTex(std::shared_ptr<eng::Texture> tex); // "_MakeupGreen"
    std::shared_ptr<eng::Texture> GetGreenTex() const;
    void SetRedSljokiceTex(std::shared_ptr<eng::Texture> tex); // "_MaskaSljokice"
    std::shared_ptr<eng::Texture> GetRedSljokiceTex() const;
    void SetGreenSljokiceTex(std::shared_ptr<eng::Texture> tex); // "_MaskaSljokiceGreen"
    std::shared_ptr<eng::Texture> GetGreenSljokiceTex() const;

  private:
    void CreateCanvases();
    void SetSlot(const char* slot, std::shared_ptr<eng::Texture> tex);
    std::shared_ptr<eng::Texture> GetSlot(const char* slot) const;
};
