// FaceShader: every material slot of the head the game writes. The four make-up canvases
// are made from the template texFarbanje when the scene wakes (before anyone reads them)
// and reached by the rest of the game only through the getters and setters below; the
// make-up masks shape what the canvases show.
//   red pair:   "_Makeup"      + "_MaskaSljokice"       (cheeks, eyeliner)
//   green pair: "_MakeupGreen" + "_MaskaSljokiceGreen"  (lips, eyeshadow)
// Besides: the face's base texture, brow band and colours, the lashes' texture and two
// colours, the body's skin and rim colours, and which hair model under "Haircuts" shows.
// It keeps no appearance of its own: the Girl records choices and calls these.
// Parts are found by name from the face mesh: siblings "Eyelashes" and the body,
// "Haircuts" under the head's root (the parent's parent).
// The face material owns the canvases; painters only hold references. The shaders that
// read these slots ("ShaderPhisics", "ShaderLit") are in HeadShaders.cpp.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

class FaceShader : public eng::Component {
  public:
    // The template's size, fixed by the painting code; another one stops the game at start.
    static constexpr int kCanvasSize = 512;
    std::shared_ptr<eng::Texture> texFarbanje; // scene: canvas template (512 x 512 RGBA)
    std::string texFarbanjeWhy; // scene: without a template, its file and why it is not there
    std::shared_ptr<eng::Material> shaderFaca; // the face mesh's own first material
    // scene: where each make-up part shows ("_MakeupMasks"); the canvases stay as painted
    std::shared_ptr<eng::Texture> texMakeupMasks;
    std::shared_ptr<eng::Material> shaderEyelashe; // "Eyelashes"' first material
    eng::Ref<eng::SceneObject> hairHolder;         // "Haircuts": one child per hair model
    std::shared_ptr<eng::Material> shaderBody;     // the body mesh's first material
    eng::Ref<eng::Animator> currentHairAnimator;   // of the hair model last shown, if any

    void Awake() override;

    void SetFaceTexture(std::shared_ptr<eng::Texture> tex); // "_MainTex": the face type's
    void SetBaseTexture(std::shared_ptr<eng::Texture> tex); // "_MainTex" with a pattern in it
    // Colours, 0..1 per channel.
    void SetBrowColor(float r, float g, float b, float a);         // "_BrowColor"
    void SetUnderHairColor(float r, float g, float b, float a);    // the face's "_HairColor"
    void SetHairColor(float r, float g, float b, float a);         // every hair model, and the face
    void SetEyelasheColorEdge(float r, float g, float b, float a); // "_Color1"
    void SetEyelasheColorBase(float r, float g, float b, float a); // "_Color2"
    void SetBrowOffset(float positionY);                           // "_Brows" band: y only, x kept
    void SetEyelasheTexture(std::shared_ptr<eng::Texture> tex);
    void SetBody(const std::string& skin); // skin and rim colours of a face type; others: none
    // Shows the child of hairHolder named `model`, hides the rest; no such child hides all
    // and keeps the remembered animator.
    void SetHairModel(const std::string& model);
    void OpenHairAnimation();
    void CloseHairAnimation();
    void PlayHairAnimation(bool isOpen); // the animator's "IsOpen"

    // A canvas slot by pair and kind (parts::kCanvases); the named ones below call these.
    void SetCanvas(bool isRed, bool isGlitter, std::shared_ptr<eng::Texture> tex);
    std::shared_ptr<eng::Texture> GetCanvas(bool isRed, bool isGlitter) const;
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
    std::shared_ptr<eng::Material> FirstMaterialOfSibling(std::string_view name) const;
    void SetSlot(const char* slot, std::shared_ptr<eng::Texture> tex);
    std::shared_ptr<eng::Texture> GetSlot(const char* slot) const;
};
