/*
 * Runs the marker picker from pointer input down to the piercing manager and the list panel.
 * LateUpdate casts a ray on press and on release and passes a matching pair to Released, which
 * picks an action by object name. Showing, hiding and choosing all write the one number behind
 * copyActiveState, and Toggle reads it to decide its direction. Work on the list panel goes
 * through hooks and is skipped when none are set.
 */
#include "src/character/CopyComandHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "src/core/AdActions.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"
#include "src/core/SoundManager.h"

#include <charconv>

namespace {
struct PickerState {
    int32_t copyActiveState = -1;
};
} // namespace

// Hands out a reference, so assigning to the result changes the value that every holder in the
// scene reads. Without a current scene, one static value serves instead.
int32_t& CopyComandHolder::copyActiveState() {
    if (eng::Scene* s = eng::Scene::Current()) return s->State<PickerState>().copyActiveState;
    static PickerState sceneless; // scene-less tools
    return sceneless.copyActiveState;
}

void CopyComandHolder::Awake() {
    DefineMethod("ShowHolderComandCopy", [this] { ShowHolderComandCopy(); });
    DefineMethod("HideHolderComandCopy", [this] { HideHolderComandCopy(); });
    DefineMethod("ResetButtons", [this] { ResetButtons(); });
}

void CopyComandHolder::Start() {
    // The paste button cannot be picked by the ray while its collider is off.
    if (eng::SceneObject* paste = sceneObject().scene().Find(kTogglePaste))
        if (auto* box = paste->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
}

void CopyComandHolder::ShowHolderComandCopy() {
    for (auto& ref : arrCopyDugme)
        if (CopyDugme* m = ref.get(); m && m->animator) {
            m->animator->SetClipTime(CopyDugme::kFlyIn, 0.f);
            m->animator->SetClipSpeed(CopyDugme::kFlyIn, 1.f);
            m->animator->PlayClip(CopyDugme::kFlyIn);
        }
    copyActiveState() = 0;
}

void CopyComandHolder::HideHolderComandCopy() {
    // Already hidden: without this return the fly-in would jump near its end and run backwards
    // again.
    if (copyActiveState() == -1) return;
    for (auto& ref : arrCopyDugme)
        if (CopyDugme* m = ref.get(); m && m->animator) {
            // A negative speed needs clip left behind it, so playback starts just short of the end
            // and runs back at three times the speed.
            m->animator->SetClipNormalizedTime(CopyDugme::kFlyIn, 0.99f);
            m->animator->SetClipSpeed(CopyDugme::kFlyIn, -3.f);
            m->animator->PlayClip(CopyDugme::kFlyIn);
        }
    copyActiveState() = -1;
}

// Leaves copyActiveState and the manager's position alone, so the markers still count as shown and
// the next Toggle hides them.
void CopyComandHolder::ResetButtons() {
    for (auto& ref : arrCopyDugme)
        if (CopyDugme* m = ref.get()) {
            m->PlayIdle(eng::Random::Range(0.f, 1.f));
            m->Tint(kGrey);
        }
    if (hooks) hooks->PlayStopAnimation(animatorScroll.get());
}

eng::SceneObject* CopyComandHolder::RaycastFunction(glm::vec2 p) const {
    const eng::Camera* cam = camera.get();
    if (!cam) return nullptr;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay({p, 0.f}), hit, kRayDistance, kLayerMask))
        return nullptr;
    return hit.collider ? &hit.collider->sceneObject() : nullptr;
}

void CopyComandHolder::LateUpdate() {
    const glm::vec2 pointer(Shared().input.mousePosition);
    // A quick tap can press and release within one frame: the release is handled too.
    if (Input::GetMouseButtonDown(0)) clickedItem.reset(RaycastFunction(pointer));
    if (Input::GetMouseButtonUp(0)) {
        releasedItem.reset(RaycastFunction(pointer));
        eng::SceneObject* released = releasedItem.get();
        eng::SceneObject* clicked = clickedItem.get();
        // A miss on either end cancels the tap; a press on empty space also clears the item
        // remembered from an earlier press.
        if (!released || !clicked) return;
        eng::Log::Debug("releasedItem.name " + released->name);
        if (released->name == clicked->name) Released(*released);
    }
}

void CopyComandHolder::Toggle() {
    // Only -1 counts as hidden, so with marker 3 chosen this hides the markers too.
    if (copyActiveState() == -1)
        ShowHolderComandCopy();
    else
        HideHolderComandCopy();
}

void CopyComandHolder::Released(eng::SceneObject& item) {
    if (item.name == kToggle) {
        Toggle();
    } else if (item.name == kTogglePaste) {
        Toggle();
        if (auto* box = item.GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    } else if (item.name.find(kMarkerPrefix) != std::string::npos) {
        Choose(item.name);
    }
}

void CopyComandHolder::Choose(const std::string& markerName) {
    // The number starts after the first 11 characters ("Copy dugme_").
    int n = 0;
    const size_t from = std::string(kMarkerPrefix).size();
    // A name with nothing after the prefix is dropped here, before any state changes.
    if (markerName.size() <= from) return;
    const char* first = markerName.data() + from;
    const char* last = markerName.data() + markerName.size();
    // "Copy dugme_12" yields 12. When no number can be read, the previous choice stays in place.
    if (std::from_chars(first, last, n).ec != std::errc{}) return;
    copyActiveState() = n;
    for (size_t i = 0; i < arrCopyDugme.size(); ++i) {
        CopyDugme* m = arrCopyDugme[i].get();
        if (!m) continue;
        if (m->sceneObject().name == markerName) {
            m->StopIdle();
            m->Tint(kChosen);
            // The position is the marker's array index i, while copyActiveState keeps the number
            // from its name.
            if (PiercingManager* pm = piercingManager.get())
                pm->currentPosit = PiercingManager::PiercingPozition(int32_t(i));
            if (hooks) {
                hooks->OpenScrollAfter(
                    PiercingManager::ListFor(PiercingManager::PiercingPozition(int32_t(i))));
                hooks->PlayReOpenAnimation(animatorScroll.get());
            }
        } else {
            // The other markers go back to grey and idle, which also clears the highlight of an
            // earlier choice.
            m->PlayIdle(eng::Random::Range(0.f, 1.f));
            m->Tint(kGrey);
        }
    }
    SoundManager::PlayClick();
    AdActions::ShowAd("Click");
}
