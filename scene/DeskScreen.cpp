// The editing screens as data: the face shape ("faceMorf"), hair and face ("faceHair"), the
// make-up desk ("BuildMode2"), the piercings ("facePiercing"), and the item list's strip
// over them ("Lists"). See scene/Screen.h for what a node is and scene/GameCommands.cpp and
// scene/GameScreens.cpp for what each command does.
#include "scene/DeskScreen.h"

#include "scene/ScreenNodes.h"

#include "content/ContentNames.h"

#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"

#include <span>

namespace glam {
namespace {

using namespace nodes;

// The item list's strip just over the bottom panel (430 high): the list, and the custom
// colour button at its right end.
constexpr float kListBottom = 434;
constexpr float kListHeight = 144;
constexpr float kCustomButton = 120;

// The tool row (paint modes) and the list's tabs (idle) over the strip: their centre line,
// the button size, and the side switch's width and its lit halves. Zoomed in closest on an
// eye, the lashes come down to 704: the row stays under them.
constexpr float kToolRowY = 644;
constexpr float kTabHeight = 84;
constexpr float kTabWidth = 200;
constexpr float kToolButton = 120;
constexpr float kSideWidth = 300;
constexpr glm::vec2 kSideHalf{136, 108};

// The top bars' buttons; the head and piercing screens' bottom panel and its buttons
// (the list's strip sits over it, scene/DeskLists.h).
constexpr float kCategoryPanel = 250;
constexpr float kCategoryButton = 150;

// The face-shape screen: two columns of eleven parameters beside the face, between the
// bottom panel and the top bar (180); the face types and the slider in the bottom panel.
constexpr float kFaceBottom = 300;
constexpr float kFaceTypesY = 200;
constexpr float kFaceTypeButton = 150;
constexpr float kSkinSliderY = 80;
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

} // namespace

const ShaderWord kShaderWords[2] = {{"ShaderPhisics", "Glossy", "IconGlossy"},
                                    {"ShaderLit", "Soft", "IconSoft"}};

namespace {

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

Screen MakeFaceMorf() {
    Screen s =
        NewScreen("faceMorf", "Face shape",
                  "The first editing step: the face type and the 22 face-shape values. Built from "
                  "`scene/DeskScreen.cpp` under the interface root `Canvas` (reference view "
                  "1080 × 1920), like every screen; replays reach its controls with `tap NAME` "
                  "or a path (`Canvas/faceMorf/TopBar/Next`), `--dump-ui` lists them.");
    auto& n = s.nodes;
    NavBar(n, "menu.MainMenu", "menu.faceHair", "Face shape", "back to the main menu",
           "on to hair and face");
    n.push_back(IconButton("Reset", "TopBar", kBarButton, "IconReset", kButtonQuiet,
                           {"popup.resetHairFaceMenu"},
                           "asks, then puts the face type, its shape, hair, brows, eyes, lashes "
                           "and pattern back to the start",
                           {1, 0.5f}, {-200, -10}));
    n.push_back(
        Bar("BottomPanel", 0, kFaceBottom, "PanelBottom", "the bottom panel (takes touches)"));
    // The face-shape panel frames the face rather than covering it: the parameters in two
    // columns beside the face (upper face on the left, lower face on the right), the face
    // types and the slider in the bottom panel, under the chin.
    {
        UiNode face = Node(Kind::Rect, "FaceShapePanel");
        face.stretch = glm::vec4{0, kFacePanelBottom, 0, kFacePanelTop};
        face.doc = "a frame round the face (it takes no touches itself), so whatever a "
                   "parameter reshapes stays in view";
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
            UiNode b = Node(Kind::PillButton, param, column);
            b.size = pill;
            b.text = kFaceShapes[i].label;
            b.textSize = 36;
            b.textGroup = "faceShape";           // one size down both columns
            b.textInset = glm::vec4{6, 4, 6, 4}; // narrow columns: the whole straight part
            b.color = kButtonQuiet;
            b.commands = {"faceShape." + param};
            b.doc = i == 0 ? "one per face-shape value, named by it (`ForheadSize` … `JawWidth`), "
                             "labelled in words; marks itself and puts the value on the slider"
                           : "";
            n.push_back(b);
            // The marker (the first child): the pill lit in the desk colour behind the label.
            UiNode lit = Picture(param + "Marker", column + "/" + param, {0.5f, 0.5f}, {0, 0}, pill,
                                 "", kButton);
            lit.pill = true;
            lit.enabled = false;
            lit.first = true;
            n.push_back(lit);
        }
        // The face types as portraits of each face; the chosen one wears its ring.
        n.push_back(Row("FaceTypes", "BottomPanel", {0.5f, 0}, {0, kFaceTypesY},
                        {3 * kFaceTypeButton + 2 * 60, kFaceTypeButton}, 60));
        n.back().pivot = {0.5f, 0.5f};
        const struct {
            const char *name, *label;
        } kFaceTypes[] = {{"FaceEuropeTexture", "European"},
                          {"FaceAfricanTexture", "African"},
                          {"FaceAsianTexture", "Asian"}};
        for (const auto& t : kFaceTypes) {
            UiNode b = IconButton(t.name, "BottomPanel/FaceTypes", kFaceTypeButton,
                                  std::string(content::kPortraitPrefix) + t.name, kButtonQuiet,
                                  {std::string("faceType.") + t.name},
                                  std::string("the ") + t.label +
                                      " face type: texture, body colours and the type's 22 "
                                      "values; its `" +
                                      t.name + "Marker` ring shows it is chosen");
            b.iconScale = 0.9f;
            n.push_back(b);
            n.push_back(
                Marker(t.name, "BottomPanel/FaceTypes/" + std::string(t.name), kFaceTypeButton));
        }
        UiNode slider = Node(Kind::Rect, "SkinSlider", "BottomPanel");
        slider.anchor = {0.5f, 0};
        slider.pos = {0, kSkinSliderY};
        slider.size = {900, 80};
        slider.doc = "the face-shape slider under the face; moving it reshapes the head "
                     "(`Girl.ChangeFaceSkinSlider`)";
        Slider(n, slider, 30, 80, true, {40, 25, 40, 25});
    }
    return s;
}

Screen MakeFaceHair() {
    Screen s =
        NewScreen("faceHair", "Hair and face",
                  "The second step: hair, brows, eyes, lashes and the face pattern, each with its "
                  "lists in the strip over the bottom panel (the `Lists` screen).");
    auto& n = s.nodes;
    NavBar(n, "menu.faceMorf", "menu.BuildMode2", "Hair and face", "back to the face shape",
           "on to the make-up");
    static constexpr ButtonSpec kHeads[] = {
        {"HeadHair", "IconHair", "head.hair", "hair: the styles, and the colours on its tab"},
        {"HeadBrows", "IconBrows", "head.brows", "brows: the shapes, and the colours on its tab"},
        {"HeadEyes", "IconEyes", "head.eyes", "eyes: the eye colours"},
        {"HeadLashes", "IconLashes", "head.lashes", "lashes: the styles, their colour and tips"},
        {"HeadPattern", "IconPattern", "head.pattern", "the face pattern: motifs, colour, side"}};
    CategoryPanel(n, kCategoryPanel, "HeadRow", kCategoryButton, kHeads,
                  "the head categories; the chosen one shows its marker ring");
    return s;
}

Screen MakeFacePiercing() {
    Screen s =
        NewScreen("facePiercing", "Piercings",
                  "The fourth step: the brows', lips' and nose's piercings, the position markers "
                  "round the head and the lists of what fits there.");
    auto& n = s.nodes;
    NavBar(n, "menu.BuildMode2", "menu.ShareMenu", "Piercings", "back to the make-up",
           "on to save and share");
    n.push_back(IconButton("Reset", "TopBar", kBarButton, "IconReset", kButtonQuiet,
                           {"popup.resetPiercing"}, "asks, then takes every piercing out",
                           {1, 0.5f}, {-200, -10}));
    static constexpr ButtonSpec kPiercings[] = {
        {"HeadPiercingBrows", "IconPiercingBrow", "head.piercingBrows",
         "brow piercings (a ring through a brow): the jewels that fit, their colour, the "
         "position markers"},
        {"HeadPiercingLips", "IconPiercingLips", "head.piercingLips",
         "lip piercings (a stud under the lips), the same"},
        {"HeadPiercingNose", "IconPiercingNose", "head.piercingNose",
         "nose piercings (a ring in a nostril), the same"}};
    CategoryPanel(n, kCategoryPanel, "PiercingRow", kCategoryButton, kPiercings,
                  "the parts to pierce; the chosen one shows its marker ring");
    return s;
}

Screen MakeMakeUp() {
    Screen s =
        NewScreen("BuildMode2", "The make-up desk",
                  "The third step: the four make-up parts, their brushes and palettes, the tools "
                  "and the history.");
    auto& n = s.nodes;
    NavBar(n, "menu.faceHair", "menu.facePiercing", "", "back to hair and face",
           "on to the piercings");
    const float b = kBarButton, step = 110;
    n.push_back(IconButton("Undo", "TopBar", b, "IconUndo", kButton, {"undo"}, "", {0, 0.5f},
                           {80 + step, -10}));
    n.push_back(IconButton("Redo", "TopBar", b, "IconRedo", kButton, {"redo"}, "", {0, 0.5f},
                           {80 + 2 * step, -10}));
    n.push_back(IconButton("Background", "TopBar", b, "IconBackground", kButtonQuiet,
                           {"background.next"}, "", {0, 0.5f}, {80 + 3 * step, -10}));
    {
        // Not a button: it acts while held (the scene gives it its press and release).
        UiNode c = Picture("Compare", "TopBar", {0, 0.5f}, {80 + 4 * step, -10}, {b, b},
                           "ButtonRound", kButtonQuiet, true);
        c.doc = "held down (or the space bar held): the face without make-up, to compare; "
                "nothing is undone";
        n.push_back(c);
        n.push_back(Picture("CompareIcon", "TopBar/Compare", {0.5f, 0.5f}, {0, 0},
                            {b * 0.62f, b * 0.62f}, "IconCompare", {1, 1, 1, 1}));
    }
    {
        // The head's shader switch: an icon and a player's word for the look in use. The
        // paint manager keeps the shader's own name in the hidden `ShaderName` (its
        // btnChange); the desk shows the word for it (DeskState::Refresh).
        UiNode sh = Node(Kind::PillButton, "BtnChangeShader", "TopBar");
        sh.anchor = {0, 0.5f};
        sh.pos = {80 + 4 * step + 165, -10};
        sh.size = {200, 90};
        sh.text = kShaderWords[0].word;
        sh.textSize = 36;
        sh.textInset = glm::vec4{74, 6, 16, 6}; // right of the icon
        sh.color = kButtonQuiet;
        sh.commands = {"shader"};
        sh.textFromCode = true; // the word of the shader in use (DeskState::Refresh)
        sh.doc = "the head's look, glossy or soft: its icon and word show the one in use "
                 "(`BtnChangeShaderIcon`, `BtnChangeShaderLabel`; the shader's name is in the "
                 "hidden `ShaderName`)";
        n.push_back(sh);
        n.push_back(Picture("BtnChangeShaderIcon", "TopBar/BtnChangeShader", {0, 0.5f}, {48, 0},
                            {58, 58}, kShaderWords[0].icon, {1, 1, 1, 1}));
        UiNode name = Node(Kind::Label, "ShaderName", "TopBar/BtnChangeShader");
        name.text = kShaderWords[0].shader;
        name.active = false;
        name.textFromCode = true; // a name, never shown
        n.push_back(name);
    }
    // Action 0 puts the tool back; 1 asks to clear the current part (paint modes), 2 to
    // clear all make-up (the whole face). The controller enables 1 or 2 by the mode.
    n.push_back(IconButton("Reset", "TopBar", b, "IconReset", kButton,
                           {"tool.rest", "popup.resetMakeUp", "popup.resetMakeUpAll"},
                           "the reset: asks, then clears the part (action 1 in paint modes) or "
                           "all the make-up (2, the whole face), enabled by "
                           "`Aplikacija.SetResetAction`",
                           {1, 0.5f}, {-80 - step, -10}));

    // The make-up tool buttons: one row over the palette's strip, the zoom slider at its
    // right end. Every paint framing keeps its part above this strip, so the buttons never
    // cover the lips, a cheek or either eye, whichever side the camera looks at.
    n.push_back(LeftRow("ToolRow", {720, kToolButton}, 20,
                        "paint modes only: one row over the palette, below every part the "
                        "camera frames, so the buttons never cover the lips, a cheek or either "
                        "eye"));
    n.push_back(IconButton("Mirror", "ToolRow", kToolButton, "IconMirror", kButton, {"mirror"},
                           "`Mirror/MirrorOn` shows while it is on"));
    n.push_back(Picture("MirrorOn", "ToolRow/Mirror", {0.85f, 0.85f}, {0, 0}, {48, 48}, "ToggleOn",
                        kMarker));
    {
        // The side switch: a pill with the two sides in words, read as the face on the
        // screen (her left shows on the screen's right, so "L" is the right half); the
        // chosen side sits lit (the controller enables the "L" or the "R" image), both
        // always legible.
        UiNode side = Node(Kind::PillButton, "Side", "ToolRow");
        side.size = {kSideWidth, kToolButton};
        side.color = kButton;
        side.commands = {"side"};
        side.doc = "the side mirror copy and clearing use, in her words as the face shows "
                   "it: `R/RLetter` \"her right\" on the left half, `L/LLetter` \"her left\" "
                   "on the right; the chosen side sits lit";
        n.push_back(side);
        n.push_back(Picture("SideDivider", "ToolRow/Side", {0.5f, 0.5f}, {0, 0}, {6, 64}, "",
                            {1, 1, 1, 0.7f}));
        for (const char* l : {"L", "R"}) {
            const bool herLeft = l[0] == 'L';
            const float x = (herLeft ? 1.f : -1.f) * (kSideWidth * 0.5f - kSideHalf.x * 0.5f - 8);
            UiNode lit = Picture(l, "ToolRow/Side", {0.5f, 0.5f}, {x, 0}, kSideHalf, "", kMarker);
            lit.pill = true;
            n.push_back(lit);
            UiNode letter =
                Node(Kind::Label, std::string(l) + "Letter", "ToolRow/Side/" + std::string(l));
            letter.text = herLeft ? "her\nleft" : "her\nright";
            letter.textSize = 40;
            letter.minTextSize = 30;
            letter.textInset = glm::vec4{4, 0, 4, 0};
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

    return s;
}

Screen MakeLists() {
    Screen s =
        NewScreen("Lists", "The item list",
                  "Over the editing screens: the strip with the list of the chosen category or "
                  "the paint mode's palette, and the tabs over it (`scene/DeskLists.h` shows and "
                  "places them for the screen on show).");
    auto& n = s.nodes;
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

    return s;
}

} // namespace

const std::vector<const Screen*>& EditScreens() {
    static const Screen morf = MakeFaceMorf(), hair = MakeFaceHair(), makeUp = MakeMakeUp(),
                        piercing = MakeFacePiercing(), lists = MakeLists();
    static const std::vector<const Screen*> all = {&morf, &hair, &makeUp, &piercing, &lists};
    return all; // immutable data, made once
}

} // namespace glam
