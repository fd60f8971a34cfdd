/*
 * Connects the catalogue read to the paint state and the tool models. ApplyStartColors sets the
 * manager's four current colours first and only then looks for the tools in the scene. A scene
 * without them therefore still gets its paint colours.
 */
#include "src/catalogue/ShopStartup.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"

#include "engine/core/Log.h"

#include <utility>

ShopReadResult ShopStartup::ReadShop(eng::Scene& scene) {
    ShopReadResult result = Parser::ReadXMLShopItems();
    if (result) ApplyStartColors(scene, Parser::startColors);
    return result;
}

void ShopStartup::ApplyStartColors(eng::Scene& scene, const ShopStartColors& colors) {
    FarbanjeManager::colorLipstick = colors.lipstick;
    FarbanjeManager::colorEyeshadow = colors.eyeshadow;
    FarbanjeManager::colorPowder = colors.powder;
    FarbanjeManager::colorEyeliner = colors.eyeliner;

    eng::SceneObject* holder = scene.Find("ToolHolder");
    ToolsManager* tools = holder ? holder->GetComponentInChildren<ToolsManager>(true) : nullptr;
    if (!tools) {
        // The colours are set; only the tool models stay untinted.
        eng::Log::Error("ShopStartup: no ToolsManager on or under \"ToolHolder\"");
        return;
    }
    using T = ToolsManager::Tool;
    // Holds the addresses of the caller's pointers, which stay valid because the table is used
    // only within this call.
    const std::pair<const std::shared_ptr<LipstickItem>*, T> tints[] = {
        {&colors.lipstick, T::Lipsticker},
        {&colors.eyeshadow, T::Eyeshadow},
        {&colors.powder, T::Powder},
        {&colors.eyeliner, T::Eyeliner},
    };
    for (const auto& [item, tool] : tints) {
        // A slot can be null or lack a colour; that tool is skipped and the others are still
        // tinted.
        if (!*item || !(*item)->colorLipstick) continue;
        const eng::Color& c = (*item)->colorLipstick->color;
        tools->SetStartColor(c.r, c.g, c.b, c.a, tool);
    }
}
