// The editing screens' descriptions (see scene/Screen.h): the face shape ("faceMorf"), hair
// and face ("faceHair"), the make-up desk ("BuildMode2"), the piercings ("facePiercing")
// and the item list's strip over them ("Lists"), in that order. Built under the interface
// root by BuildGameScreens (scene/GameScreens.h); the desk's controls are handed to the
// controller by BuildMakeUpDesk (scene/MakeUpDesk.h).
#pragma once
#include "scene/Screen.h"

#include <vector>

namespace glam {
const std::vector<const Screen*>& EditScreens();

// The head's shaders as the shader switch shows them: the name the game stores and sets
// on the head's material, and a player's word and icon for that look.
struct ShaderWord {
    const char *shader, *word, *icon;
};
extern const ShaderWord kShaderWords[2];
} // namespace glam
