// The game's screens under one interface root, the object "Canvas" (it holds the
// MenuManager): the main menu, the four editing steps, save and share, the saved designs,
// the options (full-screen menus, one on show at a time), the item list's strip over the
// editing steps, and the pop-ups and share panels over everything.
//
// Every menu and pop-up opens and closes through the bool "IsOpen" of its own state
// machine (Closed -> Opening -> Open -> Closing -> Closed): opening fades it in and slides
// it up a little, closing fades it out and hides it at the end (a menu through
// Menu.ResetObject, a panel through DisableObject). A menu takes touches only in "Open".
//
// Commands (scene/GameScreens.cpp): "menu.<name>" shows a menu (and sets the back key's
// state, the paint mode and the lists for it), "menu.back" the one before, "popup.<name>"
// asks a question, "popup.no" closes it, the Yes actions by number, the options' and the
// notices' commands. The back key, the click sounds (HelpScript) and the hold-to-compare
// control are set up here too.
#pragma once
#include "scene/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class MenuManager;

namespace glam {

class CommandTable;
struct GameTargets;

// Every screen's description in the order they are built (the menus, the list's strip,
// the panels): for the interface map and the tests.
const std::vector<const Screen*>& AllScreens();

// The interface root "Canvas" with its MenuManager (made before the scene's other parts,
// which the manager serves).
MenuManager* CreateInterfaceRoot(eng::Scene& scene);

// Builds every screen under the root and wires it; `built` gets every node by
// "<screen>/<path>" and each screen's own object by its name. False when a screen was
// refused (logged).
bool BuildGameScreens(eng::Scene& scene, CommandTable& commands,
                      const std::shared_ptr<GameTargets>& targets, BuiltScreen& built);

// The options' store page (the controller's rateUrlGooglePlay).
void SetStoreAddress(eng::Scene& scene, const std::string& address);

// The screens' commands; their targets are read when a command runs.
void RegisterScreenCommands(CommandTable& table, std::shared_ptr<GameTargets> targets);

// Shows a menu as "menu.<name>" does (nothing when it is on show already).
void ShowScreen(GameTargets& t, const std::string& name);

// The back key's state for a menu ("MainMenu" "exit", "BuildMode2" "faceMakeUp", …).
std::string EscapeStateOf(const std::string& menu);

} // namespace glam
