// The language panels of the built screens: each menu's and pop-up's LanguageBase with its
// labels, listed in the language manager (made first, by GameScene, so every label the
// screens build takes the language's font as it is made).
#pragma once
#include "scene/Screen.h"

namespace eng {
class Scene;
}

namespace glam {

void BuildLanguagePanels(eng::Scene& scene, const BuiltScreen& built);

} // namespace glam
