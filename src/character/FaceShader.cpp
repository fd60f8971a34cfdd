/*
 * Turns appearance requests into writes on the materials of the face, lashes, body and hair
 * models. Awake must run first: it takes the face material, fills its canvas slots and looks up
 * the other parts by name, and the setters then work on those stored references. Canvas access
 * goes through SetCanvas and GetCanvas, which pick a slot name from a pair and a kind, down to
 * SetSlot and GetSlot. Parts that were not found stay null, and the setters check for that before
 * writing.
 */
#include "src/character/FaceShader.h"
#include "src/core/Parts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"

// The order matters: CreateCanvases writes through shaderFaca, and SetHairModel needs hairHolder.
// Without a face material the method stops before any lookup, so the lash, body and hair
// references stay as they were and their setters have nothing found here to work on.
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
    shaderEyelashe = FirstMaterialOfSibling("Eyelashes");
    // The hair models hang one level higher than the lashes and the body, so this climbs two
    // parents. If either is absent the holder is empty and SetHairModel returns at once.
    eng::SceneObject* parent = sceneObject().parent();
    eng::SceneObject* root = parent ? parent->parent() : nullptr;
    hairHolder.reset(root ? root->Find("Haircuts") : nullptr);
    SetHairModel("Hair01");
    shaderBody = FirstMaterialOfSibling("PLAYER_Girl_Body_Mesh_High_Heels_UVs");
}

// Searches from the parent, so the part must be found under the same parent as the face. A missing
// part costs only a warning: the caller stores null and the setters for that part do nothing.
std::shared_ptr<eng::Material> FaceShader::FirstMaterialOfSibling(std::string_view name) const {
    eng::SceneObject* parent = sceneObject().parent();
    eng::SceneObject* sibling = parent ? parent->Find(name) : nullptr;
    auto* r = sibling ? sibling->GetComponent<eng::Renderer>() : nullptr;
    if (!r || r->materials.empty()) {
        eng::Log::Warning("FaceShader: no material on \"" + eng::Escaped(name) + "\"");
        return nullptr;
    }
    return r->materials[0];
}

// Needs shaderFaca, because each clone of the template goes into one of its slots. On a bad
// template it returns after asking the application to quit, with no canvas set.
void FaceShader::CreateCanvases() {
    // The painting code works in texels of a 512 x 512 canvas (face areas, mirroring):
    // another size would paint the wrong places, so the game cannot start with it.
    if (!texFarbanje || texFarbanje->width() != kCanvasSize ||
        texFarbanje->height() != kCanvasSize) {
        const std::string size = std::to_string(kCanvasSize) + " x " + std::to_string(kCanvasSize);
        // A missing template reports the required size and, if known, the reason in
        // texFarbanjeWhy. One of the wrong size reports both sizes, for example "is 256 x 256; it
        // must be 512 x 512".
        const std::string error =
            !texFarbanje ? "There is no make-up canvas template (" + size + ")" +
                               (texFarbanjeWhy.empty() ? "" : ": " + texFarbanjeWhy)
                         : "The make-up canvas template \"" + eng::Escaped(texFarbanje->name) +
                               "\" is " + std::to_string(texFarbanje->width()) + " x " +
                               std::to_string(texFarbanje->height()) + "; it must be " + size;
        eng::Log::Error("FaceShader: " + error);
        eng::Application::QuitWithError(error);
        return;
    }
    // Four independent copies, so painting one canvas never shows on another.
    for (const parts::Canvas& c : parts::kCanvases)
        SetCanvas(c.isRed, c.isGlitter, texFarbanje->Clone());
}

// A write without a face material is logged, whereas the colour setters below skip it silently.
void FaceShader::SetSlot(const char* slot, std::shared_ptr<eng::Texture> tex) {
    if (!shaderFaca) {
        eng::Log::Error(std::string("FaceShader: no face material for slot ") + slot);
        return;
    }
    shaderFaca->SetTexture(slot, std::move(tex));
}

// Null can mean that there is no face material, so callers must test the result before painting on
// it.
std::shared_ptr<eng::Texture> FaceShader::GetSlot(const char* slot) const {
    return shaderFaca ? shaderFaca->GetTexture(slot) : nullptr;
}

// Only the pointer of the slot name is passed on, without a length, so the names in
// parts::kCanvases must be null-terminated, as string literals are.
void FaceShader::SetCanvas(bool isRed, bool isGlitter, std::shared_ptr<eng::Texture> tex) {
    SetSlot(parts::CanvasOf(isRed, isGlitter).slot.data(), std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetCanvas(bool isRed, bool isGlitter) const {
    return GetSlot(parts::CanvasOf(isRed, isGlitter).slot.data());
}

// The named accessors fix the two flags: true, false here is the plain red canvas, and true, true
// in SetRedSljokiceTex is the glitter canvas of the same pair.
void FaceShader::SetRedTex(std::shared_ptr<eng::Texture> tex) {
    SetCanvas(true, false, std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetRedTex() const {
    return GetCanvas(true, false);
}
void FaceShader::SetGreenTex(std::shared_ptr<eng::Texture> tex) {
    SetCanvas(false, false, std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetGreenTex() const {
    return GetCanvas(false, false);
}
void FaceShader::SetRedSljokiceTex(std::shared_ptr<eng::Texture> tex) {
    SetCanvas(true, true, std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetRedSljokiceTex() const {
    return GetCanvas(true, true);
}
void FaceShader::SetGreenSljokiceTex(std::shared_ptr<eng::Texture> tex) {
    SetCanvas(false, true, std::move(tex));
}
std::shared_ptr<eng::Texture> FaceShader::GetGreenSljokiceTex() const {
    return GetCanvas(false, true);
}

void FaceShader::SetFaceTexture(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_MainTex", std::move(tex));
}
// Shares its slot with SetFaceTexture, so the later call wins. A patterned texture has to be set
// after the plain one, or the plain one hides it.
void FaceShader::SetBaseTexture(std::shared_ptr<eng::Texture> tex) {
    SetSlot("_MainTex", std::move(tex));
}

void FaceShader::SetBrowColor(float r, float g, float b, float a) {
    if (shaderFaca) shaderFaca->SetColor("_BrowColor", {r, g, b, a});
}
void FaceShader::SetUnderHairColor(float r, float g, float b, float a) {
    if (shaderFaca) shaderFaca->SetColor("_HairColor", {r, g, b, a});
}

// Colours only renderers that sit directly on a child of the holder. The face's under-hair colour
// is set last and does not depend on the holder, so it changes even when no hair models were
// found.
void FaceShader::SetHairColor(float r, float g, float b, float a) {
    // Hidden models too, so a later model switch shows the chosen colour.
    if (eng::SceneObject* holder = hairHolder.get())
        for (auto& child : holder->children())
            if (auto* rend = child->GetComponent<eng::Renderer>(); rend && rend->material())
                rend->material()->SetColor("_Color", {r, g, b, a});
    SetUnderHairColor(r, g, b, a);
}

void FaceShader::SetEyelasheColorEdge(float r, float g, float b, float a) {
    if (shaderEyelashe) shaderEyelashe->SetColor("_Color1", {r, g, b, a});
}
void FaceShader::SetEyelasheColorBase(float r, float g, float b, float a) {
    if (shaderEyelashe) shaderEyelashe->SetColor("_Color2", {r, g, b, a});
}

// The offset is written as a pair, so the current x is read first and written back with the new y.
void FaceShader::SetBrowOffset(float positionY) {
    if (!shaderFaca) return;
    const glm::vec2 offset = shaderFaca->GetTextureOffset("_Brows");
    shaderFaca->SetTextureOffset("_Brows", {offset.x, positionY});
}

void FaceShader::SetEyelasheTexture(std::shared_ptr<eng::Texture> tex) {
    if (shaderEyelashe) shaderEyelashe->SetTexture("_Eyelashes", std::move(tex));
}

// The name must match a table entry exactly; any other leaves both body colours as they are.
void FaceShader::SetBody(const std::string& skin) {
    struct BodyColors {
        const char* skin;
        int sr, sg, sb, fr, fg, fb;
    };
    static constexpr BodyColors kBodies[] = {{"FaceEuropeTexture", 236, 169, 111, 107, 80, 58},
                                             {"FaceAfricanTexture", 139, 78, 41, 150, 118, 93},
                                             {"FaceAsianTexture", 234, 194, 155, 150, 118, 93}};
    if (!shaderBody) return;
    for (const auto& b : kBodies) {
        if (skin != b.skin) continue;
        // The table holds 0-255 values and the material takes 0-1, so 236, 169, 111 becomes about
        // 0.925, 0.663, 0.435. The float divisor matters: integer division would turn each of
        // these into 0.
        shaderBody->SetColor("_SkinColor", {b.sr / 255.f, b.sg / 255.f, b.sb / 255.f, 1.f});
        shaderBody->SetColor("_FresnelColor", {b.fr / 255.f, b.fg / 255.f, b.fb / 255.f, 1.f});
        return;
    }
}

// The loop runs through every child without stopping at the match, because the others still have
// to be hidden.
void FaceShader::SetHairModel(const std::string& model) {
    eng::SceneObject* holder = hairHolder.get();
    if (!holder) return;
    for (auto& child : holder->children()) {
        const bool shown = child->name == model;
        child->SetActive(shown);
        // A shown model without an Animator empties the reference, so the open and close calls do
        // nothing for it instead of driving the previous model's animator.
        if (shown) currentHairAnimator.reset(child->GetComponent<eng::Animator>());
    }
}

void FaceShader::OpenHairAnimation() {
    if (currentHairAnimator) PlayHairAnimation(true);
}
void FaceShader::CloseHairAnimation() {
    if (currentHairAnimator) PlayHairAnimation(false);
}
// Only sets the flag; the motion itself is up to the animator's own states. The reference is
// tested here as well, so a direct call without an animator is harmless.
void FaceShader::PlayHairAnimation(bool isOpen) {
    if (auto* a = currentHairAnimator.get()) a->SetBool("IsOpen", isOpen);
}
