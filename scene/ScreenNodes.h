// The building blocks of the screens' descriptions (scene/Screen.h): the game's colours
// and the nodes every screen is made of (buttons with their markers, rows, bars,
// sliders, the top bar with back and forward). Sizes are canvas units of the 1080 x 1920
// reference view.
#pragma once
#include "scene/Screen.h"

#include <span>
#include <string>
#include <vector>

namespace glam::nodes {

using Kind = UiNode::Kind;
using Layout = UiNode::Layout;

// The colours: a rose button face, white glyphs, a soft white panel.
inline const eng::Color kButton{0.91f, 0.42f, 0.6f, 1.f};
inline const eng::Color kButtonQuiet{0.75f, 0.55f, 0.68f, 1.f};
inline const eng::Color kPanel{1.f, 1.f, 1.f, 0.9f};
inline const eng::Color kMarker{1.f, 0.85f, 0.35f, 1.f};
inline const eng::Color kInk{0.36f, 0.09f, 0.25f, 1.f}; // letters on the lit marker and panels
inline const eng::Color kInvisible{1, 1, 1, 0};

inline constexpr float kBarButton = 100; // the top bars' round buttons

// A screen with its map heading and first paragraph, no nodes yet.
Screen NewScreen(std::string name, std::string title, std::string intro);
UiNode Node(Kind kind, std::string name, std::string parent = "");
UiNode IconButton(std::string name, std::string parent, float size, std::string icon,
                  eng::Color face, std::vector<std::string> commands, std::string doc,
                  glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pos = {0, 0});
// A pill button with its label.
UiNode PillButton(std::string name, std::string parent, glm::vec2 size, std::string text,
                  eng::Color face, std::vector<std::string> commands, std::string doc);
// A selection ring as the button's first child (the controller's marker convention).
UiNode Marker(const std::string& button, const std::string& path, float size);
struct ButtonSpec {
    const char *name, *icon, *command, *what;
};
// A row of round buttons, each with its selection ring.
void MarkedButtons(std::vector<UiNode>& out, const std::string& row, float size,
                   std::span<const ButtonSpec> buttons);
UiNode Picture(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, std::string sprite, eng::Color color, bool raycast = false);
UiNode Row(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
           float spacing, std::string doc = "");
// A panel across the top (y 1) or the bottom (y 0) of the view.
UiNode Bar(std::string name, float y, float height, std::string sprite, std::string doc);
// A slider: an invisible target the handle's height, a pill track, optionally the fill up
// to the value, the handle on it.
void Slider(std::vector<UiNode>& out, UiNode target, float track, float handle, bool fill,
            glm::vec4 inset);
// A label filling its parent rectangle, which is made here.
void Caption(std::vector<UiNode>& n, const std::string& name, const std::string& parent,
             glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const std::string& text,
             float textSize, eng::Color color);
// The top bar of a screen: its back button at the left, its forward button at the right
// (`forward` empty: none), the title between them; a screen's own buttons go in after.
void NavBar(std::vector<UiNode>& n, const std::string& back, const std::string& forward,
            const std::string& title, const std::string& backWhat, const std::string& nextWhat);
// A bottom panel of `height` with one row of marked round buttons.
void CategoryPanel(std::vector<UiNode>& n, float height, const std::string& row, float size,
                   std::span<const ButtonSpec> buttons, const std::string& doc);

} // namespace glam::nodes
