// Help on the desktop: a tooltip over a button the mouse rests on, and the keys card.
//
// Tooltips: after kDelay seconds with the pointer still over a button (the event system's
// hovered control, nothing pressed), a small panel near the pointer says what the
// button's command does and its key (the command table's text, the desktop key table),
// kept inside the view and over every screen; it goes when the pointer leaves the button
// or presses. `F1` (or `?`) shows the keys card over the screen: every desktop key and
// what it does; F1, Escape or a click close it (the Escape that closes it walks no step
// back).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace eng {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
} // namespace eng

namespace glam {

class CommandTable;

class DeskHelp : public eng::Component {
  public:
    static constexpr float kDelay = 0.5f; // seconds still over a button

    eng::Ref<CommandTable> commands;
    eng::Ref<eng::SceneObject> tip, card; // the tooltip's panel, the keys card
    eng::Ref<eng::Text> tipText, cardText;
    eng::Ref<eng::Component> backKey; // the back key, held off while the card is open

    // What the tooltip says over a button: its command's text and key ("" when none).
    std::string TipFor(const eng::Button& button) const;
    bool cardOpen() const;
    void SetCard(bool open); // opening it writes the card in the current language
    void FillCard();

    int ExecutionOrder() const override { return -10; } // before the back key
    void Update() override;

  private:
    eng::Ref<eng::Component> over_; // the hovered control the clock runs for
    float still_ = 0;
    bool resumeBackKey_ = false;
};

// The help overlay's canvas (over every screen) with the tooltip and the keys card.
DeskHelp* BuildDeskHelp(eng::Scene& scene, CommandTable& commands);

} // namespace glam
