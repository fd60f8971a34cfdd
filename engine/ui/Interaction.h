// Reaching interface elements from outside the game's own code (replays, tools, tests):
// by name or path, then clicked, or the point where a finger would tap them.
#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace eng {

class Scene;
class SceneObject;

// The first object, in hierarchy order, that is active in the hierarchy and whose path
// ("Canvas/Desk/ModeUsta") or, for a query without '/', whose name matches (and that
// `accept` takes, when given). Objects waiting for destruction never match.
SceneObject* FindActiveObject(const Scene& scene, std::string_view nameOrPath,
                              bool (*accept)(const SceneObject&) = nullptr);

// Raises the click of the first pointer handler from obj upwards (a button's Click(), a
// toggle's flip), as a tap on obj would reach it. False when nothing there takes presses.
bool RaiseClick(SceneObject& obj);

// The centre of obj's rectangle in view pixels, with its canvas laid out for the current
// screen size first (so the point is right even before the canvas's first frame).
// nullopt when obj has no rectangle or is under no canvas.
std::optional<glm::vec2> TapPoint(SceneObject& obj);

} // namespace eng
