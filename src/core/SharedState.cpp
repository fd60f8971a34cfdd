/*
 * Looks up the current scene on each call, so the answer follows the scene.
 */
#include "src/core/SharedState.h"

#include "engine/core/Scene.h"

SharedState& Shared() {
    if (eng::Scene* s = eng::Scene::Current()) return s->State<SharedState>();
    static SharedState sceneless; // tools and scene-less tests
    return sceneless;
}
