// GameHooks: what the game (scene/) gives the binary, and the binary the game.
// Header-only on purpose (the glam_game_hooks library): app/ includes it without linking
// the game.
#pragma once
#include <functional>
#include <string>

namespace glam {

// Registers the loader (scene 0) and the game scene (1) with eng::Scene::RegisterScene.
// scene/ defines it; app/ carries a weak stand-in (an empty scene: a camera and its
// background colour) that links when scene/ is not built.
void RegisterGameScenes();

// How a replay's "tap PATH" and "click PATH" lines reach the interface: the element at
// the object path, tapped (as the pointer would) or clicked (its click event raised).
// Returns false when there is no such element or it does not take the action.
using InterfaceAction = std::function<bool(const std::string& path, bool tap)>;
inline InterfaceAction& ReplayInterfaceAction() {
    static InterfaceAction action;
    return action;
}
inline void SetReplayInterfaceAction(InterfaceAction action) {
    ReplayInterfaceAction() = std::move(action);
}

} // namespace glam
