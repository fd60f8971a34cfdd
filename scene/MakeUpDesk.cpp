#include "scene/MakeUpDesk.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/catalogue/GirlData.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"
#include "content/ContentNames.h"

#include <functional>
#include <map>
#include <string>

namespace glam {
namespace {

using Mode = GlobalVariables::Mode;

// The desk's colours: a rose button face, white glyphs, a soft white panel.
const eng::Color kButton{0.91f, 0.42f, 0.6f, 1.f};
const eng::Color kButtonQuiet{0.75f, 0.55f, 0.68f, 1.f};
const eng::Color kPanel{1.f, 1.f, 1.f, 0.9f};
const eng::Color kMarker{1.f, 0.85f, 0.35f, 1.f};
const eng::Color kInk{0.36f, 0.09f, 0.25f, 1.f}; // letters on the lit marker and the rose face

// The tool row: its centre line over the bottom panel (430 high), the button size, and
// the side switch's width and letter discs.
constexpr float kToolRowY = 520;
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
std::string FaceShapeLabel(const std::string& parameter) {
    static const std::map<std::string, std::string> kLabels = {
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
    auto it = kLabels.find(parameter);
    return it != kLabels.end() ? it->second : parameter;
}

// The desk's sprites, packed into one atlas the first time one is asked for, so the whole
// desk draws from one texture (plus the glyph atlas) in few draw calls.
std::shared_ptr<eng::Sprite> Ui(const std::string& name) {
    struct Cache {
        std::string root;
        eng::SpriteAtlas atlas;
    };
    static Cache cache;
    if (cache.root != eng::Resources::Root() || cache.atlas.pages.empty()) {
        std::vector<std::pair<std::string, std::shared_ptr<eng::Texture>>> pictures;
        for (content::Name n : content::kUiSprites)
            pictures.emplace_back(std::string(n),
                                  eng::Resources::LoadTexture("Textures/UI/" + std::string(n)));
        cache = {eng::Resources::Root(), eng::SpriteAtlas::Pack(pictures)};
    }
    auto it = cache.atlas.sprites.find(name);
    if (it != cache.atlas.sprites.end()) return it->second;
    eng::Log::Error("Desk: no interface sprite \"" + eng::Escaped(name) + "\"");
    return nullptr;
}

class Builder {
  public:
    Builder(eng::Scene& scene, eng::SceneObject* canvas) : scene_(scene), canvas_(canvas) {}

    eng::RectTransform* Rect(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                             glm::vec2 pos, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* o = scene_.CreateObject(name, parent ? parent : canvas_);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetAnchored(anchor, pos, size, pivot);
        return rt;
    }
    eng::Image* Picture(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size, const std::string& sprite,
                        eng::Color color = {1, 1, 1, 1}) {
        auto* img = Rect(name, parent, anchor, pos, size)->sceneObject().AddComponent<eng::Image>();
        if (!sprite.empty()) img->sprite = Ui(sprite);
        img->color = color;
        return img;
    }
    // A round button of the desk colour with a white icon; the icon takes no touches, so
    // the button is what a press lands on.
    eng::Button* IconButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                            glm::vec2 pos, float size, const std::string& icon,
                            eng::Color face = kButton) {
        eng::Image* bg = Picture(name, parent, anchor, pos, {size, size}, "ButtonRound", face);
        auto* b = bg->sceneObject().AddComponent<eng::Button>();
        if (!icon.empty()) {
            eng::Image* ic = Picture(name + "Icon", &bg->sceneObject(), {0.5f, 0.5f}, {0, 0},
                                     {size * 0.62f, size * 0.62f}, icon);
            ic->raycastTarget = false;
            ic->preserveAspect = true;
        }
        return b;
    }
    // A selection ring as the button's first child (the controller's marker convention).
    eng::Image* Marker(eng::Button* b, float size) {
        eng::SceneObject& o = b->sceneObject();
        eng::Image* m = Picture(o.name + "Marker", &o, {0.5f, 0.5f}, {0, 0},
                                {size * 1.16f, size * 1.16f}, "SelectedMarker", kMarker);
        m->raycastTarget = false;
        m->SetEnabled(false);
        m->sceneObject().SetSiblingIndex(0);
        return m;
    }

    // A label filling its parent (best fit up to size), taking no touches.
    eng::Text* Label(const std::string& name, eng::SceneObject* parent, const std::string& text,
                     float size, eng::Color color = {1, 1, 1, 1}) {
        auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rt->SetStretch({14, 6}, {14, 6});
        auto* t = rt->sceneObject().AddComponent<eng::Text>();
        t->text = text;
        t->fontSize = t->maxSize = size;
        t->minSize = 14;
        t->bestFit = true;
        t->wrap = false;
        t->alignX = eng::TextAlignX::Center;
        t->alignY = eng::TextAlignY::Middle;
        t->color = color;
        t->raycastTarget = false;
        return t;
    }
    // A pill button of the desk colour with a label.
    eng::Button* PillButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size, const std::string& text,
                            eng::Color face = kButton) {
        eng::Image* bg = Picture(name, parent, anchor, pos, size, "", face);
        Pill(bg, size.y);
        auto* b = bg->sceneObject().AddComponent<eng::Button>();
        Label(name + "Label", &bg->sceneObject(), text, size.y * 0.42f);
        return b;
    }
    // The pill sprite's band (its middle half), sliced so the round ends stay round at
    // any width and height.
    static void Pill(eng::Image* img, float height) {
        static std::shared_ptr<eng::Sprite> band;
        auto whole = Ui("ButtonPill");
        if (!band || band->texture != whole->texture) {
            band = std::make_shared<eng::Sprite>(*whole);
            band->y = whole->y + whole->h * 0.25f;
            band->h = whole->h * 0.5f;
        }
        img->sprite = band;
        img->type = eng::Image::Type::Sliced;
        img->border = {band->h * 0.5f, 0, band->h * 0.5f, 0};
        img->borderScale = band->h > 0 ? height / band->h : 1;
    }

  private:
    eng::Scene& scene_;
    eng::SceneObject* canvas_;
};

// A colour tag in the corner of a mode button: the frame, the colour inside it and the
// two markers ("Glitter" for glitter colours, "Clear" for the eraser colour).
eng::Image* ColourTag(Builder& ui, eng::Button* mode, const std::string& name) {
    eng::SceneObject& o = mode->sceneObject();
    eng::Image* frame =
        ui.Picture(name + "Frame", &o, {0.86f, 0.86f}, {0, 0}, {70, 70}, "TagFrame");
    eng::Image* tag =
        ui.Picture(name, &frame->sceneObject(), {0.5f, 0.5f}, {0, 0}, {52, 52}, "TagFill");
    eng::Image* glitter =
        ui.Picture("Glitter", &tag->sceneObject(), {0.5f, 0.5f}, {0, 0}, {52, 52}, "GlitterMarker");
    eng::Image* clear =
        ui.Picture("Clear", &tag->sceneObject(), {0.5f, 0.5f}, {0, 0}, {52, 52}, "ClearMarker");
    for (eng::Image* i : {frame, tag, glitter, clear})
        i->raycastTarget = false;
    return tag;
}

} // namespace

void DeskState::LateUpdate() {
    const Mode m = GlobalVariables::currentMode;
    static constexpr Mode kByButton[] = {Mode::Idle, Mode::Usta, Mode::Senka, Mode::Obrazi,
                                         Mode::Liner};
    for (size_t i = 0; i < modeMarkers.size() && i < std::size(kByButton); ++i)
        if (auto* img = modeMarkers[i].get()) img->SetEnabled(kByButton[i] == m);
    const bool paint = GlobalVariables::IsPaintMode(m);
    for (size_t i = 0; i < brushMarkers.size(); ++i)
        if (auto* img = brushMarkers[i].get()) img->SetEnabled(paint && int(i) == brush);
    if (auto* r = brushRow.get()) r->SetActive(paint);
    if (auto* r = headRow.get()) r->SetActive(m == Mode::Idle);
    if (auto* z = zoomSlider.get()) z->SetActive(paint);
    if (auto* f = facePanel.get(); f && m != Mode::Idle) f->SetActive(false);
    // The chosen side's letter in ink on its lit disc, the other white on the rose face.
    for (auto& ref : sideLetters)
        if (eng::Text* t = ref.get()) {
            const auto* disc = t->sceneObject().parent()->GetComponent<eng::Image>();
            t->color = disc && disc->enabled() ? kInk : eng::Color{1, 1, 1, 1};
        }
}

Aplikacija* BuildMakeUpDesk(eng::Scene& scene, const DeskTargets& t) {
    eng::SceneObject* canvasObj = scene.CreateObject("DeskCanvas");
    canvasObj->AddComponent<eng::Canvas>();
    canvasObj->AddComponent<eng::RectTransform>();
    Builder ui(scene, canvasObj);

    auto* app = scene.CreateObject("Aplikacija")->AddComponent<Aplikacija>();
    app->background = t.background;
    app->editColorClear = Ui("EditColorClear");
    auto* state = scene.CreateObject("DeskState")->AddComponent<DeskState>();
    eng::Ref<Aplikacija> appRef(app);
    eng::Ref<FarbanjeManager> manager(t.manager);
    eng::Ref<Farbanje> farbanje(t.farbanje);
    eng::Ref<ToolsManager> tools(t.tools);
    eng::Ref<DeskState> stateRef(state);

    // Top bar.
    eng::Image* top =
        ui.Picture("TopBar", nullptr, {0.5f, 1}, {0, 0}, {0, 180}, "PanelTop", kPanel);
    top->rectTransform()->anchorMin = {0, 1};
    top->rectTransform()->anchorMax = {1, 1};
    top->rectTransform()->pivot = {0.5f, 1};
    top->type = eng::Image::Type::Sliced;
    top->border = glm::vec4(64);
    eng::SceneObject* bar = &top->sceneObject();
    auto* undo = ui.IconButton("Undo", bar, {0, 0.5f}, {100, -10}, 120, "IconUndo");
    undo->onClick.AddSceneAction("Farbanje.UndoAction", [farbanje] {
        if (auto* f = farbanje.get()) f->UndoAction();
    });
    auto* redo = ui.IconButton("Redo", bar, {0, 0.5f}, {240, -10}, 120, "IconRedo");
    redo->onClick.AddSceneAction("Farbanje.RedoAction", [farbanje] {
        if (auto* f = farbanje.get()) f->RedoAction();
    });
    auto bgIndex = std::make_shared<int>(1);
    auto* bgButton = ui.IconButton("Background", bar, {0.5f, 0.5f}, {-90, -10}, 120,
                                   "IconBackground", kButtonQuiet);
    bgButton->onClick.AddSceneAction("Aplikacija.SetBackGround", [appRef, bgIndex] {
        *bgIndex = *bgIndex % 6 + 1;
        if (auto* a = appRef.get()) a->SetBackGround(std::to_string(*bgIndex));
    });
    // The head's shader switch; its label is the paint manager's btnChange.
    auto* shader = ui.PillButton("BtnChangeShader", bar, {0.5f, 0.5f}, {110, -10}, {230, 90},
                                 "ShaderPhisics", kButtonQuiet);
    shader->onClick.AddSceneAction("FarbanjeManager.ChangeShader", [manager] {
        if (auto* m = manager.get()) m->ChangeShader();
    });
    if (t.manager) t.manager->btnChange = shader->sceneObject().child(0)->GetComponent<eng::Text>();
    auto* reset = ui.IconButton("Reset", bar, {1, 0.5f}, {-100, -10}, 120, "IconReset");
    // Action 0 puts the tool back; 1 clears the current part (paint modes), 2 all make-up
    // (idle). The controller enables 1 or 2 by the mode.
    reset->onClick.AddSceneAction("ToolsManager.SetDefultPosition", [tools] {
        if (auto* tm = tools.get()) tm->SetDefultPosition();
    });
    for (const char* label : {"FarbanjeManager.ClearCurretnPartDesign (paint modes)",
                              "FarbanjeManager.ClearCurretnPartDesign (idle: all)"})
        reset->onClick.AddSceneAction(label, [manager] {
            if (auto* m = manager.get()) m->ClearCurretnPartDesign();
        });
    app->btnReset = reset;

    // The make-up tool buttons: one row just over the bottom panel, the zoom slider at its
    // right end. Every paint framing keeps its part above this strip, so the buttons never
    // cover the lips, a cheek or either eye, whichever side the camera looks at.
    auto* row = ui.Rect("ToolRow", nullptr, {0, 0}, {40, kToolRowY}, {680, kToolButton}, {0, 0.5f});
    auto* rowLayout = row->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    rowLayout->spacing = 20;
    rowLayout->childControlWidth = rowLayout->childControlHeight = false;
    rowLayout->childAlignment = eng::UiAlign::MiddleLeft;
    eng::SceneObject* tr = &row->sceneObject();
    auto* mirror = ui.IconButton("Mirror", tr, {0.5f, 0.5f}, {0, 0}, kToolButton, "IconMirror");
    eng::Image* mirrorOn = ui.Picture("MirrorOn", &mirror->sceneObject(), {0.85f, 0.85f}, {0, 0},
                                      {48, 48}, "ToggleOn", kMarker);
    mirrorOn->raycastTarget = false;
    mirror->onClick.AddSceneAction("Aplikacija.SetSingleMirror", [appRef] {
        if (auto* a = appRef.get()) a->SetSingleMirror();
    });
    // The side switch: a pill with the two letters; the chosen side's letter sits on a lit
    // disc (the controller enables the "L" or the "R" image), both letters always legible.
    eng::Image* sideFace =
        ui.Picture("Side", tr, {0.5f, 0.5f}, {0, 0}, {kSideWidth, kToolButton}, "", kButton);
    Builder::Pill(sideFace, kToolButton);
    auto* side = sideFace->sceneObject().AddComponent<eng::Button>();
    eng::Image* divider = ui.Picture("SideDivider", &sideFace->sceneObject(), {0.5f, 0.5f}, {0, 0},
                                     {6, 64}, "", {1, 1, 1, 0.7f});
    divider->raycastTarget = false;
    for (const char* s : {"L", "R"}) {
        const float x = (s[0] == 'L' ? -1.f : 1.f) * (kSideWidth * 0.5f - kToolButton * 0.5f);
        eng::Image* disc = ui.Picture(s, &sideFace->sceneObject(), {0.5f, 0.5f}, {x, 0},
                                      {kSideDisc, kSideDisc}, "ButtonRound", kMarker);
        disc->raycastTarget = false;
        eng::Text* letter = ui.Label(std::string(s) + "Letter", &disc->sceneObject(), s, 64, kInk);
        letter->rectTransform()->SetStretch({0, 0}, {0, 0});
        letter->minSize = 40;
        state->sideLetters.push_back(letter);
    }
    side->onClick.AddSceneAction("Aplikacija.ChangeLeftRight", [appRef] {
        if (auto* a = appRef.get()) a->ChangeLeftRight();
    });
    side->onClick.AddSceneAction("ToolsManager.SetDefultPosition", [tools] {
        if (auto* tm = tools.get()) tm->SetDefultPosition();
    });
    auto* copy = ui.IconButton("Copy", tr, {0.5f, 0.5f}, {0, 0}, kToolButton, "IconCopy");
    copy->onClick.AddSceneAction("FarbanjeManager.CopySimetric", [manager] {
        if (auto* m = manager.get()) m->CopySimetric();
    });
    auto* zoom = ui.IconButton("ZoomOut", tr, {0.5f, 0.5f}, {0, 0}, kToolButton, "IconZoomOut");
    // Back to the whole head: the idle mode (the camera glides back to its idle framing).
    zoom->onClick.AddSceneAction("Aplikacija.SetMode(0)", [appRef, manager, tools] {
        if (auto* a = appRef.get()) a->SetMode(0);
        if (auto* tm = tools.get()) tm->SetTool();
    });
    // At the row's right end, paint modes only: how close the camera comes (the camera's
    // component listens to it).
    eng::Image* zoomHit =
        ui.Picture("ZoomSlider", nullptr, {1, 0}, {-170, kToolRowY}, {260, 80}, "", {1, 1, 1, 0});
    auto* zoomSlider = zoomHit->sceneObject().AddComponent<eng::Slider>();
    eng::Image* zoomTrack = ui.Picture("Track", &zoomHit->sceneObject(), {0.5f, 0.5f}, {0, 0},
                                       {260, 28}, "", kButtonQuiet);
    Builder::Pill(zoomTrack, 28);
    zoomTrack->raycastTarget = false;
    auto* zoomArea = ui.Rect("HandleArea", &zoomHit->sceneObject(), {0, 0}, {0, 0}, {0, 0});
    zoomArea->SetStretch({40, 0}, {40, 0});
    eng::Image* zoomHandle =
        ui.Picture("Handle", &zoomArea->sceneObject(), {0, 0.5f}, {0, 0}, {76, 76}, "SliderHandle");
    zoomHandle->raycastTarget = false;
    zoomSlider->handleRect = zoomHandle->rectTransform();
    state->zoomSlider = &zoomHit->sceneObject();

    app->btnMirror = mirror;
    app->btnSide = side;
    app->btnCopy = copy;
    app->btnZoomOut = zoom;
    app->btnMirrorImage = mirrorOn;

    // Bottom panel.
    eng::Image* bottom =
        ui.Picture("BottomPanel", nullptr, {0.5f, 0}, {0, 0}, {0, 430}, "PanelBottom", kPanel);
    bottom->rectTransform()->anchorMin = {0, 0};
    bottom->rectTransform()->anchorMax = {1, 0};
    bottom->rectTransform()->pivot = {0.5f, 0};
    bottom->type = eng::Image::Type::Sliced;
    bottom->border = glm::vec4(64);
    eng::SceneObject* panel = &bottom->sceneObject();

    // The mode buttons.
    auto* modes = ui.Rect("ModeRow", panel, {0.5f, 0}, {0, 30}, {1040, 170}, {0.5f, 0});
    auto* modeLayout = modes->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    modeLayout->childControlWidth = modeLayout->childControlHeight = false;
    modeLayout->childAlignment = eng::UiAlign::MiddleCenter;
    modeLayout->spacing = 40;
    const struct {
        const char *name, *icon;
    } kModes[] = {{"ModeIdle", "IconIdle"},
                  {"ModeUsta", "IconLips"},
                  {"ModeSenka", "IconEyeshadow"},
                  {"ModeObrazi", "IconCheeks"},
                  {"ModeLiner", "IconLiner"}};
    // The brush each mode starts with (small, medium, large: presets 0-2).
    static constexpr int kModeBrush[] = {1, 1, 1, 2, 0};
    for (int i = 0; i < 5; ++i) {
        auto* b = ui.IconButton(kModes[i].name, &modes->sceneObject(), {0.5f, 0.5f}, {0, 0}, 160,
                                kModes[i].icon);
        state->modeMarkers.push_back(ui.Marker(b, 160));
        b->onClick.AddSceneAction("Aplikacija.SetMode(" + std::to_string(i) + ")", [appRef, i] {
            if (auto* a = appRef.get()) a->SetMode(i);
        });
        b->onClick.AddSceneAction("FarbanjeManager.SetMode", [manager] {
            if (auto* m = manager.get()) m->SetMode();
        });
        b->onClick.AddSceneAction("ToolsManager.SetTool", [tools] {
            if (auto* tm = tools.get()) tm->SetTool();
        });
        b->onClick.AddSceneAction("DeskState.brush", [stateRef, i] {
            if (auto* s = stateRef.get()) s->brush = kModeBrush[i];
        });
    }
    eng::SceneObject* modeRow = &modes->sceneObject();
    auto modeButton = [&](int i) { return modeRow->child(i)->GetComponent<eng::Button>(); };
    app->tagLipstick = ColourTag(ui, modeButton(1), "TagLipstick");
    app->tagEyeshadow = ColourTag(ui, modeButton(2), "TagEyeshadow");
    app->tagPowder = ColourTag(ui, modeButton(3), "TagPowder");
    app->tagEyeliner = ColourTag(ui, modeButton(4), "TagEyeliner");

    // Paint modes: the brush presets.
    auto* brushes = ui.Rect("BrushRow", panel, {0.5f, 0}, {0, 230}, {1040, 150}, {0.5f, 0});
    auto* brushLayout = brushes->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    brushLayout->childControlWidth = brushLayout->childControlHeight = false;
    brushLayout->childAlignment = eng::UiAlign::MiddleCenter;
    brushLayout->spacing = 22;
    using Preset = void (FarbanjeManager::*)();
    const struct {
        const char *name, *icon;
        Preset preset;
    } kBrushes[] = {{"BrushSmall", "IconBrushSmall", &FarbanjeManager::GetSmallBrush},
                    {"BrushMedium", "IconBrushMedium", &FarbanjeManager::GetMediumBrush},
                    {"BrushLarge", "IconBrushLarge", &FarbanjeManager::GetLargeBrush},
                    {"BrushSpray", "IconSpray", &FarbanjeManager::GetSprejCetkicu},
                    {"StampFull", "IconStampFull", &FarbanjeManager::GetPointBrushFull},
                    {"StampHalf", "IconStampHalf", &FarbanjeManager::GetPointBrushHalf},
                    {"StampQuarter", "IconStampQuarter", &FarbanjeManager::GetPointBrushQuater}};
    for (int i = 0; i < int(std::size(kBrushes)); ++i) {
        auto* b = ui.IconButton(kBrushes[i].name, &brushes->sceneObject(), {0.5f, 0.5f}, {0, 0},
                                120, kBrushes[i].icon, kButtonQuiet);
        state->brushMarkers.push_back(ui.Marker(b, 120));
        const Preset preset = kBrushes[i].preset;
        b->onClick.AddSceneAction(std::string("FarbanjeManager.") + kBrushes[i].name,
                                  [manager, preset] {
                                      if (auto* m = manager.get()) (m->*preset)();
                                  });
        b->onClick.AddSceneAction("DeskState.brush", [stateRef, i] {
            if (auto* s = stateRef.get()) s->brush = i;
        });
    }
    state->brushRow = &brushes->sceneObject();

    // Idle: the head categories; 0, 1 and 6-8 have a colour sub-button.
    auto* heads = ui.Rect("HeadRow", panel, {0.5f, 0}, {0, 230}, {1040, 150}, {0.5f, 0});
    auto* headLayout = heads->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    headLayout->childControlWidth = headLayout->childControlHeight = false;
    headLayout->childAlignment = eng::UiAlign::MiddleCenter;
    headLayout->spacing = 14;
    const struct {
        const char *name, *icon;
    } kHeads[] = {{"HeadHair", "IconHair"},
                  {"HeadBrows", "IconBrows"},
                  {"HeadEyes", "IconEyes"},
                  {"HeadLashes", "IconLashes"},
                  {"HeadPattern", "IconPattern"},
                  {"HeadFace", "IconFaceShape"},
                  {"HeadPiercingBrows", "IconPiercing"},
                  {"HeadPiercingLips", "IconPiercing"},
                  {"HeadPiercingNose", "IconPiercing"}};
    state->headRow = &heads->sceneObject();

    // Over the categories: the colour sub-buttons and the face-shape panel.
    auto* colors = ui.Rect("ColorButtons", panel, {0.5f, 1}, {0, 70}, {400, 110});
    for (int i = 0; i < 3; ++i) {
        auto* c = ui.IconButton("ColorButton" + std::to_string(i), &colors->sceneObject(),
                                {0.5f, 0.5f}, {float(i - 1) * 130, 0}, 100, "IconColor");
        app->colorButtons.push_back(c);
    }
    // The face-shape panel frames the face rather than covering it: the parameters in two
    // columns beside the face (upper face on the left, lower face on the right), the face
    // types and the slider in the strip over the head. The idle framing leaves the face no
    // room above the bottom panel, so anything placed low would hide the mouth and chin.
    auto* face = ui.Rect("FaceShapePanel", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    face->SetStretch({0, kFacePanelBottom}, {0, kFacePanelTop});
    state->facePanel = &face->sceneObject();
    auto* grid = ui.Rect("FaceShapeButtons", &face->sceneObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    grid->SetStretch({0, 0}, {0, 0});
    eng::SceneObject* columns[2];
    for (int c = 0; c < 2; ++c) {
        const bool left = c == 0;
        eng::Image* back = ui.Picture(
            left ? "FaceShapeLeft" : "FaceShapeRight", &grid->sceneObject(), {left ? 0.f : 1.f, 0},
            {left ? 12.f : -12.f, 0}, {kFaceColumnWidth, kFaceColumnHeight}, "Panel", kPanel);
        back->type = eng::Image::Type::Sliced;
        back->border = glm::vec4(40);
        back->rectTransform()->pivot = {left ? 0.f : 1.f, 0};
        auto* layout = back->sceneObject().AddComponent<eng::VerticalLayoutGroup>();
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childAlignment = eng::UiAlign::MiddleCenter;
        layout->spacing = kFaceButtonGap;
        columns[c] = &back->sceneObject();
    }
    const glm::vec2 pill{kFaceColumnWidth - 24, kFaceButtonHeight};
    for (int i = 0; i < GlobalVariables::kSkinParamCount; ++i) {
        const std::string name = GlobalVariables::skinParamNames[size_t(i)];
        auto* b = ui.PillButton("Skin" + name, columns[i < kFaceColumnCount ? 0 : 1], {0.5f, 0.5f},
                                {0, 0}, pill, FaceShapeLabel(name), kButtonQuiet);
        // Narrow columns: the label takes the pill's whole straight part.
        eng::Text* label = b->sceneObject().child(0)->GetComponent<eng::Text>();
        label->rectTransform()->SetStretch({8, 4}, {8, 4});
        label->fontSize = label->maxSize = 36;
        // The marker (the first child): the pill lit in the desk colour behind the label.
        eng::Image* lit = ui.Picture("Skin" + name + "Marker", &b->sceneObject(), {0.5f, 0.5f},
                                     {0, 0}, pill, "", kButton);
        Builder::Pill(lit, pill.y);
        lit->raycastTarget = false;
        lit->SetEnabled(false);
        lit->sceneObject().SetSiblingIndex(0);
        app->skinButtons.push_back(b); // the girl's set-up binds it (scene/GirlSetup.cpp)
    }
    // The three face types in a row at the strip's top; the girl's set-up binds them by name.
    auto* types = ui.Rect("FaceTypes", &grid->sceneObject(), {0.5f, 1}, {0, -50},
                          {3 * 300 + 2 * 30, kFaceButtonHeight});
    auto* typeLayout = types->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    typeLayout->childControlWidth = typeLayout->childControlHeight = false;
    typeLayout->childAlignment = eng::UiAlign::MiddleCenter;
    typeLayout->spacing = 30;
    const struct {
        const char *name, *label;
    } kFaceTypes[] = {{"FaceEuropeTexture", "Europe"},
                      {"FaceAfricanTexture", "Africa"},
                      {"FaceAsianTexture", "Asia"}};
    for (const auto& t : kFaceTypes)
        ui.PillButton(t.name, &types->sceneObject(), {0.5f, 0.5f}, {0, 0}, {300, kFaceButtonHeight},
                      t.label);
    // The slider on one line under the face types, over the top of the hair: an invisible
    // target the height of the handle, a rounded track, the fill up to the value and the
    // handle on it.
    eng::Image* hit = ui.Picture("SkinSlider", &face->sceneObject(), {0.5f, 1}, {0, -150},
                                 {900, 80}, "", {1, 1, 1, 0});
    auto* slider = hit->sceneObject().AddComponent<eng::Slider>();
    eng::Image* track =
        ui.Picture("Track", &hit->sceneObject(), {0.5f, 0.5f}, {0, 0}, {900, 30}, "", kButtonQuiet);
    Builder::Pill(track, 30);
    track->raycastTarget = false;
    auto* fillArea = ui.Rect("FillArea", &hit->sceneObject(), {0, 0}, {0, 0}, {0, 0});
    fillArea->SetStretch({40, 25}, {40, 25});
    auto* fill = ui.Rect("Fill", &fillArea->sceneObject(), {0, 0}, {0, 0}, {0, 0});
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    fill->sizeDelta = {0, 0};
    eng::Image* fillImage = fill->sceneObject().AddComponent<eng::Image>();
    fillImage->color = kButton;
    fillImage->raycastTarget = false;
    slider->fillRect = fill;
    eng::Image* handle =
        ui.Picture("Handle", &fillArea->sceneObject(), {0, 0.5f}, {0, 0}, {80, 80}, "SliderHandle");
    handle->raycastTarget = false;
    slider->handleRect = handle->rectTransform();
    app->skinSlider = slider;

    for (int i = 0; i < int(std::size(kHeads)); ++i) {
        auto* b = ui.IconButton(kHeads[i].name, &heads->sceneObject(), {0.5f, 0.5f}, {0, 0}, 100,
                                kHeads[i].icon, kButtonQuiet);
        ui.Marker(b, 100);
        eng::Ref<eng::Button> self(b);
        b->onClick.AddSceneAction("Aplikacija.SetHeadButton", [appRef, self] {
            if (auto* a = appRef.get()) a->SetHeadButton(self.get());
        });
        const bool isFace = i == 5;
        b->onClick.AddSceneAction("FaceShapePanel.SetActive", [stateRef, isFace] {
            if (auto* s = stateRef.get())
                if (auto* f = s->facePanel.get()) f->SetActive(isFace);
        });
        app->hairButtons.push_back(b);
    }
    face->sceneObject().SetActive(false);

    // The catalogue is read by whoever the scene names (GameScene: the start-up read).
    return app;
}

std::vector<eng::Button*> ModeButtons(eng::Scene& scene) {
    std::vector<eng::Button*> out;
    for (const char* n : {"ModeIdle", "ModeUsta", "ModeSenka", "ModeObrazi", "ModeLiner"}) {
        eng::SceneObject* o = scene.Find(n);
        out.push_back(o ? o->GetComponent<eng::Button>() : nullptr);
    }
    return out;
}

} // namespace glam
