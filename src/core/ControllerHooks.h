// ControllerHooks: what the paint manager asks of the application controller, without
// depending on it. The controller derives from this class, overrides the colour-tag
// operation and installs itself with SetInstance(this) when it wakes. Until then (and
// after it is gone) Instance() is null and the calls do nothing.
// Only one controller exists; destroying the installed one uninstalls it, so the paint
// manager never calls into a destroyed object.
#pragma once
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
        if (instance_ == this) instance_ = nullptr;
    }

    // Show a part's current colour on its mode button.
    virtual void SetColorTag(const parts::Part& /*part*/, const Item& /*item*/) {}

    static ControllerHooks* Instance() { return instance_; }
    static void SetInstance(ControllerHooks* hooks) { instance_ = hooks; } // null: uninstall

  protected:
    ControllerHooks() = default;
    ControllerHooks(const ControllerHooks&) = default;
    ControllerHooks& operator=(const ControllerHooks&) = default;

  private:
    static inline ControllerHooks* instance_ = nullptr;
};
