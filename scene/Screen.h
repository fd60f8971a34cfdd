// Screen descriptions: a screen of the interface as data, built by one generic builder.
//
// A screen is a list of nodes in creation order; each names its parent by its path in
// the screen ("" is the screen's canvas), so children follow their parents and siblings
// keep their order. What a node is:
//   Rect        a rectangle (a layout row or column when `layout` is set)
//   Image       a picture: sprite (from the desk atlas) and colour; `sliced` panels,
//               `pill` bands that keep round ends at any width
//   IconButton  a round button of colour `color` with the icon `sprite` ("<name>Icon")
//   PillButton  a pill button with the label `text` ("<name>Label"; none when empty)
//   Label       a best-fit text filling its parent, taking no touches
//   Slider      an invisible target holding a slider; its track, fill and handle are
//               child nodes named by `sliderHandle` and `sliderFill`
// Pill buttons that name a `textGroup` read as one set: their labels all take the size the
// longest of them fits at (up to their `textSize`), instead of each its own best fit.
// A button runs its `commands` in order (scene actions 0, 1, ...; the controller enables
// some by number). The builder refuses a button without a command and a command the
// table does not hold: the screen is not built and the error names the node.
// `doc` says what a node is for a player; docs/ui-map.md is generated from it and from
// the commands' own texts (UiMapMarkdown), and a test holds the file to the descriptions.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/ui/Layout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Scene;
struct Sprite;
class SceneObject;
} // namespace eng

namespace glam {

class CommandTable;

struct UiNode {
    enum class Kind { Rect, Image, IconButton, PillButton, Label, Slider };
    enum class Layout { None, Row, Column };

    Kind kind = Kind::Rect;
    std::string name;
    std::string parent; // path of an earlier node ("TopBar", "ToolRow/Side"); "" the canvas
    glm::vec2 anchor{0.5f}, pos{0.f}, size{0.f}, pivot{0.5f};
    std::optional<glm::vec2> anchorMax; // set: anchors apart (anchor is the minimum)
    std::optional<glm::vec4> stretch;   // fill the parent, insets (min x, y, max x, y)
    std::string sprite;                 // Image: picture; IconButton: its icon
    float iconScale = 0.62f;            // IconButton: the icon's size, of the button's
    eng::Color color{1, 1, 1, 1};       // picture / button face
    float sliced = 0;                   // border of a sliced picture (0: simple)
    bool pill = false;                  // the pill band, round ends
    std::string text;                   // PillButton / Label
    // The text table's id of `text` (src/language/LanguageManager.h); "" names it
    // "<screen>.<name>", a label's "Label" suffix dropped (TextIdOf).
    std::string textId;
    // The text is set from code (a language panel's text of the 53-position documents, the
    // shader's word, a hidden name): no table id, the language's font only.
    bool textFromCode = false;
    float textSize = 0;     // 0: the kind's own (0.42 of a pill's height)
    float minTextSize = 14; // best fit goes down to this
    std::string textGroup;  // labels of one group share one size, the largest all fit at
    std::optional<glm::vec4> textInset; // the label's insets in its parent
    eng::Color textColor{1, 1, 1, 1};
    std::vector<std::string> commands; // buttons: what a press runs, in order
    std::string doc;                   // for docs/ui-map.md; "" leaves it out
    Layout layout = Layout::None;
    float spacing = 0;
    eng::UiAlign align = eng::UiAlign::MiddleCenter;
    std::string sliderHandle, sliderFill; // Slider: paths of its handle and fill nodes
    bool raycast = true;                  // the pointer can land on it
    bool enabled = true;                  // the picture shows (a marker starts off)
    bool active = true;                   // false: hidden once the screen is built
    bool first = false;                   // put before its siblings (markers)
    bool preserveAspect = false;
};

struct Screen {
    std::string name;  // the canvas object's name
    std::string title; // the map's heading
    std::string intro; // the map's first paragraph
    std::vector<UiNode> nodes;
};

// The objects of a built screen by node path; empty when the screen was refused.
using BuiltScreen = std::map<std::string, eng::SceneObject*>;

// An interface sprite of the scene's atlas by name (the desk's sprites, the flags
// "Flag<name>", the face types' portraits), nullptr when there is none.
std::shared_ptr<eng::Sprite> UiSprite(eng::Scene& scene, const std::string& name);

// Builds the screen on a new canvas object (or, `under` one, on a rectangle filling it),
// binding buttons to the table's commands. The screen's own object is built[""].
BuiltScreen BuildScreen(eng::Scene& scene, const Screen& screen, CommandTable& commands,
                        eng::SceneObject* under = nullptr);

// The text table's id of a node's text; "" for a node without text or with a position text.
std::string TextIdOf(const Screen& screen, const UiNode& node);

// Why a screen cannot be built ("" when it can): a button without a command, a command
// the table lacks, a parent that is not an earlier node, a name used twice in a parent,
// a text id used twice in a screen.
std::string CheckScreen(const Screen& screen, const CommandTable& commands);

// docs/ui-map.md: every node with a doc, by path, with what its commands do.
std::string UiMapMarkdown(const std::vector<const Screen*>& screens, const CommandTable& commands,
                          const std::string& footer);

} // namespace glam
