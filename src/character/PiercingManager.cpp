/*
 * Puts piercing models on anchor objects, colours them, and moves the anchors with the baked zones
 * mesh. Awake has to run first, as it fills the anchor list, the mesh reference and the model
 * library the rest relies on. SetModel and SetColor both act on currentPosit, so it is set before
 * either; SetListPiercing steps it through the places. Choices go to the girl's record as well as
 * to the scene, while FollowFace touches only positions and rotations.
 */
#include "src/character/PiercingManager.h"
#include "src/character/CopyComandHolder.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

// Places not named here, the brows and those under the lip, fall to the default: position 4 gives
// "Piercing_Point", 13 "Piercing_Ring", 0 "Piercing".
const char* PiercingManager::ListFor(PiercingPozition p) {
    switch (p) {
    case PiercingPozition::Usta_IznadLevo:
    case PiercingPozition::Usta_IznadDesno:
    case PiercingPozition::Nos_GoreLevo:
    case PiercingPozition::Nos_GoreDesno:
        return "Piercing_Point";
    case PiercingPozition::Nos_Levo:
    case PiercingPozition::Nos_Desno:
    case PiercingPozition::Nos_Sredina:
        return "Piercing_Ring";
    default:
        return "Piercing";
    }
}

// Asks again on each call, so a change of girl counts at once; an unset function or a null result
// falls back to own_.
GirlData& PiercingManager::Girl() {
    GirlData* g = girl ? girl() : nullptr;
    return g ? *g : own_;
}

void PiercingManager::Awake() {
    eng::SceneObject* self = &sceneObject();
    eng::SceneObject* zones = self->parent();
    skin = zones ? zones->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
    if (!skin) eng::Log::Error("PiercingManager: no piercing-zones mesh above " + self->path());
    arrIndexVertex = kAnchorVertex;
    arrPircingObjects.clear();
    // Child order is the position number, so an anchor with no child still takes its slot and
    // later ones keep their index.
    for (const auto& anchor : self->children()) {
        arrPircingObjects.emplace_back(anchor.get());
        if (eng::SceneObject* obj = anchor->child(0)) {
            if (!obj->GetComponent<eng::MeshRenderer>()) obj->AddComponent<eng::MeshRenderer>();
            obj->SetActive(false);
        }
    }
    if (int(arrPircingObjects.size()) < kPositions)
        eng::Log::Error("PiercingManager: " + std::to_string(arrPircingObjects.size()) +
                        " anchors under " + self->path() + ", 16 expected");
    holderModel = zones ? zones->Find("Piercings") : nullptr;
    if (!holderModel) eng::Log::Error("PiercingManager: no \"Piercings\" model library");
    piercingItem = std::make_shared<PiercingItem>();
    baked = std::make_shared<eng::Mesh>();
}

eng::SceneObject* PiercingManager::PiercingObject(int position) const {
    if (position < 0 || position >= int(arrPircingObjects.size())) return nullptr;
    eng::SceneObject* anchor = arrPircingObjects[size_t(position)].get();
    return anchor ? anchor->child(0) : nullptr;
}

void PiercingManager::SetModel(const PiercingItem& item) {
    const int at = int(currentPosit);
    if (!piercingItem) piercingItem = std::make_shared<PiercingItem>();
    piercingItem->SetItemNoColor(item);
    // Updates an existing record only; an empty slot is not filled here.
    if (auto& rec = Girl().listPiercingItem[size_t(at)]) rec->SetItemNoColor(item);
    eng::SceneObject* obj = PiercingObject(at);
    if (item.meshName == "null") {
        if (obj) obj->SetActive(false);
        return;
    }
    if (item.meshName == "mesh") {
        eng::Log::Error("Nemcha: piercingItem null");
        return;
    }
    // The name comes from a catalogue or design record: an unsafe or unknown one keeps
    // the piercing that was there.
    eng::SceneObject* model = nullptr;
    // The loop runs to the end, so of two models with one name the last wins.
    if (eng::SceneObject* lib = holderModel.get(); lib && eng::Resources::IsSafeName(item.meshName))
        for (const auto& c : lib->children())
            if (c->name == item.meshName) model = c.get();
    const eng::MeshRenderer* from = model ? model->GetComponent<eng::MeshRenderer>() : nullptr;
    // Tested before the target is touched, so a failure leaves its mesh, materials and visibility
    // as they were.
    if (!from || !obj) {
        eng::Log::Error("PiercingManager: no piercing model \"" + eng::Escaped(item.meshName) +
                        "\"; the previous one stays");
        return;
    }
    auto* to = obj->GetComponent<eng::MeshRenderer>();
    if (!to) to = obj->AddComponent<eng::MeshRenderer>();
    to->mesh = from->mesh; // never edited, so the places share it
    // Own copies of the materials: colouring one place never colours another.
    to->materials.clear();
    // Null slots are copied as null to keep the indices SetColor picks by.
    for (const auto& m : from->materials)
        to->materials.push_back(m ? m->Clone() : nullptr);
    obj->SetActive(true);
    // Comes last because the fresh clones carry the library's colour.
    SetColor(item.colorPiercing);
}

void PiercingManager::SetColor(const ColorIDRef& color) {
    const int at = int(currentPosit);
    const auto& rec = Girl().listPiercingItem[size_t(at)];
    if (rec) rec->colorPiercing = color;
    if (!color) return;
    eng::SceneObject* obj = PiercingObject(at);
    auto* r = obj ? obj->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!r) return;
    // Without a record slot 0 is coloured. With isSecond_RGB set and a single material, 1 < 1
    // fails and nothing is coloured.
    const size_t which = rec && rec->isSecond_RGB ? 1 : 0;
    if (which < r->materials.size() && r->materials[which])
        r->materials[which]->SetColor("_Color", color->color);
}

void PiercingManager::SetListPiercing(const GirlData& data) {
    for (int i = 0; i < kPositions; ++i) {
        currentPosit = PiercingPozition(i);
        const auto& item = data.listPiercingItem[size_t(i)];
        // A null entry leaves the place showing what it had; it does not hide it.
        if (!item) continue;
        // Held apart: when data is the girl's own look, SetModel rewrites this record's colour.
        const ColorIDRef color = item->colorPiercing;
        SetModel(*item);
        // Still needed when SetModel returns early, as for "null", since the colour is then not
        // yet recorded.
        SetColor(color);
    }
}

void PiercingManager::FollowFace() {
    eng::SkinnedMeshRenderer* s = skin.get();
    if (!s || !s->sharedMesh) return;
    if (!baked) baked = std::make_shared<eng::Mesh>();
    s->BakeMesh(*baked);
    const eng::Transform& zt = s->transform();
    const glm::mat4 toWorld = zt.localToWorld();
    // Directions use the rotation alone, so the object's scale and offset cannot bend them.
    const glm::quat turn = zt.rotation();
    const size_t n = std::min(arrPircingObjects.size(), arrIndexVertex.size());
    for (size_t i = 0; i < n; ++i) {
        eng::SceneObject* anchor = arrPircingObjects[i].get();
        const int v = arrIndexVertex[i];
        if (!anchor || v < 0 || v >= baked->vertexCount()) continue;
        const glm::vec3 at(toWorld * glm::vec4(baked->vertices[size_t(v)], 1.f));
        anchor->transform.SetPosition(at);
        if (CopyComandHolder* picker = copyCommandHolder.get();
            picker && i < picker->arrCopyDugme.size())
            if (CopyDugme* marker = picker->arrCopyDugme[i].get()) marker->endPosition = at;
        // Position is already set, so a mesh without tangents still moves its anchors, which keep
        // their last rotation.
        if (size_t(v) >= baked->tangents.size()) continue;
        const glm::vec3 t(baked->tangents[size_t(v)]);
        if (glm::dot(t, t) < 1e-12f) continue;
        const glm::vec3 forward = glm::normalize(turn * t);
        // Up stays the world's up unless the tangent runs along it.
        const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Aims the anchor's +z along forward. An up parallel to it would give no side axis, hence
        // the switch within about 8 degrees of vertical.
        anchor->transform.SetRotation(glm::quatLookAtLH(forward, up));
    }
}
