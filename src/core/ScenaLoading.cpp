/*
 * Hands over to scene 1 as soon as this component starts.
 */
#include "src/core/ScenaLoading.h"

#include "engine/core/Scene.h"

void ScenaLoading::Start() {
    scene().LoadScene(1);
}
