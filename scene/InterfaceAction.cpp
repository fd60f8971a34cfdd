#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Interaction.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"

namespace glam {

bool ActOnInterface(const std::string& nameOrPath, bool tap) {
    eng::Scene* scene = eng::Scene::Current();
    eng::SceneObject* obj = scene ? eng::FindActiveObject(*scene, nameOrPath) : nullptr;
    if (!obj && scene && !tap) // a click names a command when no object has that name
        if (CommandTable* commands = CommandTable::Of(*scene);
            commands && commands->Has(nameOrPath))
            return commands->Run(nameOrPath);
    if (!obj) return false;
    if (!tap) return eng::RaiseClick(*obj);
    const auto point = eng::TapPoint(*obj);
    if (!point) return false;
    eng::Input::SetPointer(*point);
    eng::Input::PressButton(0);
    return true;
}

} // namespace glam
