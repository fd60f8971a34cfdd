#include "scene/GameStartup.h"

#include "engine/core/Application.h"
#include "src/catalogue/ShopStartup.h"

void GameStartup::Awake() {
    const ShopReadResult result = ShopStartup::ReadShop(scene());
    if (!result.ok) eng::Application::QuitWithError(result.error);
}
