// Resources: the GPU copies of textures and meshes, made and refreshed when their
// version changes, freed once nobody holds the original.
// Textures: the whole texture when the GPU has none of this size yet; else only the
// texture's dirty rectangle when the GPU copy is of dirtySince(), else all of it.
#pragma once
#include "engine/gfx/Color.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/RenderBackend.h"
#include "engine/platform/gl/GLApi.h"

#include <memory>
#include <set>
#include <unordered_map>

namespace eng::gl {

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;       // meshes shared through MeshRenderer::mesh
    std::weak_ptr<Object*> rendererAnchor; // meshes a renderer makes itself (skinned pose)
    const Mesh* source = nullptr;
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    size_t vertices = 0, indices = 0;
    bool valid = false;
};

class Resources {
  public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    void SetStats(RenderStats* stats) { stats_ = stats; }
    // Only whole uploads when false (to measure against).
    void SetDirtyUploads(bool on) { dirtyUploads_ = on; }

    // Bound to GL_TEXTURE_2D of the active unit; a missing or empty texture reads white,
    // or transparent with clearDefault.
    GLuint Texture(const std::shared_ptr<eng::Texture>& tex, bool clearDefault);
    // The item's mesh, uploaded if stale, its vertex array bound; nullptr when broken.
    GpuMesh* Mesh(const DrawItem& item);
    GLuint emptyVao() const { return emptyVao_; }

    void Sweep();                         // frees the copies of what nobody holds any more
    void Count(RenderStats& stats) const; // the live* fields

  private:
    struct GpuTexture {
        std::weak_ptr<eng::Texture> owner;
        GLuint id = 0;
        uint64_t version = 0;
        int w = 0, h = 0;
    };
    RenderStats* stats_ = nullptr;
    bool dirtyUploads_ = true;
    GLuint emptyVao_ = 0, white_ = 0, clear_ = 0;
    std::set<const eng::Mesh*> warnedMeshes_;
    std::unordered_map<const eng::Texture*, GpuTexture> textures_;
    std::unordered_map<const eng::Mesh*, GpuMesh> sharedMeshes_;
    std::unordered_map<const Renderer*, GpuMesh> ownMeshes_;

    void Upload(GpuMesh& g, const eng::Mesh& m);
};

} // namespace eng::gl
