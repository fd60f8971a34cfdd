#include "src/character/FaceShader.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"

void FaceShader::Awake() {
    auto* renderer = sceneObject().GetComponent<eng::Renderer>();
    if (!renderer || renderer->materials.empty() || !renderer->materials[0]) {
        eng::Log::Error("FaceShader: object " + eng::Escaped(sceneObject().name) +
                        " has no face material");
        return;
    }
    shaderFaca = renderer->materials[0];
    CreateCanvases();
    if (texMakeupMasks) shaderFaca->SetTexture("_MakeupMasks", texMakeupMasks);
}

void FaceShader::CreateCanvases() {
    // The painting code works in texels of a 512 x 512 canvas (face areas, mirroring):
    // another size would paint the wrong places, so the game cannot start with it.
    if (!texFarbanje || texFarbanje->width() != kCanvasSize ||
        texFarbanje->height() != kCanvasSize) {
        const std::string size = std::to_string(kCanvasSize) + " x " + std::to_string(kCanvasSize);
        const std::string error =
            !texFarbanje ? "There is no make-up canvas template (" + size + ")"
                         : "The make-up canvas template \"" + eng::Escaped(texFarbanje->name) +
                               "\" is " + std::to_string(texFarbanje->width()) + " x " +
                               std::to_string(texFarbanje->height()) + "; it must be " + size;
        eng::Log::Error("FaceShader: " + error);
        eng::Application::QuitWithError(error);
        return;
    }
    // Four independent copies, so painting one canvas never shows on another.
    SetRedTex(texFarbanje->Clone());
    SetGreenTex(texFarbanje->Clone());
    SetRedSljokiceTex(texFarbanje->Clone());
    SetGreenSljokiceTex(texFarbanje->Clone());
}

void FaceShader::SetSlot(const char* slot, std::shared_ptr<eng::Texture> tex) {
    if (!shaderFaca) {
        eng::Log::Error(std::string("FaceShader: no face material for slot ") + slot);
        return;
    }
    shaderFaca->SetTexture(slot, std::move(tex));
}

std::shared_ptr<eng::Texture> FaceShader::GetSlot(const char* slot) const {
    return shaderFaca ? shaderFaca->GetTexture(slot) : nullptr;
}

void FaceShader::SetRedTex(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_Makeup", std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetRedTex() const {
    return GetSlot("_Makeup");
}
void FaceShader::SetGreenTex(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_MakeupGreen", std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetGreenTex() const {
    return GetSlot("_MakeupGreen");
}
void FaceShader::SetRedSljokiceTex(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_MaskaSljokice", std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetRedSljokiceTex() const {
    return GetSlot("_MaskaSljokice");
}
void FaceShader::SetGreenSljokiceTex(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_MaskaSljokiceGreen", std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetGreenSljokiceTex() const {
    return GetSlot("_MaskaSljokiceGreen");
}
