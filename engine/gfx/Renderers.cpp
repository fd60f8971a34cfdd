/*
 * Picks the mesh each renderer draws and poses blend shapes on the CPU. For a skinned renderer,
 * meshToDraw hands out the source while its weights are zero, and otherwise a cached mesh that
 * Pose refills when the weights or the source have changed. Pose starts from the source arrays and
 * adds the weighted deltas that Sparse has gathered; BakeMesh runs the same path into a caller's
 * mesh. The caches are mutable members changed inside const methods, and are checked by mesh
 * identity plus version, so edits to a source mesh must be followed by MarkChanged to show up.
 */
#include "engine/gfx/Renderers.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

namespace {
// Copying a renderer copies only the material pointers; this gives the copy its own instances, so
// a colour set on one does not show on the other. Null entries stay null to keep the submesh
// order.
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

// Weights are stored only up to the highest index set, with gaps filled with 0, and are not
// clamped: 150 applies one and a half times the shape.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float w) {
    if (index < 0 || index >= blendShapeCount()) return;
    if (int(weights_.size()) <= index) weights_.resize(size_t(index) + 1, 0.f);
    // An unchanged weight must not move weightsVersion_, or meshToDraw would pose the mesh again
    // for nothing.
    if (weights_[size_t(index)] == w) return;
    weights_[size_t(index)] = w;
    ++weightsVersion_;
}

int SkinnedMeshRenderer::blendShapeCount() const {
    return sharedMesh ? sharedMesh->blendShapeCount() : 0;
}

namespace {
// The tangent turned by the rotation taking unit n0 to unit n1 (Rodrigues with the
// unnormalised axis n0 x n1); half a turn about any axis across n0 when they oppose.
glm::vec3 Turn(glm::vec3 t, glm::vec3 n0, glm::vec3 n1) {
    const float c = glm::dot(n0, n1);
    // The formula below divides by 1 + c, which nears zero as the normals become opposite.
    if (c > -0.9999f) {
        const glm::vec3 v = glm::cross(n0, n1);
        // Example: n0 = (0,0,1), n1 = (1,0,0) and t = (1,0,0) give c = 0, v = (0,1,0) and the
        // result (0,0,-1).
        return t * c + glm::cross(v, t) + v * (glm::dot(v, t) / (1.f + c));
    }
    // Crossing with an axis nearly parallel to n0 would give a vector too short to normalise, so y
    // replaces x when n0 lies close to x.
    glm::vec3 a = glm::cross(n0, std::abs(n0.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    a = glm::normalize(a);
    return 2.f * glm::dot(a, t) * a - t;
}
} // namespace

// Needs a non-null sharedMesh. The returned reference lasts until the next rebuild replaces
// sparse_.
const std::vector<SkinnedMeshRenderer::SparseShape>& SkinnedMeshRenderer::Sparse() const {
    if (sparse_ && sparse_->from.lock() == sharedMesh && sparse_->version == sharedMesh->version())
        return sparse_->shapes;
    auto built = std::make_shared<SparseShapes>();
    built->from = sharedMesh;
    built->version = sharedMesh->version();
    const Mesh& src = *sharedMesh;
    const size_t n = src.vertices.size();
    built->shapes.resize(src.blendShapes.size());
    for (size_t s = 0; s < src.blendShapes.size(); ++s) {
        const BlendShape& bs = src.blendShapes[s];
        SparseShape& out = built->shapes[s];
        // Without base normals there is nothing to add normal deltas to, so they are dropped and
        // dn stays empty.
        const bool hasN = !bs.deltaNormals.empty() && !src.normals.empty();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 dp = i < bs.deltaPositions.size() ? bs.deltaPositions[i] : glm::vec3(0);
            const glm::vec3 dn = hasN && i < bs.deltaNormals.size() && i < src.normals.size()
                                     ? bs.deltaNormals[i]
                                     : glm::vec3(0);
            if (dp == glm::vec3(0) && dn == glm::vec3(0)) continue;
            out.index.push_back(uint32_t(i));
            out.dp.push_back(dp);
            // Pushed even when zero, so that dn[k] and dp[k] both belong to vertex index[k].
            if (hasN) out.dn.push_back(dn);
        }
    }
    sparse_ = std::move(built);
    return sparse_->shapes;
}

void SkinnedMeshRenderer::Pose(Mesh& out, bool topologyCurrent) const {
    const uint64_t keepVersion = out.version();
    static const Mesh kEmpty;
    const Mesh& src = sharedMesh ? *sharedMesh : kEmpty;
    // Reset from the source on every call; adding to the previous pose would pile the deltas up.
    out.vertices = src.vertices;
    out.normals = src.normals;
    out.tangents = src.tangents;
    if (!topologyCurrent) {
        out.name = src.name;
        out.uv = src.uv;
        out.colors32 = src.colors32;
        out.triangles = src.triangles;
        out.subMeshes = src.subMeshes;
        out.blendShapes.clear(); // the pose is baked in; a second application would double it
    }
    if (sharedMesh) {
        const auto& shapes = Sparse();
        const size_t n = out.vertices.size();
        turnedMark_.assign(n, 0);
        turned_.clear();
        for (size_t s = 0; s < shapes.size() && s < weights_.size(); ++s) {
            // Weight 50 gives f = 0.5, so a delta of 0.2 moves the vertex by 0.1.
            const float f = weights_[s] / 100.f;
            if (f == 0.f) continue;
            const SparseShape& sh = shapes[s];
            for (size_t k = 0; k < sh.index.size(); ++k)
                out.vertices[sh.index[k]] += f * sh.dp[k];
            for (size_t k = 0; k < sh.dn.size(); ++k) {
                const uint32_t i = sh.index[k];
                if (sh.dn[k] == glm::vec3(0)) continue;
                out.normals[i] += f * sh.dn[k];
                // Several shapes may move one normal. Listing the vertex once matters, as a second
                // pass below would turn its tangent again.
                if (!turnedMark_[i]) {
                    turnedMark_[i] = 1;
                    turned_.push_back(i);
                }
            }
        }
        const bool hasT = out.tangents.size() == n;
        for (uint32_t i : turned_) {
            const float len = glm::length(out.normals[i]);
            // Deltas can cancel a normal completely; it is then left as it is rather than divided
            // by zero.
            if (!(len > 0.f)) continue;
            out.normals[i] /= len;
            const float len0 = glm::length(src.normals[i]);
            if (!hasT || !(len0 > 0.f)) continue;
            glm::vec4& t = out.tangents[i];
            // Turn expects unit vectors: the posed normal was normalised above, the base normal is
            // divided by its length here.
            const glm::vec3 turned = Turn(glm::vec3(t), src.normals[i] / len0, out.normals[i]);
            t = glm::vec4(turned, t.w);
        }
    }
    out.RecalculateBounds();
    // `out` may be a collider's mesh: its version must move past any it had before.
    while (out.version() <= keepVersion)
        out.MarkChanged();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    Pose(out, false);
}

const Mesh* SkinnedMeshRenderer::meshToDraw() const {
    if (!sharedMesh) return nullptr;
    bool posed = false;
    for (int s = 0; s < int(weights_.size()) && s < sharedMesh->blendShapeCount(); ++s)
        if (weights_[size_t(s)] != 0.f) posed = true;
    if (!posed) return sharedMesh.get();
    const bool sameSource =
        posed_ && posedFrom_.lock() == sharedMesh && posedSource_ == sharedMesh->version();
    // The weights alone can be stale while the source is the same; then uv, triangles and
    // submeshes already in posed_ are kept.
    if (!sameSource || posedVersion_ != weightsVersion_) {
        if (!posed_) posed_ = std::make_shared<Mesh>();
        // Nobody else writes posed_: with the same source only the posed arrays change.
        Pose(*posed_, sameSource);
        posedVersion_ = weightsVersion_;
        posedSource_ = sharedMesh->version();
        posedFrom_ = sharedMesh;
    }
    return posed_.get();
}

std::unique_ptr<Component> SkinnedMeshRenderer::Clone() const {
    auto c = std::make_unique<SkinnedMeshRenderer>(*this);
    CloneMaterials(c->materials);
    // The copy constructor copied the pointer, so without this both renderers would write into one
    // mesh. sparse_ may stay shared because a rebuild replaces it instead of editing it.
    c->posed_.reset(); // each copy poses its own mesh
    c->posedVersion_ = c->posedSource_ = 0;
    c->posedFrom_.reset();
    return c;
}

} // namespace eng
