// PiercingManager: one piercing at each of 16 fixed places on the brows, mouth and nose.
// Shows the chosen model at a place, colours it, records the choice in the girl's look
// (GirlData::listPiercingItem) and keeps the 16 anchors glued to the face every frame.
//
// Lives on a child of the piercing-zones mesh object. Its children are the 16 anchors in
// place order; each anchor's first child shows the model (hidden while the place is
// empty). The models are the children of the sibling "Piercings", named by meshName,
// each with a mesh and one or two materials (metal first, gem second).
//
// The anchors follow fixed vertices of the zones mesh, which takes the face's shape
// values at its own blend-shape indices: LateUpdate bakes the zones mesh into one reused
// mesh and puts every anchor on its vertex, facing along its tangent (turned by the
// zones object's rotation, so the models face out however that object is turned).
//
// The girl is reached through `girl` (set by the scene); without one the manager keeps
// a record of its own.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderers.h"
#include "src/catalogue/GirlData.h"
#include "src/character/Girl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CopyComandHolder;

class PiercingManager : public eng::Component, public GirlPiercingHooks {
  public:
    enum class PiercingPozition : int32_t {
        Obrva_Levo1 = 0,
        Obrva_Levo2 = 1,
        Obrva_Desno1 = 2,
        Obrva_Desno2 = 3,
        Usta_IznadLevo = 4,
        Usta_IznadDesno = 5,
        Usta_IspodLevo1 = 6,
        Usta_IspodLevo2 = 7,
        Usta_IspodDesno1 = 8,
        Usta_IspodDesno2 = 9,
        Usta_IspodSredina = 10,
        Nos_Levo = 11,
        Nos_Desno = 12,
        Nos_Sredina = 13,
        Nos_GoreLevo = 14,
        Nos_GoreDesno = 15
    };
    static constexpr int kPositions = GirlData::kPiercingCount;
    // Anchor vertex of the zones mesh per position.
    static constexpr std::array<int32_t, kPositions> kAnchorVertex = {
        15, 12, 58, 56, 3, 46, 4, 8, 49, 53, 35, 41, 72, 28, 24, 69};
    // The catalogue list the position picker opens for each position.
    static const char* ListFor(PiercingPozition p);

    std::array<int32_t, kPositions> arrIndexVertex{};
    std::vector<eng::Ref<eng::SceneObject>> arrPircingObjects; // the anchors
    eng::Ref<eng::SkinnedMeshRenderer> skin;                   // the zones mesh (parent)
    eng::Ref<eng::SceneObject> holderModel;                    // the "Piercings" library
    std::shared_ptr<PiercingItem> piercingItem;                // model fields of the last SetModel
    std::shared_ptr<eng::Mesh> baked; // the zones mesh's pose, reused every frame
    PiercingPozition currentPosit = PiercingPozition::Obrva_Levo1;
    // The position picker: its marker i's line ends at anchor i (set every frame).
    eng::Ref<CopyComandHolder> copyCommandHolder;
    std::function<GirlData*()> girl; // scene: the girl whose look is recorded

    void SetModel(const PiercingItem& item);             // at currentPosit, and recorded
    void SetColor(const ColorIDRef& color);              // at currentPosit, and recorded
    void SetListPiercing(const GirlData& data) override; // all 16; currentPosit ends at 15

    // The piercing object of a position (the anchor's first child), or nullptr.
    eng::SceneObject* PiercingObject(int position) const;
    // Bakes the zones mesh and puts the anchors on their vertices (LateUpdate does it).
    void FollowFace();

    void Awake() override;
    void LateUpdate() override { FollowFace(); }
    // After the other late work of the frame (the face's pose is final by then).
    int ExecutionOrder() const override { return 50; }

  private:
    GirlData& Girl();
    GirlData own_;
};
