// AdActions: how the game hands a named action to the ad bridge ("Exit" from the back key
// on the main menu, a button's tag from the button hooks). The bridge installs its
// handler with SetHandler; until then each action is only logged, and nothing else
// happens: no ad shows and the game goes on.
#pragma once
#include <functional>
#include <string>

namespace AdActions {
void ShowAd(const std::string& action);
void SetHandler(std::function<void(const std::string&)> handler); // empty: uninstall
} // namespace AdActions
