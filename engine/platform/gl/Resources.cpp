/*
 * Keeps GPU copies of textures and meshes in step with their CPU originals. Texture and Mesh look
 * a copy up by address, compare the version stored with it, upload only on a difference and leave
 * the result bound for the draw that follows. A freed address can be reused, so entries also hold
 * a weak reference that shows whether the original is still the same object. Uploads are counted
 * through the stats pointer, so SetStats has to come before the first lookup. Sweep drops entries
 * whose originals are gone. All of this but Count and the setters needs the GL context current,
 * construction and destruction included.
 */
#include "engine/platform/gl/Resources.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderers.h"

#include <cstring>

namespace eng::gl {
namespace {

// One interleaved vertex of 36 bytes: position at 0, normal at 12, uv at 24, colour at 32. Upload
// derives its attribute pointers from this layout, so a changed field needs its pointer changed
// too.
struct GpuVertex {
    float p[3], n[3], uv[2];
    uint8_t c[4];
};

GLuint Solid(Color32 c) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

void FreeMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    m.vao = m.vbo = m.ebo = 0;
}

// The counts also catch a mesh whose arrays were resized without a new version; an edit in place
// is seen only through the version. Indices are rounded down to whole triangles as in Upload, 7
// becoming 6, or a leftover index would make the mesh stale every frame.
bool Stale(const GpuMesh& g, const eng::Mesh& m) {
    return g.source != &m || g.version != m.version() || g.vertices != m.vertices.size() ||
           g.indices != m.triangles.size() / 3 * 3;
}

} // namespace

Resources::Resources() {
    glGenVertexArrays(1, &emptyVao_);
    white_ = Solid({255, 255, 255, 255});
    clear_ = Solid({0, 0, 0, 0});
}

// GL ignores the name 0 when deleting, so entries that never got a buffer need no special case.
Resources::~Resources() {
    for (auto& [_, t] : textures_)
        glDeleteTextures(1, &t.id);
    for (auto& [_, m] : sharedMeshes_)
        FreeMesh(m);
    for (auto& [_, m] : ownMeshes_)
        FreeMesh(m);
    GLuint tex[] = {white_, clear_};
    glDeleteTextures(2, tex);
    glDeleteVertexArrays(1, &emptyVao_);
}

GLuint Resources::Texture(const std::shared_ptr<eng::Texture>& tex, bool clearDefault) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        const GLuint id = clearDefault ? clear_ : white_;
        glBindTexture(GL_TEXTURE_2D, id);
        return id;
    }
    // A first lookup creates an entry with id 0 and an empty owner, which then takes the branch
    // below.
    GpuTexture& g = textures_[tex.get()];
    if (g.owner.lock() != tex) { // new, or a new texture where a freed one was
        g.owner = tex;
        g.version = 0;
        g.w = g.h = 0; // its pixels are not ours: upload all of them
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != tex->version()) {
        auto px = tex->Pixels();
        // A new size needs new storage; the same GL name is kept.
        if (g.w != tex->width() || g.h != tex->height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, px.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            g.w = tex->width();
            g.h = tex->height();
        } else {
            TextureRect r{0, 0, g.w, g.h};
            // The rectangle is enough only if the copy is exactly at dirtySince(). With
            // dirtySince() 5, a copy at 5 takes the rectangle, while one at 4 lacks earlier
            // changes and takes everything.
            if (dirtyUploads_ && g.version == tex->dirtySince()) r = tex->dirtyRect();
            if (!r.empty()) {
                // The rectangle straight out of the CPU rows: no staging copy.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, g.w);
                // GL skips whole rows, then pixels: for a texture 256 wide and a rectangle at (10,
                // 2), reading starts (2 * 256 + 10) * 4 = 2088 bytes in.
                glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
                glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE,
                                px.data());
                // Unpack state belongs to the context, so left set it would skew every later
                // upload.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
                glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            }
        }
        tex->ClearDirty();
        g.version = tex->version();
        ++stats_->textureUploads;
    }
    // The filter and the wrap may change without a new version.
    const GLint f = tex->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    const GLint wrap = tex->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

void Resources::Upload(GpuMesh& g, const eng::Mesh& m) {
    ++stats_->meshUploads;
    // Recorded before the index check, so a broken mesh is not checked again each frame, only once
    // it changes.
    g.source = &m;
    g.version = m.version();
    const size_t n = m.vertices.size();
    const size_t indexCount = m.triangles.size() / 3 * 3;
    g.vertices = n;
    g.indices = indexCount;
    g.valid = true;
    // An index past the end would let the GPU read outside the vertex buffer.
    for (size_t i = 0; i < indexCount; ++i)
        if (m.triangles[i] >= n) {
            g.valid = false;
            if (warnedMeshes_.insert(&m).second)
                Log::Error("Mesh \"" + Escaped(m.name) + "\" has a triangle index past its " +
                           std::to_string(n) + " vertices; not drawn");
            return;
        }
    std::vector<GpuVertex> v(n);
    // An optional array counts only when it has one entry per vertex; otherwise every vertex gets
    // the default.
    const bool hasN = m.normals.size() == n, hasUv = m.uv.size() == n,
               hasC = m.colors32.size() == n;
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& o = v[i];
        std::memcpy(o.p, &m.vertices[i], sizeof o.p);
        const glm::vec3 nn = hasN ? m.normals[i] : glm::vec3(0, 0, -1); // facing the viewer
        std::memcpy(o.n, &nn, sizeof o.n);
        const glm::vec2 uv = hasUv ? m.uv[i] : glm::vec2(0);
        std::memcpy(o.uv, &uv, sizeof o.uv);
        const Color32 c = hasC ? m.colors32[i] : Color32{255, 255, 255, 255};
        o.c[0] = c.r;
        o.c[1] = c.g;
        o.c[2] = c.b;
        o.c[3] = c.a;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, p));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, n));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, uv));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              (void*)offsetof(GpuVertex, c));
    } else {
        // The vertex array remembers its element buffer but not GL_ARRAY_BUFFER, which therefore
        // has to be bound again.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)),
                 m.triangles.data(), GL_DYNAMIC_DRAW);
}

// A mesh held by a MeshRenderer is cached by its own address, so renderers sharing it share one
// upload. Any other mesh is cached per renderer.
GpuMesh* Resources::Mesh(const DrawItem& item) {
    const eng::Mesh* mesh = item.mesh;
    GpuMesh* g = nullptr;
    auto* mr = dynamic_cast<const MeshRenderer*>(item.renderer);
    if (mr && mr->mesh.get() == mesh) {
        g = &sharedMeshes_[mesh];
        if (g->owner.lock() != mr->mesh) { // a new mesh where a freed one was
            g->owner = mr->mesh;
            // No live mesh matches a null source, so Stale forces an upload even if version and
            // counts happen to agree. The old buffers are reused.
            g->source = nullptr;
        }
    } else {
        g = &ownMeshes_[item.renderer];
        auto anchor = item.renderer->anchor();
        if (g->rendererAnchor.lock() != anchor) {
            g->rendererAnchor = anchor;
            g->source = nullptr;
        }
    }
    if (Stale(*g, *mesh))
        Upload(*g, *mesh);
    else
        glBindVertexArray(g->vao);
    return g->valid ? g : nullptr;
}

void Resources::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sharedMeshes_.begin(); it != sharedMeshes_.end();) {
        if (it->second.owner.expired()) {
            // Forgetting the address lets a later mesh placed there be reported in its turn.
            warnedMeshes_.erase(it->first);
            FreeMesh(it->second);
            it = sharedMeshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = ownMeshes_.begin(); it != ownMeshes_.end();) {
        auto a = it->second.rendererAnchor.lock();
        // The copy goes when the anchor is gone or the pointer it holds is null.
        if (!a || !*a) {
            FreeMesh(it->second);
            it = ownMeshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Counts four bytes a pixel, so 512 x 256 gives 524288; the two built-in solid textures are left
// out. Widening before multiplying keeps large sizes from overflowing int.
void Resources::Count(RenderStats& stats) const {
    stats.liveTextures = int(textures_.size());
    stats.textureBytes = 0;
    for (const auto& [_, t] : textures_)
        stats.textureBytes += int64_t(t.w) * t.h * 4;
    stats.liveMeshes = int(sharedMeshes_.size() + ownMeshes_.size());
}

} // namespace eng::gl
