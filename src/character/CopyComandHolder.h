// CopyComandHolder: the piercing position picker. Shows and hides the markers round the
// head (CopyDugme, one per piercing position, array index = position) and, when one is
// tapped, makes its position the piercing manager's current one, highlights it and
// opens the list of piercings that fit it.
//
// The markers are scene objects with colliders on layer 9, picked by a ray from the
// holder's camera, not by the interface: once a frame (late), a press remembers the
// object under the finger, a release over the same object acts on its name:
//   "Copy"          show the markers when hidden, else hide them
//   "Copy paste"    the same, then its box collider is switched off
//   "Copy dugme_N"  choose marker N
// The list panel and the lists are screens' business: the holder reaches them through
// PickerHooks, so this folder needs none of the interface's.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Color.h"
#include "src/character/CopyDugme.h"
#include "src/character/PiercingManager.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

// What the picker asks of the screens around it.
class PickerHooks {
  public:
    virtual ~PickerHooks() = default;
    virtual void OpenScrollAfter(const std::string& listName) = 0; // fill the list shortly
    virtual void PlayReOpenAnimation(eng::Animator* panel) = 0;    // close, then open again
    virtual void PlayStopAnimation(eng::Animator* panel) = 0;      // close

  protected:
    PickerHooks() = default;
    PickerHooks(const PickerHooks&) = default;
    PickerHooks& operator=(const PickerHooks&) = default;
};

class CopyComandHolder : public eng::Component {
  public:
    static constexpr const char* kMarkerPrefix = "Copy dugme_"; // the number follows
    static constexpr const char* kToggle = "Copy";
    static constexpr const char* kTogglePaste = "Copy paste";
    static constexpr float kRayDistance = 500.f;
    static constexpr uint32_t kLayerMask = 512; // layer 9
    static inline const eng::Color kChosen{183.f / 255.f, 52.f / 255.f, 136.f / 255.f, 1.f};
    static inline const eng::Color kGrey{191.f / 255.f, 191.f / 255.f, 191.f / 255.f, 1.f};

    eng::Ref<eng::SceneObject> clickedItem;        // under the finger when it went down
    eng::Ref<eng::SceneObject> releasedItem;       // under the finger when it went up
    std::vector<eng::Ref<CopyDugme>> arrCopyDugme; // index = piercing position
    eng::Ref<PiercingManager> piercingManager;
    eng::Ref<eng::Animator> animatorScroll; // the piercing list panel
    std::shared_ptr<PickerHooks> hooks;     // the list panel and lists (scene)
    eng::Ref<eng::Camera> camera;           // the game camera the rays start from

    // -1 hidden; 0 shown, none chosen; else the chosen marker's number. One per scene
    // (every holder of a scene shares it); a new scene starts hidden.
    static int32_t& copyActiveState();

    void ShowHolderComandCopy();
    void HideHolderComandCopy();
    void ResetButtons();
    eng::SceneObject* RaycastFunction(glm::vec2 screenPoint) const;
    void Choose(const std::string& markerName); // as a tap on that marker does
    void Toggle(); // as a tap on "Copy" does: show when hidden, else hide

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return 70; } // after the markers' lines

  private:
    void Released(eng::SceneObject& item);
};
