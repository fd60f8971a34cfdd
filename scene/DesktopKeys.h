// DesktopKeys: the keyboard of the desktop game. Each key runs a command of the scene's
// CommandTable, the same one its button runs, so keys and buttons cannot drift apart.
// Keys go through the input gate, so they are ignored while it is closed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <span>
#include <string>
#include <string_view>

namespace glam {
class CommandTable;

struct KeyBinding {
    enum class Mod : uint8_t { Any, Without, With };
    int key;         // lower-case letter, digit or symbol
    Mod ctrl, shift; // what the modifier keys must be
    std::string_view command;
    std::string_view keys; // how a player reads it ("Ctrl+Z")
};

// Every key binding, in the order they are checked (the first match of a key wins).
std::span<const KeyBinding> DesktopKeyBindings();

// The keys as a markdown section for docs/ui-map.md: key, command, what it does.
std::string KeysMarkdown(const CommandTable& commands);

} // namespace glam

class DesktopKeys : public eng::Component {
  public:
    eng::Ref<glam::CommandTable> commands; // scene

    void Update() override;
};
