/*
 * Keeps a button's actions in two lists, one addressed by position and one by id, and runs them
 * from Invoke. Click passes the call on when the button is interactable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace eng {

void ClickEvent::AddSceneAction(std::string label, std::function<void()> fn, bool enabled) {
    scene_.push_back({std::move(label), std::move(fn), enabled});
}

void ClickEvent::SetSceneActionEnabled(int index, bool enabled) {
    if (index >= 0 && index < int(scene_.size())) scene_[size_t(index)].enabled = enabled;
}

bool ClickEvent::sceneActionEnabled(int index) const {
    return index >= 0 && index < int(scene_.size()) && scene_[size_t(index)].enabled;
}

const std::string& ClickEvent::sceneActionLabel(int index) const {
    static const std::string none;
    // The shared empty string keeps the returned reference valid for a bad index.
    return index >= 0 && index < int(scene_.size()) ? scene_[size_t(index)].label : none;
}

ClickEvent::Id ClickEvent::AddListener(std::function<void()> fn) {
    // Ids count up from 1 and are not reused, so removing with an old id does nothing.
    const Id id = next_++;
    added_.emplace_back(id, std::move(fn));
    return id;
}

void ClickEvent::RemoveListener(Id id) {
    std::erase_if(added_, [id](const auto& a) { return a.first == id; });
}

void ClickEvent::RemoveAllListeners() {
    added_.clear();
}

void ClickEvent::Invoke() const {
    // Copies: an action may change the lists (or destroy the button's owner).
    const auto scene = scene_;
    const auto added = added_;
    // Calling an empty std::function would throw, so empty ones are skipped here and below.
    for (const auto& a : scene)
        if (a.enabled && a.fn) a.fn();
    for (const auto& [id, fn] : added)
        if (fn) fn();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace eng
