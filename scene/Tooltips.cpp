/*
 * Runs the hover tooltip and the keys card from one update per frame. BuildDeskHelp makes both
 * hidden on a canvas of their own and hands their references to DeskHelp; it does not set backKey,
 * and without one the card still works but holds nothing off. Each update first gives the back key
 * its turn again if due, then handles the card's keys, then times the hovered control and places
 * the tooltip. The card's state comes before the tooltip because an open card suppresses it. Both
 * take their wording from the command table and the desktop key bindings.
 */
#include "scene/Tooltips.h"
#include "scene/Screen.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "scene/DesktopKeys.h"
#include "scene/GameTexts.h"
#include "scene/ScreenNodes.h"
#include "src/language/LanguageManager.h"

#include <algorithm>
#include <cctype>

namespace glam {

namespace {

constexpr float kTipWidth = 560, kTipText = 34, kTipPad = 22;
constexpr float kPointerGap = 40; // the tip sits this far above and right of the pointer
constexpr int kHelpOrder = 100;   // the overlay's canvas draws over every screen

// Changes only the first byte. The cast matters because toupper on a negative char is undefined.
std::string Sentence(std::string s) {
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The first key bound to a command, as a player reads it ("Ctrl+Z"), or "".
std::string KeyOf(std::string_view command) {
    // The first match wins, so a command with two keys shows one in its tooltip, while the card
    // lists both.
    for (const KeyBinding& k : DesktopKeyBindings())
        if (k.command == command) return std::string(k.keys);
    return "";
}

// A click anywhere on the card closes it.
class CloseOnClick : public eng::Component, public eng::PointerHandler {
  public:
    eng::Ref<DeskHelp> help;
    void OnPointerClick(const eng::PointerEvent&) override {
        if (DeskHelp* h = help.get()) h->SetCard(false);
    }
};

// The font size is also the maximum size, so best fit, where it is turned on, can only shrink the
// text.
eng::Text* AddText(eng::Scene& scene, eng::SceneObject* parent, const std::string& name,
                   glm::vec2 insetMin, glm::vec2 insetMax, float size) {
    eng::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetStretch(insetMin, insetMax);
    auto* t = o->AddComponent<eng::Text>();
    t->fontSize = t->maxSize = size;
    t->color = nodes::kInk;
    t->raycastTarget = false;
    return t;
}

// The rectangle is left unplaced: the tooltip gets its place in Update, the keys panel in
// BuildDeskHelp.
eng::Image* AddPanel(eng::Scene& scene, eng::SceneObject* parent, const std::string& name) {
    eng::SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>();
    auto* img = o->AddComponent<eng::Image>();
    img->sprite = UiSprite(scene, "Panel");
    img->type = eng::Image::Type::Sliced;
    img->border = glm::vec4(40);
    return img;
}

} // namespace

std::string DeskHelp::TipFor(const eng::Button& button) const {
    const CommandTable* table = commands.get();
    if (!table) return "";
    // The first of its enabled commands (the desk's reset enables one of three by mode).
    for (int i = 0; i < button.onClick.sceneActionCount(); ++i) {
        if (!button.onClick.sceneActionEnabled(i)) continue;
        const CommandTable::Command* c = table->Find(button.onClick.sceneActionLabel(i));
        // A label the table doesn't know is passed over, and the next action gets its chance.
        if (!c) continue;
        const std::string key = KeyOf(c->name);
        std::string tip = Sentence(CommandTipNow(*c));
        if (!key.empty())
            tip.append("\n").append(LanguageManager::Text(texts::kKey)).append(": ").append(key);
        return tip;
    }
    return "";
}

void DeskHelp::FillCard() {
    eng::Text* list = cardText.get();
    const CommandTable* table = commands.get();
    if (!list || !table) return;
    std::string lines;
    auto line = [&](const std::string& k, const std::string& w) {
        lines += (lines.empty() ? "" : "\n") + k + "   " + Sentence(w);
    };
    // Bindings whose command is not in the table get no line. The three lines after the loop are
    // added whatever the bindings hold.
    for (const KeyBinding& k : DesktopKeyBindings())
        if (const CommandTable::Command* c = table->Find(k.command))
            line(std::string(k.keys), CommandTipNow(*c));
    line(LanguageManager::Text(texts::kSpaceHeld), LanguageManager::Text(texts::kCompare));
    line(LanguageManager::Text(texts::kEscapeKey), LanguageManager::Text(texts::kBackStep));
    line(LanguageManager::Text(texts::kHelpKeys), LanguageManager::Text(texts::kHelpCard));
    list->text = lines;
}

bool DeskHelp::cardOpen() const {
    const eng::SceneObject* c = card.get();
    return c && c->activeSelf();
}

void DeskHelp::SetCard(bool open) {
    if (open) FillCard();
    if (eng::SceneObject* c = card.get()) c->SetActive(open);
    // Opening switches the back key off at once and also cancels a switch-on still pending from an
    // earlier close.
    if (eng::Component* b = backKey.get()) {
        if (open) b->SetEnabled(false);
        // Back on from the next frame, so the Escape that closed the card walks no step.
        resumeBackKey_ = !open;
    }
}

void DeskHelp::Update() {
    // This has to come before the keys are read. An Escape that closes the card below sets the
    // flag in this frame, and the back key returns only at the next update, when that press is no
    // longer new.
    if (resumeBackKey_) {
        resumeBackKey_ = false;
        if (eng::Component* b = backKey.get()) b->SetEnabled(true);
    }
    // A question mark may arrive as the slash key with shift held. Both forms meet in one
    // condition, so a press reported both ways still toggles the card once.
    const bool shiftSlash = eng::Input::GetKeyDown('/') && eng::Input::KeyDownModifiers('/').shift;
    if (eng::Input::GetKeyDown(eng::Key::F1) || eng::Input::GetKeyDown('?') || shiftSlash)
        SetCard(!cardOpen());
    else if (cardOpen() && eng::Input::GetKeyDown(eng::Key::Escape))
        SetCard(false);

    // The tooltip: the hovered button's clock, the panel once it has run kDelay.
    const eng::EventSystem* es = eng::EventSystem::current();
    // An open card counts as nothing hovered, which hides the tooltip and restarts its clock.
    const eng::Component* hovered = es && !cardOpen() ? es->hovered() : nullptr;
    // The clock belongs to the control, not to the pointer's rest: moving within one button does
    // not reset it. The frame that changes control adds no time, so at 0.125 s a frame the tooltip
    // is due four frames later.
    if (hovered != over_.get()) {
        over_ = const_cast<eng::Component*>(hovered);
        still_ = 0;
    } else if (hovered) {
        still_ += eng::Time::deltaTime();
    }
    eng::SceneObject* panel = tip.get();
    eng::Text* text = tipText.get();
    if (!panel || !text) return;
    const auto* button = hovered ? hovered->sceneObject().GetComponent<eng::Button>() : nullptr;
    // Asked again each frame, so a tooltip already up follows a change of the button's enabled
    // command.
    const std::string says = button && still_ >= kDelay ? TipFor(*button) : "";
    if (says.empty()) {
        if (panel->activeSelf()) panel->SetActive(false);
        return;
    }
    // Must be set before the measuring below, which sizes the panel for this text.
    text->text = says;
    auto* canvasRect = sceneObject().GetComponent<eng::RectTransform>();
    auto* canvas = sceneObject().GetComponent<eng::Canvas>();
    // Turns the pointer's position into canvas units; the fallback of 1 keeps the division off
    // zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const glm::vec2 view = canvasRect ? canvasRect->rect().size : glm::vec2{1080, 1920};
    eng::LayoutSize tall;
    // Height of the text when wrapped at 560 - 2 * 22 = 516 units. Text 80 high makes a panel of
    // 560 x 124.
    text->LayoutSizes(1, kTipWidth - 2 * kTipPad, tall);
    const glm::vec2 size{kTipWidth, tall.preferred + 2 * kTipPad};
    // Above and right of the pointer; flipped to its other side where the view ends.
    const glm::vec2 at = eng::Input::mousePosition() / scale;
    // The sideways gap is half the upward one, 20 against 40. In a view 1080 wide, a pointer at x
    // 700 would put the right edge at 1280, so the panel flips to 700 - 20 - 560 = 120.
    glm::vec2 min = at + glm::vec2{kPointerGap * 0.5f, kPointerGap};
    if (min.x + size.x > view.x) min.x = at.x - kPointerGap * 0.5f - size.x;
    if (min.y + size.y > view.y) min.y = at.y - kPointerGap - size.y;
    // A flip can overshoot: a pointer at x 520 gives -60, which is brought back to 0. The inner
    // max keeps the upper bound from going negative when the panel is larger than the view.
    min = glm::clamp(min, glm::vec2{0}, glm::max(view - size, glm::vec2{0}));
    // Anchor and pivot are both the lower left corner, so `min` can be used as the position
    // directly.
    panel->GetComponent<eng::RectTransform>()->SetAnchored({0, 0}, min, size, {0, 0});
    // Shown last, so the panel never appears with its old text or in its old place.
    if (!panel->activeSelf()) panel->SetActive(true);
}

DeskHelp* BuildDeskHelp(eng::Scene& scene, CommandTable& commands) {
    eng::SceneObject* root = scene.CreateObject("DeskHelp");
    root->AddComponent<eng::Canvas>()->sortingOrder = kHelpOrder;
    root->AddComponent<eng::RectTransform>();
    auto* help = root->AddComponent<DeskHelp>();
    help->commands = &commands;

    // The tooltip: a small panel, no target for the pointer.
    eng::Image* tip = AddPanel(scene, root, "Tooltip");
    // The panel can end up under the pointer after clamping; as a target it would become the
    // hovered control and end its own tooltip.
    tip->raycastTarget = false;
    eng::Text* says = AddText(scene, &tip->sceneObject(), "TooltipText", glm::vec2{kTipPad},
                              glm::vec2{kTipPad}, kTipText);
    says->alignY = eng::TextAlignY::Middle;
    help->tip = &tip->sceneObject();
    help->tipText = says;
    LanguageManager::RegisterLabel(*says, ""); // the language's font; the text is the tip's
    tip->sceneObject().SetActive(false);

    // The keys card: a dimmed view (a click on it closes the card) with the keys' table.
    eng::SceneObject* card = scene.CreateObject("KeysCard", root);
    card->AddComponent<eng::RectTransform>()->SetStretch();
    auto* dim = card->AddComponent<eng::Image>();
    dim->color = {0.2f, 0.05f, 0.14f, 0.55f};
    card->AddComponent<CloseOnClick>()->help = help;
    eng::Image* panel = AddPanel(scene, card, "KeysPanel");
    // Clicks on the panel fall through to the dimmed view behind it, so they close the card too.
    panel->raycastTarget = false;
    panel->rectTransform()->SetStretch({60, 200}, {60, 200});
    eng::Text* title = AddText(scene, &panel->sceneObject(), "KeysTitle", {0, 0}, {0, 0}, 56);
    // Replaces the stretch from AddText. The title takes 50 to 140 units below the panel's top,
    // and the list's top inset of 170 leaves 30 between them.
    title->rectTransform()->SetAnchored({0.5f, 1}, {0, -50}, {840, 90}, {0.5f, 1});
    LanguageManager::SetTextId(*title, texts::kKeysTitle);
    title->alignX = eng::TextAlignX::Center;
    eng::Text* list = AddText(scene, &panel->sceneObject(), "KeysList", {50, 60}, {50, 170}, 32);
    help->cardText = list;
    // Needs `commands` and `cardText` set, or it returns without writing. SetCard fills the list
    // again at each opening.
    help->FillCard();
    LanguageManager::RegisterLabel(*list, ""); // the language's font
    list->wrap = true; // long lines wrap, so best fit can keep the text large
    list->bestFit = true;
    // Best fit works between this and the maximum of 32 that AddText set.
    list->minSize = 14;
    list->lineSpacing = 1.1f;
    help->card = card;
    card->SetActive(false);
    return help;
}

} // namespace glam
