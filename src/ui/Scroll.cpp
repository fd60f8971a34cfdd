/*
 * Fills a list with clones of a template child, giving each a component picked by string key and a
 * record to show. AddList drives a rebuild: it marks the old clones for destruction, appends new
 * ones, raises flags and schedules ClearFlag. LateUpdate then consumes those flags, so repeated
 * requests within a frame cost one pass. Awake has to come before the first AddButton because it
 * finds the template. Listeners on buttons, the scroll view and the scrollbar hold a Ref to their
 * component and test it on each call.
 */
#include "src/ui/Scroll.h"

#include "src/core/AdActions.h"
#include "src/core/SoundManager.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "src/core/SharedState.h"

#include <utility>

namespace {
constexpr const char* kTemplateName = "ButtonEmpty";
}

// --- items ---------------------------------------------------------------------------

void ScrollItemBase::StartUp() {
    button.reset(sceneObject().GetComponent<eng::Button>());
    ButtonSetup(button.get());
}

void ScrollItemBase::ButtonSetup(eng::Button* but) {
    // Without a button the item gets no press handler. `button` also stays empty, so
    // ScrollItem::SetData tries the start-up again with the next record.
    if (!but) {
        eng::Log::Error("List item " + sceneObject().path() + " has no button");
        return;
    }
    but->onClick.RemoveAllListeners();
    eng::Ref<ScrollItemBase> self(this);
    but->onClick.AddListener([self] {
        if (ScrollItemBase* item = self.get()) item->handleButton();
    });
}

void ScrollItemBase::handleButton() {
    eng::Log::Debug("Button pressed!");
    // The kind's own action comes first; the click sound and the ad request follow it.
    OnClick();
    SoundManager::PlayClick();
    AdActions::ShowAd("Click");
}

void ScrollItemBase::LogWrongData() const {
    eng::Log::Error("List item " + sceneObject().path() + ": SetData without a record of its kind");
}

// --- kinds by name -------------------------------------------------------------------

void ScrollItemKinds::Add(eng::Scene& scene, const std::string& className, Factory make) {
    // Assignment through operator[] means that adding a name a second time replaces its earlier
    // factory.
    scene.State<ScrollItemKinds>().kinds_[className] = std::move(make);
}

bool ScrollItemKinds::Has(eng::Scene& scene, const std::string& className) {
    return scene.State<ScrollItemKinds>().kinds_.count(className) != 0;
}

ScrollItemBase* ScrollItemKinds::Create(eng::Scene& scene, const std::string& className,
                                        eng::SceneObject& obj) {
    const auto& kinds = scene.State<ScrollItemKinds>().kinds_;
    // find, unlike operator[], leaves the table unchanged when the name is unknown, so a failed
    // Create does not make Has return true later.
    auto it = kinds.find(className);
    if (it == kinds.end()) {
        eng::Log::Error("No list item kind \"" + eng::Escaped(className) + "\"");
        return nullptr;
    }
    return it->second(obj);
}

// --- the list ------------------------------------------------------------------------

eng::ScrollView* Scroll::View() const {
    eng::SceneObject* parent = sceneObject().parent();
    return parent ? parent->GetComponent<eng::ScrollView>() : nullptr;
}

void Scroll::Awake() {
    eng::SceneObject* tpl = sceneObject().Find(kTemplateName);
    if (!tpl) eng::Log::Error("List " + sceneObject().path() + " has no child ButtonEmpty");
    buttonEmpty.reset(tpl);
    // The template is hidden so that it does not show as a row of its own. AddButton activates
    // each clone to undo this.
    if (tpl) tpl->SetActive(false);
    if (eng::ScrollView* view = View()) {
        // The hooked view is remembered because hookId_ belongs to it: OnDestroy removes the
        // listener from this view, not from whatever View() finds by then.
        hooked_.reset(view);
        eng::Ref<Scroll> self(this);
        // The listener only raises a flag, so any number of moves in one frame lead to a single
        // check in LateUpdate.
        hookId_ = view->AddListener([self](glm::vec2) {
            if (Scroll* s = self.get()) s->isCalled = true;
        });
    }
}

void Scroll::OnDestroy() {
    if (eng::ScrollView* view = hooked_.get()) view->RemoveListener(hookId_);
}

eng::SceneObject* Scroll::AddButton() {
    eng::SceneObject* tpl = buttonEmpty.get();
    if (!tpl) {
        eng::Log::Error("List " + sceneObject().path() + ": no template to clone");
        return nullptr;
    }
    // The clone is appended last under the content; the content's layout places it.
    eng::SceneObject* item = scene().Instantiate(*tpl, &sceneObject());
    item->transform.localScale = tpl->transform.localScale;
    item->SetActive(true);
    return item;
}

ScrollItemBase* Scroll::AddButton(const std::string& componentName, const std::any& data) {
    eng::SceneObject* item = AddButton();
    if (!item) return nullptr;
    // With an unknown name the bare clone stays in the list and still takes a place in Items();
    // the caller gets null.
    ScrollItemBase* kind = ScrollItemKinds::Create(scene(), componentName, *item);
    if (kind) kind->SetData(data);
    return kind;
}

void Scroll::AddList(const std::string& name, const std::vector<std::any>& listItems) {
    // Raised before anything changes, so LateUpdate skips its scrollbar check while the list is
    // being rebuilt.
    onClear = true;
    // The old items are only marked here and may still be children while the new ones are
    // appended. Items() tells them apart by destroyPending.
    ClearScroll();
    for (const std::any& record : listItems)
        AddButton(name, record);
    Invoke("ClearFlag", kClearDelay, [this] { ClearFlag(); });
    refreshLaguage = true;
}

void Scroll::ClearScroll() {
    for (auto& child : sceneObject().children()) {
        // Skipping items already marked keeps a second rebuild in the same frame from destroying
        // them twice.
        if (child->name == kTemplateName || child->destroyPending) continue;
        eng::Log::Debug("DestroyItem");
        scene().Destroy(child.get());
    }
}

void Scroll::ClearFlag() {
    eng::Log::Debug("ClearFlag");
    onClear = false;
    // Requests the check that LateUpdate withheld while onClear was set.
    isCalled = true;
}

void Scroll::OnScrolling() {
    isCalled = true;
}

std::vector<eng::SceneObject*> Scroll::Items() const {
    std::vector<eng::SceneObject*> out;
    for (auto& child : sceneObject().children())
        if (child->name != kTemplateName && !child->destroyPending) out.push_back(child.get());
    return out;
}

void Scroll::LateUpdate() {
    if (refreshLaguage) {
        // Lowered before the loop, so a refresh requested by one of the handlers is kept for the
        // next frame.
        refreshLaguage = false;
        for (eng::SceneObject* item : Items())
            for (ScrollItemBase* kind : item->GetComponents<ScrollItemBase>())
                kind->OnLanguageChange();
    }
    if (isCalled) {
        // The flag is consumed even while onClear holds: moves during a rebuild are dropped, and
        // ClearFlag raises it again afterwards.
        isCalled = false;
        if (!onClear) {
            eng::ScrollView* view = View();
            if (!view || (!view->horizontalScrollbar && !view->verticalScrollbar))
                eng::Log::Error("Nemas prikacen ni jedan scrollbar");
        }
    }
}

// --- the scrollbar's painting pause --------------------------------------------------

void ScrollBarDisableRotOfModel::Awake() {
    eng::Scrollbar* bar = sceneObject().GetComponent<eng::Scrollbar>();
    if (!bar) {
        eng::Log::Error("ScrollBarDisableRotOfModel on " + sceneObject().path() +
                        " has no scrollbar beside it");
        return;
    }
    bar_.reset(bar);
    eng::Ref<ScrollBarDisableRotOfModel> self(this);
    // Each index in ids_ belongs to one event: 0 pointer down, 1 begin drag, 2 end drag, 3 pointer
    // up. OnDestroy must use the same pairing.
    ids_[0] = bar->onPointerDown.AddListener([self] {
        if (auto* s = self.get()) s->OnPointerDown();
    });
    ids_[1] = bar->onBeginDrag.AddListener([self] {
        if (auto* s = self.get()) s->OnBeginDrag();
    });
    ids_[2] = bar->onEndDrag.AddListener([self] {
        if (auto* s = self.get()) s->OnEndDrag();
    });
    ids_[3] = bar->onPointerUp.AddListener([self](bool dragging) {
        if (auto* s = self.get()) s->OnPointerUp(dragging);
    });
}

void ScrollBarDisableRotOfModel::OnDestroy() {
    if (eng::Scrollbar* bar = bar_.get()) {
        bar->onPointerDown.RemoveListener(ids_[0]);
        bar->onBeginDrag.RemoveListener(ids_[1]);
        bar->onEndDrag.RemoveListener(ids_[2]);
        bar->onPointerUp.RemoveListener(ids_[3]);
    }
}

void ScrollBarDisableRotOfModel::OnPointerDown() {
    Shared().disableGUI = true;
}
void ScrollBarDisableRotOfModel::OnBeginDrag() {
    Shared().disableGUI = true;
}
void ScrollBarDisableRotOfModel::OnEndDrag() {
    Shared().disableGUI = false;
}
void ScrollBarDisableRotOfModel::OnPointerUp(bool dragging) {
    // A plain tap sets the flag on pointer down and clears it here. In a drag, pointer up arrives
    // with dragging true and leaves the flag set, and OnEndDrag clears it.
    if (!dragging) Shared().disableGUI = false;
}
