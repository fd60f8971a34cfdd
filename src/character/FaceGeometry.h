// FaceGeometry: routes each face-shape value to the head's meshes. A value goes, unscaled
// (it is the blend-shape weight, 0-100), to the face mesh at its head index and to the
// piercing-zones mesh at its own index (so the piercing anchors follow the face); the two
// eyeball values go to both eye meshes only; five values also reach the lashes.
// It sits on the face mesh; the other meshes are its siblings, found by name at Start.
// Painting rays hit the face's collision surface, whose rebuild is the costly step (a
// bake and a new tree): it is asked for once the shape has stood still for
// kSettleFrames frames, so a slider drag pays for the blend shapes only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace eng {
class SkinnedMeshRenderer;
}
struct SkinData;
struct SkinItem;

class FaceGeometry : public eng::Component {
  public:
    eng::Ref<eng::SkinnedMeshRenderer> skinHead;         // the face mesh (this object)
    eng::Ref<eng::SkinnedMeshRenderer> skinHeadPiercing; // "PLAYER_Girl_Face_Mesh_Piercing_Zones"
    eng::Ref<eng::SkinnedMeshRenderer> skinEyeLeft;      // "EyeAltL"
    eng::Ref<eng::SkinnedMeshRenderer> skinEyeRight;     // "EyeAltR"
    eng::Ref<eng::SkinnedMeshRenderer> skinEyelashes;    // "Eyelashes"

    static constexpr int kSettleFrames = 6;

    void Start() override;
    void LateUpdate() override;

    void SetAllSkinParam(const SkinData& data); // every parameter, in table order
    void SetSkinParam(const SkinItem& item);
    void SetSkinHeadParam(int32_t index, int32_t indexP, float value);
    void SetSkinEyesParam(int32_t index, float value);
    void SetSkinEyelasheParam(int32_t index, float value);
    // The lash shape a parameter also drives, or -1.
    static int32_t EyelasheIndex(const std::string& name);

  private:
    int settleFrames_ = 0; // frames left before the collision surface is rebuilt; 0: none due
};
