// The screens round the editing steps (see scene/Screen.h): MenuScreens are the full-screen
// menus "MainMenu", "ShareMenu", "LoadDesign" and "GameSettings"; PopUpScreens the panels
// over them: "sharePicture", "shareText", the yes/no question "popUpTemplate" and the
// timed notice "popUpInfo"; ServiceScreens the panels the services show their own way:
// the privacy policy "privacyPolicy". Built under the interface root by BuildGameScreens.
#pragma once
#include "scene/Screen.h"

#include <vector>

namespace glam {
const std::vector<const Screen*>& MenuScreens();
const std::vector<const Screen*>& PopUpScreens();
const std::vector<const Screen*>& ServiceScreens();
// Where the options put the i-th language button shown (in its grid, five to a row).
glm::vec2 LanguageButtonPlace(size_t i);
} // namespace glam
