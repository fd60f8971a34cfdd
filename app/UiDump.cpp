/*
 * Builds one JSON text describing what is on the screen and what the pointer can hit.
 * InterfaceJson first gathers the hittable graphics of the canvases into a set, then walks the
 * scene from its roots, and Dump writes an entry for each object met at or below a canvas, looking
 * it up in that set. Colliders with a projected box follow in the same array, marked "world". The
 * set must be complete before the walk starts, since entries are written once, in passing.
 */
#include "app/UiDump.h"

#include "app/Json.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <unordered_set>

namespace glam {
namespace {

struct Dump {
    JsonWriter json;
    std::unordered_set<const eng::SceneObject*> targets;

    void Object(const eng::SceneObject& obj, const eng::Canvas& canvas) {
        json.BeginObject();
        json.Key("path").String(obj.path());
        json.Key("name").String(obj.name);
        json.Key("activeInHierarchy").Bool(obj.activeInHierarchy());
        json.Key("raycastTarget").Bool(targets.count(&obj) > 0);
        json.Key("rect");
        if (const auto* rt = obj.GetComponent<eng::RectTransform>()) {
            // Layout boxes are in canvas units; the scale turns them into view pixels, so x = 100
            // at scale 1.5 is written as 150.
            const float s = canvas.scaleFactor();
            const eng::UiBox& r = rt->rect();
            json.BeginObject();
            json.Key("x").Number(r.min.x * s).Key("y").Number(r.min.y * s);
            json.Key("w").Number(r.size.x * s).Key("h").Number(r.size.y * s);
            json.EndObject();
        } else {
            json.Null();
        }
        if (const auto* t = obj.GetComponent<eng::Text>()) json.Key("text").String(t->text);
        json.EndObject();
    }

    // canvas: the nearest canvas above obj (its scale gives the view pixels), or null
    // while no canvas has been met on the way down.
    void Walk(const eng::SceneObject& obj, const eng::Canvas* canvas) {
        // Returning here drops the whole subtree, not just this object.
        if (obj.destroyPending) return;
        // Switching before the write gives a canvas's own object, nested ones included, its own
        // scale.
        if (const auto* c = obj.GetComponent<eng::Canvas>()) canvas = c;
        if (canvas) Object(obj, *canvas);
        for (const auto& ch : obj.children())
            Walk(*ch, canvas);
    }
};

} // namespace

std::string InterfaceJson(const eng::Scene& scene) {
    Dump d;
    for (const eng::Canvas* c : eng::Canvas::InDrawOrder(scene))
        for (const auto& t : c->RaycastTargets())
            if (!t.clip.empty()) d.targets.insert(&t.graphic->sceneObject());
    d.json.BeginObject();
    d.json.Key("view").BeginObject();
    d.json.Key("width").Int(eng::Application::screenWidth());
    d.json.Key("height").Int(eng::Application::screenHeight());
    d.json.EndObject();
    d.json.Key("objects").BeginArray();
    for (const auto& root : scene.roots())
        d.Walk(*root, nullptr);
    // 3D objects the game picks by ray (the piercing markers), with their projected box.
    for (const eng::Collider* c : scene.FindComponents<eng::Collider>()) {
        const eng::SceneObject& obj = c->sceneObject();
        const eng::Camera* cam = eng::CameraSeeing(obj);
        const auto box = cam ? eng::ProjectedBounds(*c, *cam) : std::nullopt;
        // Skipping must come before BeginObject, or an unfinished entry would stay in the array.
        if (obj.destroyPending || !box) continue;
        d.json.BeginObject();
        d.json.Key("path").String(obj.path());
        d.json.Key("name").String(obj.name);
        d.json.Key("world").Bool(true);
        d.json.Key("activeInHierarchy").Bool(obj.activeInHierarchy());
        d.json.Key("raycastTarget").Bool(c->isActiveAndEnabled() && c->enabledForRays);
        d.json.Key("rect").BeginObject();
        d.json.Key("x").Number(box->min.x).Key("y").Number(box->min.y);
        // The box holds corners, already projected, so no canvas scale applies: min.x 100 and
        // max.x 160 give w 60.
        d.json.Key("w").Number(box->max.x - box->min.x).Key("h").Number(box->max.y - box->min.y);
        d.json.EndObject();
        d.json.EndObject();
    }
    d.json.EndArray();
    d.json.EndObject();
    return d.json.text();
}

} // namespace glam
