// The outside services in the game scene (src/services): the ad and native bridge
// "QuorlaneCMS", the social page bridge "FacebookManager" (both kept across scene loads),
// the share manager on the share panels with the post's text field and the logo overlay
// that only the shared picture shows, and the privacy-policy panel's loader.
#pragma once
#include "scene/Screen.h"

#include <string>

namespace eng {
class Scene;
}
class EscapeButton;
class PopUpInfo;

namespace glam {

// The policy's web address until the resource names one.
inline constexpr const char* kPrivacyAddress = "https://glamface.example/privacy";

// Wires the built share and privacy panels; `built` as BuildGameScreens fills it.
void BuildServices(eng::Scene& scene, const BuiltScreen& built, PopUpInfo* info,
                   EscapeButton* escape);

// The privacy panel, shown and hidden; the back key closes it while it is up.
void OpenPrivacy(eng::Scene& scene);
void ClosePrivacy(eng::Scene& scene);

} // namespace glam
