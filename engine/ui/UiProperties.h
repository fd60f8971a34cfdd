// Interface properties an animation clip can drive, for the animator's property sink
// (Animator::propertySink): "alpha" (the object's CanvasGroup), "anchored.x" and
// "anchored.y" (its RectTransform's anchoredPosition). The screens' open and close clips
// fade and slide with them.
#pragma once
#include <string>

namespace eng {
class SceneObject;

// Applies the property and says whether it was one of the above on a component the
// object has.
bool ApplyUiProperty(SceneObject& target, const std::string& property, float value);

} // namespace eng
