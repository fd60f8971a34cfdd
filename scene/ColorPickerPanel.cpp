/*
 * Builds the colour picker as a tree of scene objects and binds its pieces to one eng::ColorWheel
 * on the panel object. Parts makes each rectangle, picture and label, multiplying canvas units by
 * the panel's scale on the way. The builder lays out title, disc, value bar and footer, then hands
 * the wheel the rectangles and images it works with, and sets the starting colour last. From then
 * on the wheel does the work, and releases reach the caller through onCommitted.
 */
#include "scene/ColorPickerPanel.h"
#include "scene/Screen.h"
#include "scene/ScreenNodes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/language/LanguageManager.h"

#include <memory>

namespace glam {

namespace {

// The desk's colours (scene/ScreenNodes.h): rose accents, plum letters; a soft white panel.
const eng::Color kPanel{1.f, 0.98f, 0.99f, 0.96f};
const eng::Color& kRose = nodes::kButton;
const eng::Color& kInk = nodes::kInk;
const eng::Color kWhite{1, 1, 1, 1};

// The panel's parts, from its top edge down (canvas units).
constexpr float kTitleTop = 44, kTitleHeight = 90;
constexpr float kDisc = 700, kDiscTop = 160;
// Offsets from the top add up: 160 + 700 + 40 puts the bar at 900, and its 130 units end at 1030.
// The footer's top lies at 1240 - 44 - 150 = 1046, so only 16 units separate them; a larger disc
// or swatch needs a taller kColorPickerSize.
constexpr float kBarTop = kDiscTop + kDisc + 40;
constexpr glm::vec2 kBar{760, 130}; // the touch area; the track is kTrack high in it
constexpr float kTrack = 64, kKnob = 112, kRing = 96;
constexpr float kFooterBottom = 44, kSwatch = 150;

// Lives only while the panel is built. Callers pass unscaled canvas units, since Rect applies k to
// position and size; scaling beforehand would apply it twice.
class Parts {
  public:
    Parts(eng::Scene& scene, float scale) : k(scale), scene_(scene) {}
    const float k; // the panel's scale: every position, size and letter

    eng::RectTransform* Rect(const char* name, eng::SceneObject* parent, glm::vec2 anchor,
                             glm::vec2 pos, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* rt = scene_.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
        rt->SetAnchored(anchor, pos * k, size * k, pivot);
        return rt;
    }
    // Without a sprite name the image is left bare, for the caller to give it a generated texture.
    eng::Image* Picture(const char* name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size, eng::Color color, const char* sprite = nullptr,
                        glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* img =
            Rect(name, parent, anchor, pos, size, pivot)->sceneObject().AddComponent<eng::Image>();
        img->color = color;
        if (sprite) img->sprite = UiSprite(scene_, sprite);
        return img;
    }
    eng::Text* Label(const char* name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, float textSize, eng::Color color, eng::TextAlignX align,
                     glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* t =
            Rect(name, parent, anchor, pos, size, pivot)->sceneObject().AddComponent<eng::Text>();
        // Best fit starts from the full size and shrinks a longer translation into its box, as
        // wrapping is off.
        t->fontSize = t->maxSize = textSize * k;
        t->minSize = textSize * 0.6f;
        t->bestFit = true;
        t->wrap = false;
        t->alignX = align;
        t->alignY = eng::TextAlignY::Middle;
        t->color = color;
        t->raycastTarget = false;
        return t;
    }

  private:
    eng::Scene& scene_;
};

} // namespace

// A null parent gives a panel with no parent object. The returned object is the panel itself,
// which carries the ColorWheel.
eng::SceneObject* BuildColorPickerPanel(eng::Scene& scene, eng::RectTransform* parent,
                                        std::function<void(eng::Color)> onCommitted,
                                        const ColorPickerOptions& options) {
    Parts p(scene, options.scale);
    eng::SceneObject* parentObj = parent ? &parent->sceneObject() : nullptr;
    eng::Image* panel = p.Picture("ColorPicker", parentObj, options.anchor, options.position,
                                  kColorPickerSize, kPanel, "Panel");
    // Picture has just multiplied this by the scale. The offset belongs to the parent's space, so
    // at scale 0.5 a position of 200 must stay 200, not 100.
    panel->rectTransform()->anchoredPosition = options.position; // in the parent, unscaled
    panel->type = eng::Image::Type::Sliced;
    panel->border = glm::vec4(56);
    panel->borderScale = options.scale;
    eng::SceneObject* po = &panel->sceneObject();
    auto* wheel = po->AddComponent<eng::ColorWheel>();

    eng::Text* title = p.Label("ColorPickerTitle", po, {0.5f, 1}, {0, -kTitleTop},
                               {kColorPickerSize.x - 120, kTitleHeight}, 56, kInk,
                               eng::TextAlignX::Center, {0.5f, 1});
    LanguageManager::SetTextId(*title, options.title);

    // The disc, and the ring that marks the pick on it.
    eng::Image* disc = p.Picture("ColorPickerDisc", po, {0.5f, 1}, {0, -kDiscTop}, {kDisc, kDisc},
                                 kWhite, nullptr, {0.5f, 1});
    disc->texture = eng::ColorWheel::MakeDiscTexture(512);
    eng::Image* ring = p.Picture("ColorPickerDiscRing", &disc->sceneObject(), {0.5f, 0.5f}, {0, 0},
                                 {kRing, kRing}, kWhite);
    ring->texture = eng::ColorWheel::MakeRingTexture(96);
    // The ring lies over the disc; as a touch target it would catch presses meant for the disc
    // beneath. The track and handle on the bar are switched off for the same reason.
    ring->raycastTarget = false;

    // The value bar: an invisible touch area, the ramp across it, the handle on it.
    eng::Image* bar = p.Picture("ColorPickerValue", po, {0.5f, 1}, {0, -kBarTop}, kBar,
                                {1, 1, 1, 0}, nullptr, {0.5f, 1});
    eng::Image* track = p.Picture("ColorPickerValueTrack", &bar->sceneObject(), {0.5f, 0.5f},
                                  {0, 0}, {kBar.x, kTrack}, kWhite);
    track->texture = eng::ColorWheel::MakeValueTexture(int(kBar.x), int(kTrack));
    track->raycastTarget = false;
    // Anchored at the bar's left end, so its x offset counts from there.
    eng::Image* knob = p.Picture("ColorPickerValueHandle", &bar->sceneObject(), {0, 0.5f}, {0, 0},
                                 {kKnob, kKnob}, kWhite);
    knob->texture = ring->texture;
    knob->raycastTarget = false;

    // The footer: the swatch in its frame, the hex text, the done button.
    eng::Image* frame = p.Picture("ColorPickerSwatch", po, {0, 0}, {70, kFooterBottom},
                                  {kSwatch, kSwatch}, kRose, "TagFrame", {0, 0});
    frame->raycastTarget = false;
    // 0.78 of 150 is 117, which leaves a rim of 16.5 units of the frame on each side.
    eng::Image* swatch = p.Picture("ColorPickerSwatchFill", &frame->sceneObject(), {0.5f, 0.5f},
                                   {0, 0}, {kSwatch * 0.78f, kSwatch * 0.78f}, kWhite, "TagFill");
    swatch->raycastTarget = false;
    eng::Text* hex = p.Label("ColorPickerHex", po, {0, 0}, {70 + kSwatch + 30, kFooterBottom},
                             {300, kSwatch}, 54, kInk, eng::TextAlignX::Left, {0, 0});
    if (options.onDone) {
        // The extra 15 centres the 120-high button on the 150-high swatch: both have their middle
        // 119 above the panel's bottom edge.
        eng::Image* done = p.Picture("ColorPickerDone", po, {1, 0}, {-70, kFooterBottom + 15},
                                     {280, 120}, kRose, "ButtonPill", {1, 0});
        if (auto whole = done->sprite; whole && whole->h > 0) {
            // The pill is the sprite's middle half; sliced at half its height, so the ends
            // stay round at this width (as the desk's pills are).
            auto band = std::make_shared<eng::Sprite>(*whole);
            // The cut is made on a copy, so the sprite UiSprite returned keeps its full height for
            // other users.
            band->y = whole->y + whole->h * 0.25f;
            band->h = whole->h * 0.5f;
            done->sprite = band;
            done->type = eng::Image::Type::Sliced;
            done->border = {band->h * 0.5f, 0, band->h * 0.5f, 0};
            // Brings the end caps to half the button's height. For a band 64 high the border is 32
            // and the scale 120 / 64 = 1.875, giving caps of 60 at panel scale 1.
            done->borderScale = 120 * options.scale / band->h;
        }
        auto* button = done->sceneObject().AddComponent<eng::Button>();
        button->onClick.AddListener(options.onDone);
        eng::Text* label = p.Label("ColorPickerDoneLabel", &done->sceneObject(), {0.5f, 0.5f},
                                   {0, 0}, {240, 100}, 50, kWhite, eng::TextAlignX::Center);
        LanguageManager::SetTextId(*label, texts::kColourDone);
    }

    wheel->discRect.reset(disc->rectTransform());
    wheel->discImage.reset(disc);
    wheel->discHandle.reset(ring->rectTransform());
    wheel->valueRect.reset(bar->rectTransform());
    wheel->valueImage.reset(track);
    wheel->valueHandle.reset(knob->rectTransform());
    wheel->swatch.reset(swatch);
    wheel->hexText.reset(hex);
    // Comes after the bindings, so the wheel has its parts when the colour is set, and before the
    // listener below, so the opening colour is not reported as a player's pick.
    wheel->SetColor(options.start);
    if (onCommitted) wheel->onCommitted.AddListener(std::move(onCommitted));
    return po;
}

} // namespace glam
