// The make-up desk as data: the top bar, the tool row, the bottom panel with the modes,
// brushes and head categories, and the face-shape frame. See scene/Screen.h for what a
// node is and scene/GameCommands.cpp for what each command does.
#include "scene/DeskScreen.h"

#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"

#include <span>

namespace glam {
namespace {

using Kind = UiNode::Kind;
using Layout = UiNode::Layout;

// The desk's colours: a rose button face, white glyphs, a soft white panel.
const eng::Color kButton{0.91f, 0.42f, 0.6f, 1.f};
const eng::Color kButtonQuiet{0.75f, 0.55f, 0.68f, 1.f};
const eng::Color kPanel{1.f, 1.f, 1.f, 0.9f};
const eng::Color kMarker{1.f, 0.85f, 0.35f, 1.f};
const eng::Color kInk{0.36f, 0.09f, 0.25f, 1.f}; // letters on the lit marker and the rose face
const eng::Color kInvisible{1, 1, 1, 0};

// The item list's strip just over the bottom panel (430 high): the list, and the custom
// colour button at its right end.
constexpr float kListBottom = 434;
constexpr float kListHeight = 144;
constexpr float kCustomButton = 120;

// The tool row (paint modes) and the list's tabs (idle) over the strip: their centre line,
// the button size, and the side switch's width and letter discs. Zoomed in closest on an
// eye, the lashes come down to 704: the row stays under them.
constexpr float kToolRowY = 644;
constexpr float kTabHeight = 84;
constexpr float kTabWidth = 200;
constexpr float kToolButton = 120;
constexpr float kSideWidth = 230;
constexpr float kSideDisc = 92;

// The face-shape panel, between the bottom panel (430 high) and the top bar (180): two
// columns of eleven parameters beside the face, the face types and the slider over the head.
constexpr float kFacePanelBottom = 440;
constexpr float kFacePanelTop = 190;
constexpr int kFaceColumnCount = 11;
constexpr float kFaceButtonHeight = 76;
constexpr float kFaceButtonGap = 10;
constexpr float kFaceColumnWidth = 236;
constexpr float kFaceColumnHeight =
    kFaceColumnCount * kFaceButtonHeight + (kFaceColumnCount - 1) * kFaceButtonGap + 24;

// What a player reads on a face-shape button; the button keeps the parameter's name.
struct FaceShape {
    const char *parameter, *label;
};
constexpr FaceShape kFaceShapes[GlobalVariables::kSkinParamCount] = {
    {"ForheadSize", "Forehead"},
    {"HeadWidth", "Head width"},
    {"CheeksRoundness", "Cheeks"},
    {"Brows", "Brows"},
    {"EyesSize", "Eye opening"},
    {"AsianEyes", "Almond eyes"},
    {"EyeDialation", "Pupils"},
    {"EyeSize", "Eye size"},
    {"NoseNarrow", "Narrow nose"},
    {"NoseHump", "Nose hump"},
    {"NoseShape", "Nose tip"},
    {"NoseWide", "Wide nose"},
    {"NostrillsSize", "Nostrils"},
    {"NistrillTilt", "Nostril tilt"},
    {"MouthSmall", "Mouth width"},
    {"MouthSize", "Mouth size"},
    {"MouthFullnessUpperLip", "Upper lip"},
    {"MouthFullnessLowerLip", "Lower lip"},
    {"ChinShape", "Chin shape"},
    {"ChinHeight", "Chin height"},
    {"ChinPortruded", "Chin forward"},
    {"JawWidth", "Jaw width"},
};

UiNode Node(Kind kind, std::string name, std::string parent = "") {
    UiNode n;
    n.kind = kind;
    n.name = std::move(name);
    n.parent = std::move(parent);
    return n;
}

UiNode IconButton(std::string name, std::string parent, float size, std::string icon,
                  eng::Color face, std::vector<std::string> commands, std::string doc,
                  glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pos = {0, 0}) {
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
    UiNode n = Node(Kind::Image, button + "Marker", path);
    n.size = {size * 1.16f, size * 1.16f};
    n.sprite = "SelectedMarker";
    n.color = kMarker;
    n.raycast = false;
    n.enabled = false;
    n.first = true;
    return n;
}

// A row of round buttons, each with its selection ring.
struct ButtonSpec {
    const char *name, *icon, *command, *what;
};
void MarkedButtons(std::vector<UiNode>& out, const std::string& row, float size,
                   std::span<const ButtonSpec> buttons) {
    for (const ButtonSpec& b : buttons) {
        out.push_back(IconButton(b.name, row, size, b.icon, kButtonQuiet, {b.command}, b.what));
        out.push_back(Marker(b.name, row + "/" + b.name, size));
    }
}

UiNode Picture(std::string name, std::string parent, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, std::string sprite, eng::Color color, bool raycast = false) {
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
           float spacing, std::string doc = "") {
    UiNode n = Node(Kind::Rect, std::move(name), std::move(parent));
    n.anchor = anchor;
    n.pos = pos;
    n.size = size;
    n.pivot = {0.5f, 0};
    n.layout = Layout::Row;
    n.spacing = spacing;
    n.doc = std::move(doc);
    return n;
}

// A row from the left edge on the tool row's line, its children in order.
UiNode LeftRow(std::string name, glm::vec2 size, float spacing, std::string doc) {
    UiNode row = Node(Kind::Rect, std::move(name));
    row.anchor = {0, 0};
    row.pos = {40, kToolRowY};
    row.size = size;
    row.pivot = {0, 0.5f};
    row.layout = Layout::Row;
    row.spacing = spacing;
    row.align = eng::UiAlign::MiddleLeft;
    row.doc = std::move(doc);
    return row;
}

// A panel across the top or the bottom of the view.
UiNode Bar(std::string name, float y, float height, std::string sprite, std::string doc) {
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
    target.sliderHandle = path + "/" + area + "/Handle";
    if (fill) target.sliderFill = path + "/" + area + "/Fill";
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
        f.anchorMax = glm::vec2{0, 1};
        out.push_back(f);
    }
    out.push_back(Picture("Handle", path + "/" + area, {0, 0.5f}, {0, 0}, {handle, handle},
                          "SliderHandle", {1, 1, 1, 1}));
}

Screen MakeDesk() {
    Screen s;
    s.name = "DeskCanvas";
    s.title = "The make-up desk";
    s.intro = "Built from `scene/DeskScreen.cpp` on the canvas `DeskCanvas` (reference view "
              "1080 × 1920). Names are unique among the controls; replays reach them with "
              "`click NAME` (or a path, `DeskCanvas/TopBar/Undo`) and `--dump-ui` lists every "
              "object with its rectangle.";
    auto& n = s.nodes;

    // Top bar.
    n.push_back(Bar("TopBar", 1, 180, "PanelTop",
                    "the top panel (takes touches: no stroke starts under it)"));
    n.push_back(IconButton("Undo", "TopBar", 120, "IconUndo", kButton, {"undo"}, "", {0, 0.5f},
                           {100, -10}));
    n.push_back(IconButton("Redo", "TopBar", 120, "IconRedo", kButton, {"redo"}, "", {0, 0.5f},
                           {240, -10}));
    n.push_back(IconButton("Background", "TopBar", 120, "IconBackground", kButtonQuiet,
                           {"background.next"}, "", {0.5f, 0.5f}, {-90, -10}));
    {
        // The head's shader switch; its label is the paint manager's btnChange.
        UiNode b = Node(Kind::PillButton, "BtnChangeShader", "TopBar");
        b.pos = {110, -10};
        b.size = {230, 90};
        b.text = "ShaderPhisics";
        b.color = kButtonQuiet;
        b.commands = {"shader"};
        b.doc = "its label names the shader in use";
        n.push_back(b);
    }
    // Action 0 puts the tool back; 1 clears the current part (paint modes), 2 all make-up
    // (idle). The controller enables 1 or 2 by the mode.
    n.push_back(IconButton("Reset", "TopBar", 120, "IconReset", kButton,
                           {"tool.rest", "clear.part", "clear.all"},
                           "the reset (action 1 in paint modes, 2 when idle, enabled by "
                           "`Aplikacija.SetResetAction`)",
                           {1, 0.5f}, {-100, -10}));

    // The make-up tool buttons: one row over the palette's strip, the zoom slider at its
    // right end. Every paint framing keeps its part above this strip, so the buttons never
    // cover the lips, a cheek or either eye, whichever side the camera looks at.
    n.push_back(LeftRow("ToolRow", {680, kToolButton}, 20,
                        "paint modes only: one row over the palette, below every part the "
                        "camera frames, so the buttons never cover the lips, a cheek or either "
                        "eye"));
    n.push_back(IconButton("Mirror", "ToolRow", kToolButton, "IconMirror", kButton, {"mirror"},
                           "`Mirror/MirrorOn` shows while it is on"));
    n.push_back(Picture("MirrorOn", "ToolRow/Mirror", {0.85f, 0.85f}, {0, 0}, {48, 48}, "ToggleOn",
                        kMarker));
    {
        // The side switch: a pill with the two letters; the chosen side's letter sits on a
        // lit disc (the controller enables the "L" or the "R" image), both always legible.
        UiNode side = Node(Kind::PillButton, "Side", "ToolRow");
        side.size = {kSideWidth, kToolButton};
        side.color = kButton;
        side.commands = {"side"};
        side.doc = "the side mirror copy and clearing use, a pill with the letters `L/LLetter` "
                   "and `R/RLetter`: the chosen side's letter sits on its lit disc";
        n.push_back(side);
        n.push_back(Picture("SideDivider", "ToolRow/Side", {0.5f, 0.5f}, {0, 0}, {6, 64}, "",
                            {1, 1, 1, 0.7f}));
        for (const char* l : {"L", "R"}) {
            const float x = (l[0] == 'L' ? -1.f : 1.f) * (kSideWidth * 0.5f - kToolButton * 0.5f);
            n.push_back(Picture(l, "ToolRow/Side", {0.5f, 0.5f}, {x, 0}, {kSideDisc, kSideDisc},
                                "ButtonRound", kMarker));
            UiNode letter =
                Node(Kind::Label, std::string(l) + "Letter", "ToolRow/Side/" + std::string(l));
            letter.text = l;
            letter.textSize = 64;
            letter.minTextSize = 40;
            letter.textInset = glm::vec4{0};
            letter.textColor = kInk;
            n.push_back(letter);
        }
    }
    n.push_back(IconButton("Copy", "ToolRow", kToolButton, "IconCopy", kButton, {"copy"}, ""));
    n.push_back(
        IconButton("ZoomOut", "ToolRow", kToolButton, "IconZoomOut", kButton, {"zoom.out"}, ""));
    // At the row's right end, paint modes only: how close the camera comes.
    {
        UiNode zoom = Node(Kind::Rect, "ZoomSlider");
        zoom.anchor = {1, 0};
        zoom.pos = {-170, kToolRowY};
        zoom.size = {260, 80};
        zoom.doc = "at the tool row's right end, paint modes only: the camera's depth, −9.734 at "
                   "the left end to −9.54 at the right (`CameraMove.ChangeZoomDistance`); the "
                   "next glide overrides it";
        Slider(n, zoom, 28, 76, false, {40, 0, 40, 0});
    }

    // Bottom panel.
    n.push_back(Bar("BottomPanel", 0, 430, "PanelBottom", "the bottom panel (takes touches)"));
    n.push_back(Row("ModeRow", "BottomPanel", {0.5f, 0}, {0, 30}, {1040, 170}, 40));
    {
        UiNode idle = IconButton("ModeIdle", "BottomPanel/ModeRow", 160, "IconIdle", kButton,
                                 {std::string(parts::kIdleCommand)},
                                 "shows its `ModeIdleMarker` ring while chosen");
        n.push_back(idle);
        n.push_back(Marker("ModeIdle", "BottomPanel/ModeRow/ModeIdle", 160));
        static constexpr const char* kIcons[] = {"IconLips", "IconEyeshadow", "IconCheeks",
                                                 "IconLiner"};
        for (int b = 1; b <= 4; ++b) {
            const parts::Part& p = *parts::OfButton(b);
            const std::string name(p.buttonName), path = "BottomPanel/ModeRow/" + name;
            n.push_back(IconButton(name, "BottomPanel/ModeRow", 160, kIcons[b - 1], kButton,
                                   {std::string(p.command)},
                                   "shows its `" + name + "Marker` ring while chosen"));
            n.push_back(Marker(name, path, 160));
            // The colour tag in the button's corner: the frame, the colour inside it and the
            // two markers ("Glitter" for glitter colours, "Clear" for the eraser colour).
            const std::string tag(p.tag);
            UiNode frame = Picture(tag + "Frame", path, {0.86f, 0.86f}, {0, 0}, {70, 70},
                                   "TagFrame", {1, 1, 1, 1});
            n.push_back(frame);
            UiNode fill = Picture(tag, path + "/" + tag + "Frame", {0.5f, 0.5f}, {0, 0}, {52, 52},
                                  "TagFill", {1, 1, 1, 1});
            fill.doc = "the part's current colour; its `Glitter` child shows for glitter "
                       "colours, `Clear` for the eraser colour (alpha 0: tag and frame hidden)";
            n.push_back(fill);
            const std::string tagPath = path + "/" + tag + "Frame/" + tag;
            n.push_back(Picture("Glitter", tagPath, {0.5f, 0.5f}, {0, 0}, {52, 52}, "GlitterMarker",
                                {1, 1, 1, 1}));
            n.push_back(Picture("Clear", tagPath, {0.5f, 0.5f}, {0, 0}, {52, 52}, "ClearMarker",
                                {1, 1, 1, 1}));
        }
    }

    // Paint modes: the brush presets.
    n.push_back(Row("BrushRow", "BottomPanel", {0.5f, 0}, {0, 230}, {1040, 150}, 22,
                    "paint modes only: the brushes; the chosen one shows its marker ring"));
    {
        static constexpr ButtonSpec kBrushes[] = {
            {"BrushSmall", "IconBrushSmall", "brush.small", "a small brush"},
            {"BrushMedium", "IconBrushMedium", "brush.medium", "a medium brush"},
            {"BrushLarge", "IconBrushLarge", "brush.large", "a large brush"},
            {"BrushSpray", "IconSpray", "brush.spray", "the spray"},
            {"StampFull", "IconStampFull", "stamp.full", "the stamp, full size"},
            {"StampHalf", "IconStampHalf", "stamp.half", "the stamp, half size"},
            {"StampQuarter", "IconStampQuarter", "stamp.quarter", "the stamp, quarter size"}};
        MarkedButtons(n, "BottomPanel/BrushRow", 120, kBrushes);
    }

    // Idle: the head categories, each opening its first list in the strip.
    n.push_back(Row("HeadRow", "BottomPanel", {0.5f, 0}, {0, 230}, {1040, 150}, 14,
                    "idle only: the head categories; the chosen one shows its marker ring"));
    {
        static constexpr ButtonSpec kHeads[] = {
            {"HeadHair", "IconHair", "head.hair", "hair: the styles, and the colours on its tab"},
            {"HeadBrows", "IconBrows", "head.brows",
             "brows: the shapes, and the colours on its tab"},
            {"HeadEyes", "IconEyes", "head.eyes", "eyes: the eye colours"},
            {"HeadLashes", "IconLashes", "head.lashes",
             "lashes: the styles, their colour and tips"},
            {"HeadPattern", "IconPattern", "head.pattern",
             "the face pattern: motifs, colour, side"},
            {"HeadFace", "IconFaceShape", "head.face", "the face-shape panel"},
            {"HeadPiercingBrows", "IconPiercing", "head.piercingBrows",
             "brow piercings: the jewels that fit, their colour, the position markers"},
            {"HeadPiercingLips", "IconPiercing", "head.piercingLips", "lip piercings, the same"},
            {"HeadPiercingNose", "IconPiercing", "head.piercingNose", "nose piercings, the same"}};
        MarkedButtons(n, "BottomPanel/HeadRow", 100, kHeads);
    }
    // The list's strip and its tabs. The list (scene/ItemList.h) is built into the strip
    // when the desk is wired; the tabs switch between a head category's lists, shown with
    // their category only; `ColorButton0..2` are the controller's colour buttons (hair,
    // brows, piercings).
    {
        UiNode band = Node(Kind::Rect, "ListBand");
        band.anchor = {0, 0};
        band.anchorMax = glm::vec2{1, 0};
        band.pivot = {0.5f, 0};
        band.pos = {-(kCustomButton + 20) / 2, kListBottom};
        band.size = {-(kCustomButton + 20) - 40, kListHeight};
        band.doc = "the item list: the chosen head category's items (idle) or the paint "
                   "mode's palette; drag or wheel to scroll, tap an item to put it on the face; "
                   "the item on the face now carries its `Selected` ring";
        n.push_back(band);
        n.push_back(IconButton("CustomColor", "", kCustomButton, "IconColor", kButton,
                               {"color.custom"},
                               "colour lists and palettes: a colour of your own (the colour "
                               "wheel)",
                               {1, 0}, {-20 - kCustomButton / 2, kListBottom + kListHeight / 2}));

        n.push_back(
            LeftRow("ListTabs", {1000, kTabHeight}, 16,
                    "idle only: the tabs of the chosen head category's lists, the open one lit"));
        const struct {
            const char *name, *label, *command, *what;
        } kTabs[] = {
            {"HairStyle", "Style", "list.Hair", "the hair styles"},
            {"ColorButton0", "Colour", "list.Hair_RGB", "the hair colours"},
            {"BrowStyle", "Style", "list.Brow", "the brows"},
            {"ColorButton1", "Colour", "list.Brow_RGB", "the brow colours"},
            {"LashStyle", "Style", "list.Eyelashe", "the lashes"},
            {"LashBase", "Colour", "list.Eyelashe_RGB_Base", "the lashes' colour"},
            {"LashTips", "Tips", "list.Eyelashe_RGB_Edge", "the colour of the lashes' tips"},
            {"PatternMotif", "Motif", "list.Patern", "the face patterns"},
            {"PatternColor", "Colour", "list.Patern_RGB", "the pattern's colour"},
            {"PatternSide", "Side", "pattern.side", "the pattern's side: left, right, both"},
            {"PiercingJewel", "Jewel", "list.piercingHere",
             "the piercings that fit the current position"},
            {"ColorButton2", "Colour", "list.Piercing_RGB", "the piercing's colour"},
            {"PiercingPlace", "Place", "piercing.markers",
             "the position markers round the head: tap one to pierce there"},
        };
        for (const auto& t : kTabs) {
            UiNode b = Node(Kind::PillButton, t.name, "ListTabs");
            b.size = {kTabWidth, kTabHeight};
            b.text = t.label;
            b.textSize = 36;
            b.color = kButtonQuiet;
            b.commands = {t.command};
            b.doc = t.what;
            n.push_back(b);
            UiNode lit = Picture(std::string(t.name) + "Lit", "ListTabs/" + std::string(t.name),
                                 {0.5f, 0.5f}, {0, 0}, {kTabWidth, kTabHeight}, "", kButton);
            lit.pill = true;
            lit.enabled = false;
            lit.first = true;
            n.push_back(lit);
        }
    }

    // The face-shape panel frames the face rather than covering it: the parameters in two
    // columns beside the face (upper face on the left, lower face on the right), the face
    // types and the slider in the strip over the head. The idle framing leaves the face no
    // room above the bottom panel, so anything placed low would hide the mouth and chin.
    {
        UiNode face = Node(Kind::Rect, "FaceShapePanel");
        face.stretch = glm::vec4{0, kFacePanelBottom, 0, kFacePanelTop};
        face.active = false;
        face.doc = "shown by `HeadFace`: a frame round the face (it takes no touches itself), so "
                   "whatever a parameter reshapes stays in view; closed by any other head "
                   "category or mode";
        n.push_back(face);
        UiNode grid = Node(Kind::Rect, "FaceShapeButtons", "FaceShapePanel");
        grid.stretch = glm::vec4{0};
        n.push_back(grid);
        const std::string gridPath = "FaceShapePanel/FaceShapeButtons";
        for (int c = 0; c < 2; ++c) {
            const bool left = c == 0;
            UiNode col = Picture(left ? "FaceShapeLeft" : "FaceShapeRight", gridPath,
                                 {left ? 0.f : 1.f, 0}, {left ? 12.f : -12.f, 0},
                                 {kFaceColumnWidth, kFaceColumnHeight}, "Panel", kPanel, true);
            col.sliced = 40;
            col.pivot = {left ? 0.f : 1.f, 0};
            col.layout = Layout::Column;
            col.spacing = kFaceButtonGap;
            col.doc = left ? "the first eleven parameters (forehead to nose tip), beside the face"
                           : "the other eleven (wide nose to jaw width)";
            n.push_back(col);
        }
        const glm::vec2 pill{kFaceColumnWidth - 24, kFaceButtonHeight};
        for (int i = 0; i < GlobalVariables::kSkinParamCount; ++i) {
            const std::string param = GlobalVariables::skinParamNames[size_t(i)];
            const std::string column =
                gridPath + (i < kFaceColumnCount ? "/FaceShapeLeft" : "/FaceShapeRight");
            UiNode b = Node(Kind::PillButton, "Skin" + param, column);
            b.size = pill;
            b.text = kFaceShapes[i].label;
            b.textSize = 36;
            b.textInset = glm::vec4{8, 4, 8, 4}; // narrow columns: the whole straight part
            b.color = kButtonQuiet;
            b.commands = {"faceShape." + param};
            b.doc = i == 0 ? "one per face-shape value (`SkinForheadSize` … `SkinJawWidth`), "
                             "labelled in words; marks itself and puts the value on the slider"
                           : "";
            n.push_back(b);
            // The marker (the first child): the pill lit in the desk colour behind the label.
            UiNode lit = Picture("Skin" + param + "Marker", column + "/Skin" + param, {0.5f, 0.5f},
                                 {0, 0}, pill, "", kButton);
            lit.pill = true;
            lit.enabled = false;
            lit.first = true;
            n.push_back(lit);
        }
        n.push_back(Row("FaceTypes", gridPath, {0.5f, 1}, {0, -50},
                        {3 * 300 + 2 * 30, kFaceButtonHeight}, 30));
        n.back().pivot = {0.5f, 0.5f};
        const struct {
            const char *name, *label;
        } kFaceTypes[] = {{"FaceEuropeTexture", "Europe"},
                          {"FaceAfricanTexture", "Africa"},
                          {"FaceAsianTexture", "Asia"}};
        for (const auto& t : kFaceTypes) {
            UiNode b = Node(Kind::PillButton, t.name, gridPath + "/FaceTypes");
            b.size = {300, kFaceButtonHeight};
            b.text = t.label;
            b.color = kButton;
            b.commands = {std::string("faceType.") + t.name};
            b.doc = std::string("the face type ") + t.label +
                    ": texture, body colours and the type's 22 values";
            n.push_back(b);
        }
        UiNode slider = Node(Kind::Rect, "SkinSlider", "FaceShapePanel");
        slider.anchor = {0.5f, 1};
        slider.pos = {0, -150};
        slider.size = {900, 80};
        slider.doc = "the face-shape slider on one line over the head; moving it reshapes the "
                     "head (`Girl.ChangeFaceSkinSlider`)";
        Slider(n, slider, 30, 80, true, {40, 25, 40, 25});
    }
    return s;
}

} // namespace

const Screen& DeskScreen() {
    static const Screen screen = MakeDesk(); // immutable data, made once
    return screen;
}

} // namespace glam
