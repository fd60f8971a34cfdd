#include "src/paint/Tool.h"

#include "engine/core/SceneObject.h"

eng::Renderer* Tool::ModelRenderer(const eng::SceneObject& model) {
    if (auto* r = model.GetComponent<eng::Renderer>()) return r;
    return model.GetComponentInChildren<eng::Renderer>(true);
}

void Tool::Start() {
    ApplyDrawOrder();
}

void Tool::Update() {
    // Again every frame: a material swapped in later (a new tint instance) must not
    // bring back depth writes.
    ApplyDrawOrder();
}

void Tool::ApplyDrawOrder() {
    eng::Renderer* r = ModelRenderer(sceneObject());
    if (!r) return;
    for (auto& m : r->materials) {
        if (!m) continue;
        m->SetOverrideTag("ZWrite", "Off");
        m->renderQueue = renderQue;
    }
}
