#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Interaction.h"
#include "engine/ui/RectTransform.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"

namespace glam {

namespace {
bool IsInterface(const eng::SceneObject& o) {
    return o.GetComponent<eng::RectTransform>() != nullptr;
}
} // namespace

bool ActOnInterface(const std::string& nameOrPath, bool tap, std::string* why) {
    eng::Scene* scene = eng::Scene::Current();
    // Interface objects first: the 3D backdrop "Background" must not hide the top bar's
    // button of that name.
    eng::SceneObject* obj =
        scene ? eng::FindActiveObject(*scene, nameOrPath, IsInterface) : nullptr;
    if (!obj && scene) obj = eng::FindActiveObject(*scene, nameOrPath);
    if (!obj && scene && !tap) // a click names a command when no object has that name
        if (CommandTable* commands = CommandTable::Of(*scene);
            commands && commands->Has(nameOrPath))
            return commands->Run(nameOrPath);
    if (!obj) return false;
    // A 3D object the game picks by ray (a piercing marker): both a tap and a click press
    // the pointer at its projected centre, so the game's own picking sees a finger; the
    // replay releases it in the next frame.
    if (!obj->GetComponent<eng::RectTransform>())
        if (const auto* collider = obj->GetComponent<eng::Collider>();
            collider && collider->isActiveAndEnabled())
            if (const eng::Camera* cam = eng::CameraSeeing(*obj))
                if (const auto at = eng::ProjectedBounds(*collider, *cam)) {
                    eng::Input::SetPointer(at->centre);
                    eng::Input::PressButton(0);
                    return true;
                }
    if (!tap) {
        if (eng::RaiseClick(*obj)) return true;
        if (why && IsInterface(*obj) && !obj->children().empty()) // a panel, a row
            *why = "it is only a container: nothing there takes a click (name a button in it)";
        return false;
    }
    const auto point = eng::TapPoint(*obj);
    if (!point) return false;
    eng::Input::SetPointer(*point);
    eng::Input::PressButton(0);
    return true;
}

} // namespace glam
