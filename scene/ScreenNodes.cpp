/*
 * Builds the node records that describe a screen; no scene object is created here. The single-node
 * helpers start from a kind, a name and a parent and then set the fields that matter, while the
 * larger ones append a whole group to the caller's vector, parent first and children after. Nodes
 * are tied together only by parent paths such as "BottomPanel/" plus a row's name, so a name and
 * the paths built from it must change together.
 */
#include "scene/ScreenNodes.h"

namespace glam::nodes {

Screen NewScreen(std::string name, std::string title, std::string intro) {
    Screen s;
    s.name = std::move(name);
    s.title = std::move(title);
    s.intro = std::move(intro);
    return s;
}

// The base of the other node helpers: a field that neither this nor its caller sets keeps UiNode's
// own default. Slider and Caption read an empty parent as the top level, where a node's path is
// just its name.
UiNode Node(Kind kind, std::string name, std::string parent) {
    UiNode n;
    n.kind = kind;
    n.name = std::move(name);
    n.parent = std::move(parent);
    return n;
}

UiNode IconButton(std::string name, std::string parent, float size, std::string icon,
                  eng::Color face, std::vector<std::string> commands, std::string doc,
                  glm::vec2 anchor, glm::vec2 pos) {
    UiNode n = Node(Kind::IconButton, std::move(name), std::move(parent));
    n.anchor = anchor;
    n.pos = pos;
    n.size = {size, size};
    n.sprite = std::move(icon);
    n.color = face;
    n.commands = std::move(commands);
    n.doc = std::move(doc);
    return n;
}

// A selection ring as the button's first child (the controller's marker convention).
UiNode Marker(const std::string& button, const std::string& path, float size) {
    // `path` is the button's own full path, since the ring is its child. A button of 100 units
    // gets a ring of 116, so 8 units show on each side when both share a centre.
    UiNode n = Node(Kind::Image, button + "Marker", path);
    n.size = {size * 1.16f, size * 1.16f};
    n.sprite = "SelectedMarker";
    n.color = kMarker;
    // The ring covers the whole button, so it must not catch the presses meant for it.
    n.raycast = false;
    // Starts hidden, otherwise a fresh row would show each of its buttons as selected.
    n.enabled = false;
    n.first = true;
    return n;
}

void MarkedButtons(std::vector<UiNode>& out, const std::string& row, float size,
                   std::span<const ButtonSpec> buttons) {
    // `row` must be the row's full path, as it is both the buttons' parent and the start of the
    // markers' paths. The strings of a spec must not be null, because they are turned into
    // std::string. An empty span appends nothing.
    for (const ButtonSpec& b : buttons) {
        out.push_back(IconButton(b.name, row, size, b.icon, kButtonQuiet, {b.command}, b.what));
        out.push_back(Marker(b.name, row + "/" + b.name, size));
    }
}

UiNode Picture(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, std::string sprite, eng::Color color, bool raycast) {
    UiNode n = Node(Kind::Image, std::move(name), std::move(parent));
    n.anchor = anchor;
    n.pos = pos;
    n.size = size;
    n.sprite = std::move(sprite);
    n.color = color;
    n.raycast = raycast;
    return n;
}

UiNode Row(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
           float spacing, std::string doc) {
    UiNode n = Node(Kind::Rect, std::move(name), std::move(parent));
    n.anchor = anchor;
    n.pos = pos;
    n.size = size;
    // With the pivot on the lower edge, pos.y places the bottom of the row; CategoryPanel's sum
    // counts on this.
    n.pivot = {0.5f, 0};
    n.layout = Layout::Row;
    n.spacing = spacing;
    n.doc = std::move(doc);
    return n;
}

// A panel across the top or the bottom of the view.
UiNode Bar(std::string name, float y, float height, std::string sprite, std::string doc) {
    // `y` is both the anchor and the pivot: at 1 the bar hangs down from the top edge, at 0 it
    // stands on the bottom one. The width of 0 is added to the span between the anchors x 0 and x
    // 1, so the bar is as wide as the view.
    UiNode n =
        Picture(std::move(name), "", {0, y}, {0, 0}, {0, height}, std::move(sprite), kPanel, true);
    n.anchorMax = glm::vec2{1, y};
    n.pivot = {0.5f, y};
    n.sliced = 64;
    n.doc = std::move(doc);
    return n;
}

// A slider: an invisible target the handle's height, a pill track, optionally the fill
// up to the value, the handle on it.
void Slider(std::vector<UiNode>& out, UiNode target, float track, float handle, bool fill,
            glm::vec4 inset) {
    const std::string path =
        target.parent.empty() ? target.name : target.parent + "/" + target.name;
    const std::string area = fill ? "FillArea" : "HandleArea";
    target.kind = Kind::Slider;
    target.color = kInvisible;
    // These paths must match the names of the area, handle and fill nodes appended below.
    target.sliderHandle = path + "/" + area + "/Handle";
    if (fill) target.sliderFill = path + "/" + area + "/Fill";
    // The vector gets a copy, so the kind, colour and paths have to be set before this.
    out.push_back(target);
    UiNode t =
        Picture("Track", path, {0.5f, 0.5f}, {0, 0}, {target.size.x, track}, "", kButtonQuiet);
    t.pill = true;
    out.push_back(t);
    UiNode a = Node(Kind::Rect, area, path);
    a.anchor = {0, 0};
    a.stretch = inset;
    out.push_back(a);
    if (fill) {
        UiNode f = Picture("Fill", path + "/" + area, {0, 0}, {0, 0}, {0, 0}, "", kButton);
        // Both x anchors are 0, so the fill starts with no width but spans the full height of its
        // area.
        f.anchorMax = glm::vec2{0, 1};
        out.push_back(f);
    }
    // Picture leaves raycast off by default, so the pointer goes to the slider's target and not to
    // the handle.
    out.push_back(Picture("Handle", path + "/" + area, {0, 0.5f}, {0, 0}, {handle, handle},
                          "SliderHandle", {1, 1, 1, 1}));
}

// The top bar of a screen: its back button at the left, its forward button at the right
// (`forward` empty: none), the title between them; buttons of the screen's own go in with
// positions from the bar's left edge.
void NavBar(std::vector<UiNode>& n, const std::string& back, const std::string& forward,
            const std::string& title, const std::string& backWhat, const std::string& nextWhat) {
    n.push_back(Bar("TopBar", 1, 180, "PanelTop",
                    "the top panel (takes touches: no stroke starts under it)"));
    n.push_back(IconButton("Back", "TopBar", kBarButton, "IconBack", kButton, {back}, backWhat,
                           {0, 0.5f}, {80, -10}));
    if (!forward.empty())
        n.push_back(IconButton("Next", "TopBar", kBarButton, "IconNext", kButton, {forward},
                               nextWhat, {1, 0.5f}, {-80, -10}));
    if (!title.empty())
        Caption(n, "Title", "TopBar", {0.5f, 0.5f}, {0, -10}, {560, 100}, title, 54, kInk);
}

void Caption(std::vector<UiNode>& n, const std::string& name, const std::string& parent,
             glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, const std::string& text,
             float textSize, eng::Color color) {
    UiNode t = Node(Kind::Rect, name, parent);
    t.anchor = anchor;
    t.pos = pos;
    t.size = size;
    n.push_back(t);
    // The label hangs under the rectangle just made, so its path leaves out the slash when there
    // is no parent.
    UiNode label = Node(Kind::Label, name + "Label", parent.empty() ? name : parent + "/" + name);
    label.text = text;
    label.textSize = textSize;
    // Long text may shrink to 60 percent: a title of 54 goes down to 32.4.
    label.minTextSize = textSize * 0.6f;
    label.textInset = glm::vec4{0};
    label.textColor = color;
    n.push_back(label);
}

UiNode PillButton(std::string name, std::string parent, glm::vec2 size, std::string text,
                  eng::Color face, std::vector<std::string> commands, std::string doc) {
    UiNode b = Node(Kind::PillButton, std::move(name), std::move(parent));
    b.size = size;
    b.text = std::move(text);
    b.color = face;
    b.commands = std::move(commands);
    b.doc = std::move(doc);
    return b;
}

// A bottom panel of `height` with one row of marked round buttons.
void CategoryPanel(std::vector<UiNode>& n, float height, const std::string& row, float size,
                   std::span<const ButtonSpec> buttons, const std::string& doc) {
    n.push_back(Bar("BottomPanel", 0, height, "PanelBottom", "the bottom panel (takes touches)"));
    // Centres the row in the panel, then lowers it by 10. A height of 300 with buttons of 140
    // gives 80 - 10 = 70 units below the row and 90 above it.
    n.push_back(Row(row, "BottomPanel", {0.5f, 0}, {0, (height - size) * 0.5f - 10}, {1040, size},
                    30, doc));
    MarkedButtons(n, "BottomPanel/" + row, size, buttons);
}

} // namespace glam::nodes
