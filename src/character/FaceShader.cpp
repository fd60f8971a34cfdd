#include "src/character/FaceShader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"

void FaceShader::Awake() {
    auto* renderer = sceneObject().GetComponent<eng::Renderer>();
    if (!renderer || renderer->materials.empty() || !renderer->materials[0]) {
        eng::Log::Error("FaceShader: object " + sceneObject().name + " has no face material");
        return;
    }
    shaderFaca = renderer->materials[0];
    CreateCanvases();
    if (texMakeupMasks) shaderFaca->SetTexture("_MakeupMasks", texMakeupMasks);
}

void FaceShader::CreateCanvases() {
    if (!texFarbanje) {
        eng::Log::Error("FaceShader: no canvas template (texFarbanje) on " + sceneObject().name);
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
