/*
 * Keeps the one ad handler in the running scene's shared state; ShowAd calls it directly, or logs
 * the escaped action while the slot is empty.
 */
#include "src/core/AdActions.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "src/core/SharedState.h"

namespace AdActions {

void ShowAd(const std::string& action) {
    if (auto& handler = Shared().showAd) {
        handler(action);
        return;
    }
    eng::Log::Debug("Ad action " + eng::Escaped(action) + ": no ad bridge installed");
}

void SetHandler(std::function<void(const std::string&)> handler) {
    Shared().showAd = std::move(handler);
}

} // namespace AdActions
