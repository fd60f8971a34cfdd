#include "engine/gfx/Renderers.h"

#include <glm/geometric.hpp>

namespace eng {

namespace {
void CloneMaterials(std::vector<std::shared_ptr<Material>>& materials) {
    for (auto& m : materials)
        if (m) m = m->Clone();
}
} // namespace

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
    auto c = std::make_unique<MeshRenderer>(*this);
    CloneMaterials(c->materials);
    return c;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < int(weights_.size()) ? weights_[size_t(index)] : 0.f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float w) {
    if (index < 0 || index >= blendShapeCount()) return;
    if (int(weights_.size()) <= index) weights_.resize(size_t(index) + 1, 0.f);
    if (weights_[size_t(index)] == w) return;
    weights_[size_t(index)] = w;
    ++weightsVersion_;
}

int SkinnedMeshRenderer::blendShapeCount() const {
    return sharedMesh ? sharedMesh->blendShapeCount() : 0;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const uint64_t keepVersion = out.version();
    static const Mesh kEmpty;
    const Mesh& src = sharedMesh ? *sharedMesh : kEmpty;
    out.name = src.name;
    out.vertices = src.vertices;
    out.normals = src.normals;
    out.tangents = src.tangents;
    out.uv = src.uv;
    out.colors32 = src.colors32;
    out.triangles = src.triangles;
    out.subMeshes = src.subMeshes;
    out.blendShapes.clear(); // the pose is baked in; a second application would double it
    const size_t n = out.vertices.size();
    bool normalsMoved = false;
    for (int s = 0; s < src.blendShapeCount() && s < int(weights_.size()); ++s) {
        const float f = weights_[size_t(s)] / 100.f;
        if (f == 0.f) continue;
        const BlendShape& bs = src.blendShapes[size_t(s)];
        for (size_t i = 0; i < n && i < bs.deltaPositions.size(); ++i)
            out.vertices[i] += f * bs.deltaPositions[i];
        for (size_t i = 0; i < out.normals.size() && i < bs.deltaNormals.size(); ++i) {
            out.normals[i] += f * bs.deltaNormals[i];
            normalsMoved = true;
        }
    }
    if (normalsMoved)
        for (auto& nv : out.normals) {
            const float len = glm::length(nv);
            if (len > 0.f) nv /= len;
        }
    out.RecalculateBounds();
    // `out` may be a collider's mesh: its version must move past any it had before.
    while (out.version() <= keepVersion)
        out.MarkChanged();
}

const Mesh* SkinnedMeshRenderer::meshToDraw() const {
    if (!sharedMesh) return nullptr;
    bool posed = false;
    for (int s = 0; s < int(weights_.size()) && s < sharedMesh->blendShapeCount(); ++s)
        if (weights_[size_t(s)] != 0.f) posed = true;
    if (!posed) return sharedMesh.get();
    if (!posed_ || posedVersion_ != weightsVersion_ || posedSource_ != sharedMesh->version() ||
        posedFrom_ != sharedMesh.get()) {
        if (!posed_) posed_ = std::make_shared<Mesh>();
        BakeMesh(*posed_);
        posedVersion_ = weightsVersion_;
        posedSource_ = sharedMesh->version();
        posedFrom_ = sharedMesh.get();
    }
    return posed_.get();
}

std::unique_ptr<Component> SkinnedMeshRenderer::Clone() const {
    auto c = std::make_unique<SkinnedMeshRenderer>(*this);
    CloneMaterials(c->materials);
    c->posed_.reset(); // each copy poses its own mesh
    c->posedVersion_ = c->posedSource_ = 0;
    c->posedFrom_ = nullptr;
    return c;
}

} // namespace eng
