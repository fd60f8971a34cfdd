// CommandTable: every action a player can take, by name, in one place. Buttons (through
// the screen descriptions), the desktop keys, the replay's `click` and the tests run a
// command by its name, so what a control does is written once and keys cannot drift
// from buttons. One table per scene, on the object "Commands".
//
// Names are lower case, dotted by group: "mode.lips", "undo", "brush.small",
// "faceShape.ForheadSize". A command's text says what it does, for docs/ui-map.md.
// After every run the table calls its refresh hooks (the desk's markers and rows follow
// the state the command left), in the order they were added.
#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
}

namespace glam {

class CommandTable : public eng::Component {
  public:
    struct Command {
        std::string name;
        std::string what; // what a player sees happen, one line
        std::function<void()> run;
    };

    // A second command of one name is refused with a logged error (false).
    bool Add(std::string name, std::string what, std::function<void()> run);
    bool Has(std::string_view name) const;
    const Command* Find(std::string_view name) const;
    // Runs it and then the refresh hooks; false with a logged error when there is none.
    bool Run(std::string_view name);
    const std::vector<Command>& commands() const { return commands_; }
    void AddRefresh(std::function<void()> hook) { refresh_.push_back(std::move(hook)); }

    static CommandTable* Of(const eng::Scene& scene); // the scene's table, or null

  private:
    std::vector<Command> commands_;
    std::vector<std::function<void()>> refresh_;
};

} // namespace glam
