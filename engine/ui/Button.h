// Button: runs its click actions when clicked (press and release on it) or when Click()
// is called, as a tap would.
//
// Two kinds of actions, run in this order:
//   scene actions  wired when the scene is built, each with a number (0, 1, ...) and an
//                  enabled flag the game switches by number; disabled ones do not run
//   added actions  added at run time (AddListener), removable by their id
// An action may add or remove actions; the change takes effect from the next click.
#pragma once
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class ClickEvent {
  public:
    using Id = uint64_t;
    // Scene actions.
    void AddSceneAction(std::string label, std::function<void()> fn, bool enabled = true);
    int sceneActionCount() const { return int(scene_.size()); }
    void SetSceneActionEnabled(int index, bool enabled); // out of range: ignored
    bool sceneActionEnabled(int index) const;            // out of range: false
    const std::string& sceneActionLabel(int index) const;
    // Added actions.
    Id AddListener(std::function<void()> fn);
    void RemoveListener(Id id);
    void RemoveAllListeners(); // the added ones; scene actions stay
    int listenerCount() const { return int(added_.size()); }

    void Invoke() const;

  private:
    struct SceneAction {
        std::string label;
        std::function<void()> fn;
        bool enabled = true;
    };
    std::vector<SceneAction> scene_;
    std::vector<std::pair<Id, std::function<void()>>> added_;
    Id next_ = 1;
};

class Button : public Selectable {
  public:
    ClickEvent onClick;

    // A clone keeps the scene actions; actions added at run time belong to the original.
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Button>(*this);
        copy->onClick.RemoveAllListeners();
        return copy;
    }

    // As a tap: runs the actions if the button is interactable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

} // namespace eng
