/*
 * Finds interface objects by name or path and clicks them by calling their handlers directly.
 * FindActiveObject walks the scene's trees depth first, RaiseClick climbs from an object to the
 * first component that accepts a press, and TapPoint supplies the position which that click
 * carries.
 */
#include "engine/ui/Interaction.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

SceneObject* FirstMatch(const std::vector<std::unique_ptr<SceneObject>>& objs,
                        std::string_view query, bool byPath, bool (*accept)(const SceneObject&)) {
    for (const auto& o : objs) {
        if (o->destroyPending || !o->activeSelf()) continue; // nothing below is active either
        // A match refused by accept does not end the search: its children and later siblings are
        // still tried.
        if ((byPath ? o->path() == query : o->name == query) && (!accept || accept(*o)))
            return o.get();
        if (auto* f = FirstMatch(o->children(), query, byPath, accept)) return f;
    }
    return nullptr;
}

} // namespace

SceneObject* FindActiveObject(const Scene& scene, std::string_view nameOrPath,
                              bool (*accept)(const SceneObject&)) {
    if (nameOrPath.empty()) return nullptr;
    // A '/' anywhere in the query makes it a path, which must then equal path() in full.
    return FirstMatch(scene.roots(), nameOrPath, nameOrPath.find('/') != std::string_view::npos,
                      accept);
}

bool RaiseClick(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->parent())
        for (const auto& c : o->components()) {
            if (c->destroyPending || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !h->WantsPress()) continue;
            PointerEvent e;
            // Without a tap point the click is still sent, with both positions left at zero.
            if (auto p = TapPoint(obj)) e.position = e.pressPosition = *p;
            h->OnPointerClick(e);
            return true;
        }
    return false;
}

std::optional<glm::vec2> TapPoint(SceneObject& obj) {
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    Canvas* canvas = nullptr;
    for (SceneObject* o = &obj; o && !canvas; o = o->parent())
        canvas = o->GetComponent<Canvas>();
    if (!canvas) return std::nullopt;
    canvas->Layout(Application::screenWidth(), Application::screenHeight());
    // Canvas units times the scale give view pixels: a centre of (540, 960) at scale 0.5 becomes
    // (270, 480).
    return rt->rect().center() * canvas->scaleFactor();
}

} // namespace eng
