/*
 * Creates the shared text machinery on first use and the default font on first request.
 */
#include "engine/ui/TextSystem.h"

namespace eng {

TextSystem& TextSystem::Get() {
    static TextSystem system;
    return system;
}

// layout_ holds references to atlas_ and shaper_, so both must outlive it.
TextSystem::TextSystem() : atlas_(1024), layout_(atlas_, shaper_) {}

const std::shared_ptr<const Font>& TextSystem::defaultFont() {
    if (!defaultFont_) defaultFont_ = std::make_shared<const Font>(fonts_.DefaultFont());
    return defaultFont_;
}

} // namespace eng
