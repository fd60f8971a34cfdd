/*
 * Keeps named commands in a list and runs them by name. Add refuses an empty name, an empty
 * function or a name already held, so Find's first match is the only one. Run logs an unknown name
 * and returns false.
 */
#include "scene/Commands.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace glam {

bool CommandTable::Add(std::string name, std::string what, std::function<void()> run) {
    if (name.empty() || !run || Has(name)) {
        eng::Log::Error("Commands: refused command \"" + eng::Escaped(name) +
                        (name.empty() || !run ? "\" (empty)" : "\" (named twice)"));
        return false;
    }
    commands_.push_back({std::move(name), std::move(what), std::move(run)});
    return true;
}

// The pointer goes into the vector, so it holds only until the next Add.
const CommandTable::Command* CommandTable::Find(std::string_view name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

bool CommandTable::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

bool CommandTable::Run(std::string_view name) {
    const Command* c = Find(name);
    if (!c) {
        eng::Log::Error("Commands: no command \"" + eng::Escaped(std::string(name)) + "\"");
        return false;
    }
    // A copy: a command may add commands (the vector may move).
    const std::function<void()> run = c->run;
    run();
    // Refreshers follow the command, so they see the state it left.
    for (size_t i = 0; i < refresh_.size(); ++i)
        refresh_[i]();
    return true;
}

CommandTable* CommandTable::Of(const eng::Scene& scene) {
    return scene.FindComponent<CommandTable>(true);
}

} // namespace glam
