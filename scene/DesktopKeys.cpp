/*
 * Turns key presses into named commands. Two binding lists are joined at compile time into one
 * table, which the per-frame check walks and the markdown writer prints. The check takes the
 * presses and the modifiers held with them from the input layer and passes on just a command name,
 * so what a key does is decided where that name is registered.
 */
#include "scene/DesktopKeys.h"

#include "engine/core/Input.h"
#include "scene/Commands.h"
#include "src/core/InputManager.h"
#include "src/core/Parts.h"

#include <array>

namespace glam {
namespace {

using Mod = KeyBinding::Mod;
constexpr Mod A = Mod::Any, N = Mod::Without, Y = Mod::With;

constexpr size_t kModeKeys = 1 + parts::kParts.size();
// Slots are indexed by button number, with idle in slot 0, so the parts' button numbers must be
// distinct and start at 1: button 3 fills keys[3] and is labelled "3".
constexpr std::array<KeyBinding, kModeKeys> ModeKeys() {
    std::array<KeyBinding, kModeKeys> keys{};
    keys[0] = {'0', A, A, parts::kIdleCommand, "0"};
    constexpr std::string_view kDigits = "1234";
    for (size_t i = 0; i < parts::kParts.size(); ++i) {
        const parts::Part& p = parts::kParts[i];
        keys[size_t(p.button)] = {p.key, A, A, p.command, kDigits.substr(size_t(p.button) - 1, 1)};
    }
    return keys;
}

// Bindings that share a key need modifier rules that exclude each other: with Ctrl up, p steps
// forward without Shift and back with it, while Ctrl+P matches neither.
constexpr std::array<KeyBinding, 17> kOtherKeys = {{
    {'m', A, A, "mirror", "M"},
    {'s', A, A, "side", "S"},
    {'[', A, A, "color.previous", "["},
    {']', A, A, "color.next", "]"},
    {'h', A, A, "hair.next", "H"},
    {'b', A, A, "brows.next", "B"},
    {'e', A, A, "eyes.next", "E"},
    {'l', A, A, "lashes.next", "L"},
    {'f', A, A, "faceType.next", "F"},
    {'p', N, N, "piercing.next", "P"},
    {'p', N, Y, "piercing.previous", "Shift+P"},
    {'o', N, A, "piercingPosition.next", "O"},
    {'t', N, N, "pattern.next", "T"},
    {'t', N, Y, "pattern.side", "Shift+T"},
    {'z', Y, N, "undo", "Ctrl+Z"},
    {'z', Y, Y, "redo", "Ctrl+Shift+Z"},
    {'y', Y, A, "redo", "Ctrl+Y"},
}};

constexpr auto kKeys = [] {
    std::array<KeyBinding, kModeKeys + kOtherKeys.size()> all{};
    const auto modes = ModeKeys();
    for (size_t i = 0; i < modes.size(); ++i)
        all[i] = modes[i];
    for (size_t i = 0; i < kOtherKeys.size(); ++i)
        all[modes.size() + i] = kOtherKeys[i];
    return all;
}();

bool Matches(Mod m, bool down) {
    // Without and a released key compare false == false, which is a match; With and a released key
    // compare true == false, which is not.
    return m == Mod::Any || (m == Mod::With) == down;
}

} // namespace

std::span<const KeyBinding> DesktopKeyBindings() {
    return kKeys;
}

std::string KeysMarkdown(const CommandTable& commands) {
    std::string md = "## Keys\n\nThe desktop keys run the same commands as the buttons "
                     "(`scene/DesktopKeys.cpp`); they are ignored while the input gate is "
                     "closed.\n\n| key | command | what it does |\n| --- | --- | --- |\n";
    for (const KeyBinding& k : kKeys) {
        // A name the table doesn't know still gets its row, so a mistyped binding shows in the
        // document.
        const CommandTable::Command* c = commands.Find(k.command);
        md += "| `" + std::string(k.keys) + "` | `" + std::string(k.command) + "` | " +
              (c ? c->what : "(no such command)") + " |\n";
    }
    return md;
}

} // namespace glam

void DesktopKeys::Update() {
    glam::CommandTable* table = commands.get();
    if (!table || eng::Input::textCaptured()) return; // the keys are a text field's
    int handled = -1;                                 // one command a key and frame
    for (const glam::KeyBinding& k : glam::DesktopKeyBindings()) {
        // Remembers just the last key run, so bindings of the same key must stay next to each
        // other in the table.
        if (k.key == handled || !Input::GetKeyDown(k.key)) continue;
        // The modifiers held when the key went down, not when the frame runs.
        const eng::Input::KeyModifiers held = eng::Input::KeyDownModifiers(k.key);
        if (!glam::Matches(k.ctrl, held.ctrl) || !glam::Matches(k.shift, held.shift)) continue;
        handled = k.key;
        table->Run(k.command);
    }
}
