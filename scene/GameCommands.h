// The game's commands: every action of the desk, its keys and the trial keys, registered
// once on the scene's CommandTable (scene/Commands.h). The targets are found when a
// command runs, so the table can be filled before the objects it drives are all built.
#pragma once
#include "engine/core/Object.h"

#include <memory>

namespace eng {
class Renderer;
class Scene;
} // namespace eng
class Aplikacija;
class CameraMove;
class Farbanje;
class FarbanjeManager;
class Girl;
class SaveManager;
struct LipstickItem;
class ToolsManager;

namespace glam {

class CommandTable;
class DeskLists;
class DeskState;

// What the commands drive; filled by the scene as it builds (empty Refs: that part of a
// command does nothing). The catalogue choices the trial keys stepped through last live
// here too, so a new scene starts from the first entries.
struct GameTargets {
    eng::Scene* scene = nullptr;
    eng::Ref<Aplikacija> app;
    eng::Ref<Farbanje> farbanje;
    eng::Ref<FarbanjeManager> manager;
    eng::Ref<ToolsManager> tools;
    eng::Ref<CameraMove> camera;
    eng::Ref<Girl> girl;
    eng::Ref<DeskState> desk;
    eng::Ref<DeskLists> lists;
    eng::Ref<eng::Renderer> background;
    eng::Ref<SaveManager> saves; // the saved designs (src/controller/SaveManager.h)
    struct Choices;              // defined in GameCommands.cpp
    std::shared_ptr<Choices> choices;
    struct Screens; // the menus, pop-ups and options (scene/GameScreens.cpp)
    std::shared_ptr<Screens> screens;
};

// A make-up colour for the current part, as a palette item puts it: the paint manager's
// colour, the painting engine's type, the tool shown in it.
void ApplyMakeUpColour(const GameTargets& t, const std::shared_ptr<LipstickItem>& colour);

// Registers every command on the table; the targets are read when a command runs.
void RegisterGameCommands(CommandTable& table, std::shared_ptr<GameTargets> targets);

} // namespace glam
