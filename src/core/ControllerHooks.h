// ControllerHooks: what the paint manager asks of the application controller, without
// depending on it. The controller derives from this class, overrides the colour-tag
// operation and installs itself with SetInstance(this) when it wakes. Until then (and
// after it is gone) Instance() is null and the calls do nothing.
// Only one controller exists; destroying the installed one uninstalls it, so the paint
// manager never calls into a destroyed object.
#pragma once
#include "src/core/SharedState.h"

#include <memory>

// A catalogue record, named only: core sits below the catalogue and includes none of it.
struct LipstickItem;
namespace parts {
struct Part;
}

class ControllerHooks {
  public:
    using Item = std::shared_ptr<LipstickItem>;

    virtual ~ControllerHooks() {
        if (Shared().controllerHooks == this) Shared().controllerHooks = nullptr;
    }

    // Show a part's current colour on its mode button.
    virtual void SetColorTag(const parts::Part& /*part*/, const Item& /*item*/) {}

    // The installed one is kept in the scene's shared state.
    static ControllerHooks* Instance() { return Shared().controllerHooks; }
    static void SetInstance(ControllerHooks* hooks) {
        Shared().controllerHooks = hooks;
    } // null: uninstall

  protected:
    ControllerHooks() = default;
    ControllerHooks(const ControllerHooks&) = default;
    ControllerHooks& operator=(const ControllerHooks&) = default;
};
