/*
 * Reads the catalogue at start-up and hands its results to the parts that use them. The outcome is
 * checked first, so a failed read asks the application to quit and returns before a colour or
 * material is touched. After a good read the start colours go to the paint manager and then to the
 * tools, and last the default girl's record is written onto the scene's materials, which are
 * picked out by name.
 */
#include "scene/GameStartup.h"

#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"

namespace {

// The catalogue's default girl on the head's materials (brows, eyes, lashes, hair), until
// the girl herself applies her look. Colours a record lacks keep the scene's defaults.
void ApplyDefaultLook(eng::Scene& scene, const GirlData& girl) {
    auto set = [](eng::Material& m, const char* prop, const ColorIDRef& c) {
        if (c) m.SetColor(prop, c->color);
    };
    // Looked up once, ahead of the loop, since several renderers may carry the lash material. It
    // stays null when the girl has no lash item.
    std::shared_ptr<eng::Texture> lashes;
    if (girl.eyelasheItem)
        lashes = GlobalVariables::GetTexture2D("Eyelashes/" + girl.eyelasheItem->texName);
    for (auto* r : scene.FindComponents<eng::Renderer>(true)) {
        for (auto& m : r->materials) {
            if (!m) continue;
            const std::string& n = m->name;
            if (n == content::kMatFace) {
                if (girl.browItem) {
                    // Only the vertical offset comes from the record, so x is read back first and
                    // kept: an offset of (0.1, 0.2) with positionY 0.35 becomes (0.1, 0.35).
                    const glm::vec2 offset = m->GetTextureOffset("_Brows");
                    m->SetTextureOffset("_Brows", {offset.x, girl.browItem->positionY});
                    set(*m, "_BrowColor", girl.browItem->colorBrow);
                }
                // The hair colour is held twice, here on the face and below on the hair material;
                // change both together or they stop matching.
                if (girl.hairItem) set(*m, "_HairColor", girl.hairItem->colorHair);
            } else if (n == content::kMatEye) {
                if (girl.eyeItem) set(*m, "_EyeColor", girl.eyeItem->colorEye);
            } else if (n == content::kMatEyelashes) {
                if (!girl.eyelasheItem) continue;
                // Without a texture the material keeps the one it has, while the two colours are
                // still set.
                if (lashes) m->SetTexture("_Eyelashes", lashes);
                set(*m, "_Color1", girl.eyelasheItem->colorEdge);
                set(*m, "_Color2", girl.eyelasheItem->colorBase);
            } else if (n == content::kMatHair) {
                if (girl.hairItem) set(*m, "_Color", girl.hairItem->colorHair);
            }
        }
    }
}

} // namespace

namespace glam {

bool ReadCatalogueAndApply(eng::Scene& scene, ToolsManager* tools) {
    const ShopReadResult result = Parser::ReadXMLShopItems();
    if (!result.ok) {
        eng::Application::QuitWithError(result.error); // nothing of a half read is applied
        return false;
    }
    FarbanjeManager::SetStartColors(result.startColors);
    if (tools)
        tools->SetStartColors(result.startColors);
    else
        eng::Log::Error("Start-up: no ToolsManager: the tools stay untinted");
    // A catalogue without a default girl still counts as a good read: the materials keep their
    // look and the result is true.
    if (result.girlDefault) ApplyDefaultLook(scene, *result.girlDefault);
    return true;
}

} // namespace glam
