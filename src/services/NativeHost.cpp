/*
 * Finds the services state in the current scene, or in one static instance when there is none, and
 * keeps the native host inside that state.
 */
#include "src/services/NativeHost.h"

#include "engine/core/Scene.h"
#include "src/services/ServicesState.h"

namespace glam {

ServicesState& Services() {
    if (eng::Scene* s = eng::Scene::Current()) return s->State<ServicesState>();
    static ServicesState sceneless; // tools and scene-less tests
    return sceneless;
}

NativeHost& CurrentNativeHost() {
    return *Services().host;
}

void SetNativeHost(std::shared_ptr<NativeHost> host) {
    Services().host = host ? std::move(host) : std::make_shared<DesktopHost>();
}

} // namespace glam
