/*
 * Stores the on/off value, mirrors it onto the graphic and then notifies the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    if (on == on_) return;
    SetIsOnWithoutNotify(on);
    // Iterates over a copy, so a listener may add others during the call.
    const auto listeners = listeners_;
    for (const auto& fn : listeners)
        fn(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    on_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (auto* g = graphic.get()) g->SetEnabled(on_);
}

} // namespace eng
