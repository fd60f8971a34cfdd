/*
 * Writes blend-shape weights to the face and its sibling meshes from named parameter records.
 * SetAllSkinParam feeds one record per table name to SetSkinParam, which picks the meshes by name
 * and calls the per-mesh setters. A mesh not found at Start leaves a null reference, and its
 * writes are skipped. Head writes also start a countdown that LateUpdate runs down before it flags
 * the collision helper.
 */
#include "src/character/FaceGeometry.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"
#include "src/catalogue/GirlData.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "src/core/GlobalVariables.h"

#include <string>
#include <string_view>

namespace {

eng::SkinnedMeshRenderer* SiblingMesh(eng::SceneObject& self, std::string_view name) {
    eng::SceneObject* parent = self.parent();
    eng::SceneObject* o = parent ? parent->Find(name) : nullptr;
    auto* r = o ? o->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
    if (!r)
        eng::Log::Warning("FaceGeometry: no shaped mesh \"" + eng::Escaped(name) +
                          "\" beside the face");
    return r;
}

} // namespace

void FaceGeometry::Start() {
    skinHead.reset(sceneObject().GetComponent<eng::SkinnedMeshRenderer>());
    skinHeadPiercing.reset(SiblingMesh(sceneObject(), "PLAYER_Girl_Face_Mesh_Piercing_Zones"));
    skinEyeLeft.reset(SiblingMesh(sceneObject(), "EyeAltL"));
    skinEyeRight.reset(SiblingMesh(sceneObject(), "EyeAltR"));
    skinEyelashes.reset(SiblingMesh(sceneObject(), "Eyelashes"));
}

void FaceGeometry::LateUpdate() {
    // At 0 the first test returns without decrementing, so the counter never goes negative. After
    // a write sets 6, five calls return with 5 to 1 left and the sixth reaches 0 and passes, once
    // per burst of writes.
    if (settleFrames_ == 0 || --settleFrames_ > 0) return;
    if (auto* h = skinHead.get())
        if (auto* c = h->sceneObject().GetComponent<SkinnedCollisionHelper>())
            c->forceUpdate = true;
}

void FaceGeometry::SetAllSkinParam(const SkinData& data) {
    for (const std::string& name : GlobalVariables::skinParamNames)
        SetSkinParam(data.GetItem(name));
}

int32_t FaceGeometry::EyelasheIndex(const std::string& name) {
    // These indices belong to the lash mesh and are unrelated to item.index, which addresses the
    // head.
    static constexpr struct {
        std::string_view name;
        int32_t index;
    } kLashShapes[] = {
        {"AsianEyes", 4}, {"EyesSize", 11}, {"Brows", 12}, {"NoseNarrow", 1}, {"NoseWide", 2}};
    for (const auto& s : kLashShapes)
        if (s.name == name) return s.index;
    return -1;
}

void FaceGeometry::SetSkinParam(const SkinItem& item) {
    // The return matters: item.index counts shapes of the eye meshes here and would move an
    // unrelated shape on the head. "EyesSize" is a different name and goes on to the head and lash
    // shape 11.
    if (item.name == "EyeDialation" || item.name == "EyeSize") {
        SetSkinEyesParam(item.index, item.value);
        return;
    }
    SetSkinHeadParam(item.index, item.indexPiercing, item.value);
    if (const int32_t lash = EyelasheIndex(item.name); lash >= 0)
        SetSkinEyelasheParam(lash, item.value);
}

void FaceGeometry::SetSkinHeadParam(int32_t index, int32_t indexP, float value) {
    if (auto* h = skinHead.get()) {
        h->SetBlendShapeWeight(index, value);
        // Each head write restarts the full wait, so a steady stream of them holds the rebuild
        // off.
        settleFrames_ = kSettleFrames;
    }
    if (auto* p = skinHeadPiercing.get()) p->SetBlendShapeWeight(indexP, value);
}

void FaceGeometry::SetSkinEyesParam(int32_t index, float value) {
    if (auto* l = skinEyeLeft.get()) l->SetBlendShapeWeight(index, value);
    if (auto* r = skinEyeRight.get()) r->SetBlendShapeWeight(index, value);
}

void FaceGeometry::SetSkinEyelasheParam(int32_t index, float value) {
    if (auto* e = skinEyelashes.get()) e->SetBlendShapeWeight(index, value);
}
