/*
 * Keeps one open category name in step with what is on show: the strip, its tabs, the selection
 * rings and the colour wheel are all derived from it, the screen name and the shared mode. Open
 * stores the category, has the list engine fill the strip and calls Refresh, which recomputes
 * visibility from scratch, so it can run after any command. LateUpdate then repeats the marking
 * each frame and makes the delayed scroll. IsCurrent, CurrentColour and ApplyCustomColour pick
 * their target the same way: the paint part's palette first, then the girl's data.
 */
#include "scene/DeskLists.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scene/Commands.h"
#include "scene/GameCommands.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/character/Girl.h"
#include "src/character/PiercingManager.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/lists/ScrollItems.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/PatternCreator.h"
#include "src/ui/Scroll.h"
#include "src/ui/ScrollManager.h"

#include <algorithm>

namespace glam {
namespace {

using Mode = GlobalVariables::Mode;

// The first list of each head category, by the head row's button (the face shape has
// none: its panel takes the strip's place). The piercing buttons open the list of the
// position they move to.
constexpr const char* kHeadLists[] = {"Hair", "Brow", "Eye_RGB", "Eyelashe", "Patern",
                                      "",     "",     "",        ""};
constexpr int kFaceButton = 5;

// Two unset colours do not match, so an item without a colour is not marked. The id alone is not
// enough: every custom make-up colour carries the same custom id, and only the colour value tells
// two of them apart.
bool SameColour(const ColorIDRef& a, const ColorIDRef& b) {
    return a && b && a->idColor == b->idColor && a->color == b->color;
}

PiercingManager* Piercings(eng::Scene& scene) {
    return list_item::FindPiercingManager(scene);
}

// The piercing list for the piercing manager's current position.
std::string PiercingListHere(eng::Scene& scene) {
    PiercingManager* pm = Piercings(scene);
    // The list name depends on the position, so it is asked for at each call; without a manager
    // the plain "Piercing" list stands in.
    return pm ? PiercingManager::ListFor(pm->currentPosit) : "Piercing";
}

// Null when the item is of another kind. IsCurrent relies on this to find out which kind of list
// it is looking at.
template <class Kind> const Kind* As(eng::SceneObject& item) {
    return item.GetComponent<Kind>();
}

} // namespace

// Matches by prefix, so "Eyelashe_RGB_Base" gives "Eyelashe". "Eye_RGB" matches none of the
// prefixes and is returned as it is, a family of its own.
std::string DeskLists::FamilyOf(const std::string& c) {
    if (c.rfind("Hair", 0) == 0) return "Hair";
    if (c.rfind("Brow", 0) == 0) return "Brow";
    if (c.rfind("Eyelashe", 0) == 0) return "Eyelashe";
    if (c.rfind("Patern", 0) == 0) return "Patern";
    if (c.rfind("Piercing", 0) == 0) return "Piercing";
    return c;
}

bool DeskLists::IsColourList(const std::string& c) {
    // The marker may stand in the middle, as in "Eyelashe_RGB_Edge", so the whole name is
    // searched. Paint palettes are recognised by the parts table instead.
    if (c.find("_RGB") != std::string::npos) return true;
    for (const parts::Part& p : parts::kParts)
        if (c == p.palette) return true;
    return false;
}

void DeskLists::Open(const std::string& category) {
    // Must come before category_ is overwritten: the wheel was opened on the old list's colour and
    // would otherwise apply its next pick to the new list. Opening the same list again leaves the
    // wheel up.
    if (category != category_) CloseCustomColour();
    category_ = category;
    // Only idle choices are remembered, so a paint palette does not replace the list to come back
    // to. An empty name is remembered too.
    if (Shared().currentMode == Mode::Idle) last_[screen_] = category; // back to it later
    if (!category.empty())
        if (ScrollManager* m = manager.get()) {
            m->OpenScroll(category);
            scrollIn_ = 2; // the canvas lays the new items out at the end of this frame
        }
    Refresh();
}

void DeskLists::OpenHead(int button) {
    // Stored even for the face button, which opens no list, so that OnScreen can light the same
    // button on return.
    lastHead_[screen_] = button;
    if (button == kFaceButton)
        Open("");
    else if (button >= 6 && button <= 8)
        Open(PiercingListHere(scene()));
    else if (button >= 0 && button < int(std::size(kHeadLists)))
        Open(kHeadLists[button]);
}

void DeskLists::OpenForMode() {
    // "BuildMode2" is left out because its strip shows palettes only; in idle it closes.
    if (const parts::Part* p = parts::Of(Shared().currentMode))
        Open(std::string(p->palette));
    else
        Open(Shared().currentMode == Mode::Idle && screen_ != "BuildMode2" ? last_[screen_] : "");
}

void DeskLists::OnScreen(const std::string& screen) {
    if (screen == screen_) return;
    CloseCustomColour();
    // Set before anything below runs: Place, Open and OpenHead all read screen_, the latter two as
    // the key they store under.
    screen_ = screen;
    Place();
    const bool hair = screen == "faceHair", piercing = screen == "facePiercing";
    if (!hair && !piercing) {
        OpenForMode();
        return;
    }
    // The head button of the list: chosen before on this screen, else the screen's first.
    const int button = lastHead_.count(screen) ? lastHead_[screen] : hair ? 0 : 6;
    if (targets)
        if (Aplikacija* a = targets->app.get(); a && size_t(button) < a->hairButtons.size())
            a->SetHeadButton(a->hairButtons[size_t(button)].get());
    if (piercing && !lastHead_.count(screen)) {
        // The brows' positions, as the category's button chooses them.
        if (CommandTable* t = CommandTable::Of(scene())) t->Run("head.piercingBrows");
        return;
    }
    // Empty when no list was stored for this screen, or when the strip was closed there; the head
    // button then decides.
    const std::string& list = last_[screen];
    if (list.empty())
        OpenHead(button);
    else
        Open(list);
}

void DeskLists::Place() {
    const bool desk = screen_ == "BuildMode2";
    // With the default sizes the strip's bottom is at 254 on the head screens, the custom button
    // at 254 + 72 = 326 and the tabs at 254 + 144 + 66 = 464. On the make-up desk the strip starts
    // at 434 and the button sits at 506.
    const float y = desk ? deskBandY : categoryBandY;
    if (auto* b = band.get())
        if (auto* rt = b->GetComponent<eng::RectTransform>()) rt->anchoredPosition.y = y;
    if (auto* c = custom.get())
        if (auto* rt = c->GetComponent<eng::RectTransform>())
            rt->anchoredPosition.y = y + bandHeight * 0.5f;
    if (auto* t = tabs.get())
        if (auto* rt = t->GetComponent<eng::RectTransform>())
            rt->anchoredPosition.y = y + bandHeight + tabGap;
}

bool DeskLists::IsCurrent(eng::SceneObject& item) const {
    Girl* girl = Shared().girlGlobal.get();
    const GirlData* g = girl ? girl->girlData.get() : nullptr;
    // Checked before the girl's data, because a palette's current colour is held by the paint
    // manager and needs no girl.
    if (const parts::Part* p = parts::Of(Shared().currentMode); p && category_ == p->palette) {
        const auto* e = As<ScrolItemEdit>(item);
        // Type and colour must both match, since one colour can be offered in more than one type.
        const auto& now = FarbanjeManager::ColorOf(*p);
        return e && e->data && now && e->data->type == now->type &&
               SameColour(e->data->colorLipstick, now->colorLipstick);
    }
    // Everything below compares with the girl's data, so without it nothing is marked.
    if (!g) return false;
    if (const auto* h = As<ScrolItemHair>(item)) return h->data->idHair == g->hairItem->idHair;
    if (const auto* c = As<ScrolItemHairColor>(item))
        return SameColour(c->data, g->hairItem->colorHair);
    if (const auto* b = As<ScrolItemBrow>(item)) return b->data->idBrow == g->browItem->idBrow;
    if (const auto* c = As<ScrolItemBrowColor>(item))
        return SameColour(c->data, g->browItem->colorBrow);
    if (const auto* c = As<ScrolItemEyeColor>(item))
        return SameColour(c->data, g->eyeItem->colorEye);
    if (const auto* l = As<ScrolItemEyelashe>(item))
        return l->data->idEyelashe == g->eyelasheItem->idEyelashe;
    if (const auto* c = As<ScrolItemEyelasheColorBase>(item))
        return SameColour(c->data, g->eyelasheItem->colorBase);
    if (const auto* c = As<ScrolItemEyelasheColorEdge>(item))
        return SameColour(c->data, g->eyelasheItem->colorEdge);
    if (const auto* p = As<ScrolItemPatern>(item))
        return p->data->idPatern == g->paternItem->idPatern &&
               p->data->materialTextura == g->paternItem->materialTextura;
    if (const auto* c = As<ScrolItemPaternColor>(item))
        return SameColour(c->data, g->paternItem->colorPatern);
    PiercingManager* pm = Piercings(const_cast<DeskLists*>(this)->scene());
    // Null both without a manager and when nothing is worn at the position. The jewel list then
    // marks its "null" entry, and the colour list marks nothing.
    const auto& here = pm ? g->listPiercingItem[size_t(pm->currentPosit)] : nullptr;
    if (const auto* p = As<ScrolItemPiercing>(item))
        return here ? p->data->idPiercing == here->idPiercing : p->data->meshName == "null";
    if (const auto* c = As<ScrolItemPiercingColor>(item))
        return here && SameColour(c->data, here->colorPiercing);
    return false;
}

void DeskLists::FitBand(bool withCustom) {
    eng::SceneObject* b = band.get();
    auto* rt = b ? b->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    // The narrow size is taken from the built layout once, before the first change; reading it
    // later could pick up the full width instead.
    if (!bandSaved_) {
        bandNarrowWidth_ = rt->sizeDelta.x;
        bandNarrowX_ = rt->anchoredPosition.x;
        bandSaved_ = true;
    }
    // On a canvas 1080 wide, the layout's -180 and x -70 give a strip from 20 to 920, leaving room
    // for the button. The default -40 at x 0 gives 20 to 1060.
    rt->sizeDelta.x = withCustom ? bandNarrowWidth_ : bandFullWidth;
    rt->anchoredPosition.x = withCustom ? bandNarrowX_ : 0;
}

void DeskLists::ScrollTo(int index) {
    eng::ScrollView* v = view.get();
    ScrollManager* mgr = manager.get();
    Scroll* scroll = mgr ? mgr->scroll.get() : nullptr;
    // A negative index means no item is marked; the list then stays where it is.
    if (!v || !scroll || index < 0 || !v->Scrolls(0) || !v->content) return;
    const eng::RectTransform* port =
        v->viewport ? v->viewport.get() : v->sceneObject().GetComponent<eng::RectTransform>();
    if (!port) return;
    const std::vector<eng::SceneObject*> items = scroll->Items();
    if (index >= int(items.size())) return;
    auto* item = items[size_t(index)]->GetComponent<eng::RectTransform>();
    if (!item) return;
    // The item's centre in the middle of the view, as far as the ends allow.
    const eng::UiBox& c = v->content->rect();
    const float view = port->rect().size.x;
    // Measured from the content's left edge, so the current scroll offset cancels out.
    const float centre = item->rect().min.x + item->rect().size.x * 0.5f - c.min.x;
    // With a view of 900 and content of 2000 the range is 1100: an item centred at 1000 gives
    // (1000 - 450) / 1100 = 0.5, and one at 300 goes negative and is clamped to 0. Content that
    // fits leaves no range and is not scrolled.
    const float range = c.size.x - view;
    if (range > 0)
        v->SetHorizontalNormalizedPosition(std::clamp((centre - view * 0.5f) / range, 0.f, 1.f));
}

int DeskLists::Mark() {
    ScrollManager* mgr = manager.get();
    Scroll* scroll = mgr ? mgr->scroll.get() : nullptr;
    if (!scroll) return -1;
    const std::vector<eng::SceneObject*> items = scroll->Items();
    int marked = -1;
    // Goes on past the first match, because the rings of the remaining items must still be
    // switched off.
    for (int i = 0; i < int(items.size()); ++i) {
        const bool on = IsCurrent(*items[size_t(i)]);
        if (eng::SceneObject* sel = items[size_t(i)]->Find("Selected"))
            if (auto* img = sel->GetComponent<eng::Image>(); img && img->enabled() != on)
                img->SetEnabled(on);
        if (on && marked < 0) marked = i;
    }
    return marked;
}

void DeskLists::Start() {
    Place();
    Refresh();
}

void DeskLists::LateUpdate() {
    ScrollManager* mgr = manager.get();
    if (!mgr) return;
    // An empty category means the strip was closed on purpose, so a list still held by the manager
    // does not reopen it.
    if (!mgr->shown.empty() && mgr->shown != category_ && !category_.empty()) {
        category_ = mgr->shown; // filled by the piercing markers
        scrollIn_ = 2;
        Refresh();
    }
    if (category_.empty()) return;
    const int marked = Mark();
    // Opened before this call in a frame, the count goes 2 to 1 here and 1 to 0 in the next frame,
    // when the items have their laid-out rects. Scrolling sooner would use stale positions.
    if (scrollIn_ > 0 && --scrollIn_ == 0) ScrollTo(marked);
}

void DeskLists::Refresh() {
    const Mode m = Shared().currentMode;
    const bool paint = GlobalVariables::IsPaintMode(m);
    // The desk shows the strip only while painting; the other screens without lists hide it
    // whatever category is still stored.
    const bool onList =
        screen_ == "faceHair" || screen_ == "facePiercing" || (screen_ == "BuildMode2" && paint);
    const bool showing = !category_.empty() && onList && (paint || m == Mode::Idle);
    if (auto* b = band.get()) b->SetActive(showing);
    if (auto* c = custom.get()) c->SetActive(showing && IsColourList(category_));
    FitBand(showing && IsColourList(category_));
    // Covers the cases where the mode or screen changed without Open seeing a new category, so the
    // wheel cannot outlive its list.
    if (!showing || !IsColourList(category_)) CloseCustomColour();
    const std::string family = FamilyOf(category_);
    const bool tabsShown = showing && screen_ != "BuildMode2";
    // The piercing markers float round the head only while a piercing list is open.
    if (!piercingPicker) piercingPicker = scene().Find("PiercingPicker");
    if (auto* pp = piercingPicker.get()) pp->SetActive(screen_ == "facePiercing");
    if (auto* t = tabs.get()) t->SetActive(tabsShown);
    for (Tab& tab : tabList) {
        if (auto* o = tab.object.get()) o->SetActive(tabsShown && tab.family == family);
        // The jewel tab has no fixed category, as its list changes with the position, so it is lit
        // for any piercing list that is not the colours. A tab with an empty category runs another
        // command and stays unlit.
        const bool open = tab.category == kPiercingHere
                              ? family == "Piercing" && !IsColourList(category_)
                              : !tab.category.empty() && tab.category == category_;
        if (auto* lit = tab.lit.get()) lit->SetEnabled(open);
    }
    if (showing) Mark();
}

eng::Color DeskLists::CurrentColour() const {
    const eng::Color none{1, 1, 1, 1};
    auto of = [&](const ColorIDRef& c) { return c ? c->color : none; };
    if (const parts::Part* p = parts::Of(Shared().currentMode); p && category_ == p->palette) {
        const auto& now = FarbanjeManager::ColorOf(*p);
        // Alpha 0 is the eraser colour; the wheel starts on white for it.
        return now && now->colorLipstick && now->colorLipstick->color.a > 0
                   ? now->colorLipstick->color
                   : none;
    }
    Girl* girl = Shared().girlGlobal.get();
    const GirlData* g = girl ? girl->girlData.get() : nullptr;
    if (!g) return none;
    if (category_ == "Hair_RGB") return of(g->hairItem->colorHair);
    if (category_ == "Brow_RGB") return of(g->browItem->colorBrow);
    if (category_ == "Eye_RGB") return of(g->eyeItem->colorEye);
    if (category_ == "Eyelashe_RGB_Base") return of(g->eyelasheItem->colorBase);
    if (category_ == "Eyelashe_RGB_Edge") return of(g->eyelasheItem->colorEdge);
    if (category_ == "Patern_RGB") return of(g->paternItem->colorPatern);
    if (category_ == "Piercing_RGB")
        if (PiercingManager* pm = Piercings(const_cast<DeskLists*>(this)->scene()))
            if (const auto& here = g->listPiercingItem[size_t(pm->currentPosit)])
                return of(here->colorPiercing);
    return none;
}

void DeskLists::ApplyCustomColour(const eng::Color& picked) {
    eng::Color c = picked;
    // Forced opaque, since a make-up colour with alpha 0 would count as the eraser.
    c.a = 1;
    if (const parts::Part* p = parts::Of(Shared().currentMode); p && category_ == p->palette) {
        if (targets)
            ApplyMakeUpColour(*targets,
                              std::make_shared<LipstickItem>(std::string(ColorID::kCustomId), c.r,
                                                             c.g, c.b, c.a, "regular"));
        // Moves the mark and rings at once, without relying on a command to trigger the refresh.
        Refresh();
        return;
    }
    const ColorIDRef colour = ColorID::Custom(c);
    Girl* girl = Shared().girlGlobal.get();
    if (girl && category_ == "Hair_RGB")
        girl->SetHairColor(colour);
    else if (girl && category_ == "Brow_RGB")
        girl->SetBrowColor(colour);
    else if (girl && category_ == "Eye_RGB")
        girl->SetEyeColor(colour);
    else if (girl && category_ == "Eyelashe_RGB_Base")
        girl->SetEyelasheColorBase(colour);
    else if (girl && category_ == "Eyelashe_RGB_Edge")
        girl->SetEyelasheColorEdge(colour);
    else if (category_ == "Patern_RGB") {
        if (PatternCreator* pc = list_item::FindPatternCreator(scene()))
            pc->SetPaternColorOnFace(colour);
    } else if (category_ == "Piercing_RGB") {
        if (PiercingManager* pm = Piercings(scene())) pm->SetColor(colour);
    } else {
        // Reached for a list with no colour target, and for the hair, brow, eye and lash colours
        // when there is no girl.
        eng::Log::Warning("Custom colour: the list \"" + category_ + "\" takes no colour");
    }
    Refresh();
}

void DeskLists::ToggleCustomColour() {
    eng::SceneObject* p = picker.get();
    if (!p) return;
    if (p->activeSelf()) {
        CloseCustomColour();
        return;
    }
    if (category_.empty() || !IsColourList(category_)) return;
    // The colour is set before the panel appears, so the wheel opens already showing it.
    if (auto* wheel = p->GetComponent<eng::ColorWheel>()) wheel->SetColor(CurrentColour());
    p->SetActive(true);
}

void DeskLists::CloseCustomColour() {
    if (eng::SceneObject* p = picker.get()) p->SetActive(false);
}

void RegisterListCommands(CommandTable& table, std::shared_ptr<GameTargets> targets) {
    for (const ScrollManager::Category& c : ScrollManager::Categories()) {
        // An owned copy, captured by value below, because the command runs long after this loop
        // has ended.
        const std::string name(c.name);
        table.Add("list." + name,
                  "show the list \"" + name + "\" in the strip over the bottom panel",
                  [targets, name] {
                      // The list component is looked up at each run, so commands can be registered
                      // before it exists and do nothing while it is absent.
                      if (auto* l = targets->lists.get()) l->Open(name);
                  });
    }
    table.Add("color.custom",
              "open (or close) the colour wheel for a colour of your own in the open colour list",
              [targets] {
                  if (auto* l = targets->lists.get()) l->ToggleCustomColour();
              });
    table.Add("list.piercingHere",
              "show the piercings that fit the current position (studs, rings or all)", [targets] {
                  // The position is read when the command runs, so the same command opens a
                  // different list after the player moves to another place.
                  if (auto* l = targets->lists.get())
                      if (targets->scene) l->Open(PiercingListHere(*targets->scene));
              });
}

} // namespace glam
