// The piercing position picker's commands (until the piercing screen shows the picker
// itself, and for the desktop and replays).
#include "engine/core/Scene.h"
#include "scene/Commands.h"
#include "scene/GameCommands.h"
#include "scene/PiercingSetup.h"
#include "src/character/CopyComandHolder.h"

namespace glam {

void RegisterPiercingCommands(CommandTable& table, std::shared_ptr<GameTargets> targets) {
    table.Add("piercing.markers",
              "show the piercing position markers round the head, or hide them (as the "
              "round piercing button beside the forehead does)",
              [targets] {
                  if (!targets->scene) return;
                  auto holders = targets->scene->FindComponents<CopyComandHolder>();
                  if (!holders.empty()) holders.front()->Toggle(); // one state per scene
              });
}

} // namespace glam
