// The saved-designs browser inside the "LoadDesign" screen's panel "Designs": a vertical
// list (ScrollLoad) of one row per saved design — its square thumbnail, its name and date,
// LOAD and a bin — with a scrollbar along the right. It rebuilds itself from the saved
// list each time the screen opens; a load goes on to the make-up desk, the bin asks
// "deleteSave".
#pragma once
#include "scene/Screen.h"

#include <memory>

namespace eng {
class Scene;
}
class ScrollLoad;

namespace glam {

class CommandTable;
struct GameTargets;

// The row's height and the thumbnail's side in canvas units (the reference view is
// 1080 x 1920).
inline constexpr float kSaveRowHeight = 300;
inline constexpr float kSaveThumbSide = 264;

ScrollLoad* BuildSaveBrowser(eng::Scene& scene, CommandTable& commands,
                             const std::shared_ptr<GameTargets>& targets, BuiltScreen& built);

} // namespace glam
