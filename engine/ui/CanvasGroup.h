// CanvasGroup: alpha and touch rules for a whole subtree (a panel fading in, a menu that
// must not take touches while it closes). Children inherit them: alphas multiply, and
// one group up the chain that is not interactable or does not block makes the subtree so,
// unless a group sets ignoreParentGroups.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Cloneable<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;   // buttons inside react
    bool blocksRaycasts = true; // graphics inside can be hit by the pointer
    bool ignoreParentGroups = false;
};

// The inherited group state at an object (self included).
struct GroupState {
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
};
GroupState GroupStateAt(const SceneObject& obj);

// RectMask: children draw, and can be hit, only inside this element's rectangle
// (scroll views, list viewports).
class RectMask : public Cloneable<RectMask> {};

} // namespace eng
