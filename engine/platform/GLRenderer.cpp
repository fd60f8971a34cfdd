#include "engine/platform/GLRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/DrawList.h"
#include "engine/platform/GLShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <set>
#include <unordered_map>

namespace eng {
namespace {

struct Program {
    GLuint id = 0;
    const gl::ShaderSource* src = nullptr;
    GLint model = -1, view = -1, proj = -1, normal = -1, cameraPos = -1, time = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, blend = -1, vertexColor = -1;
    struct Sampler {
        std::string name;
        GLint st = -1; // name + "_ST": scale xy, offset zw
        int unit = 0;
        bool clear = false;
    };
    struct Param {
        std::string name;
        GLint loc = -1;
        GLenum type = GL_FLOAT;
        float def = 0;
        glm::vec4 defColor{1.f};
    };
    std::vector<Sampler> samplers;
    std::vector<Param> params;
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    uint64_t version = 0;
    int w = 0, h = 0;
};

struct GpuVertex {
    float p[3], n[3], uv[2];
    uint8_t c[4];
};

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;       // meshes shared through MeshRenderer::mesh
    std::weak_ptr<Object*> rendererAnchor; // meshes a renderer makes itself (skinned pose)
    const Mesh* source = nullptr;
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    size_t vertices = 0, indices = 0;
    bool valid = false;
};

GLuint Compile(GLenum kind, const std::string& text, const char* name, std::string* error) {
    GLuint s = glCreateShader(kind);
    const char* p = text.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        *error = std::string("shader \"") + name + "\" (" +
                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") failed: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool Build(const gl::ShaderSource& src, bool es, Program& out, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, gl::WithPrelude(src.vertex, es), src.name, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, gl::WithPrelude(src.fragment, es), src.name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        *error = std::string("shader \"") + src.name + "\" failed to link: " + log;
        glDeleteProgram(prog);
        return false;
    }
    out.id = prog;
    out.src = &src;
    auto loc = [prog](const char* n) { return glGetUniformLocation(prog, n); };
    out.model = loc("u_model");
    out.view = loc("u_view");
    out.proj = loc("u_proj");
    out.normal = loc("u_normalMatrix");
    out.cameraPos = loc("u_cameraPos");
    out.time = loc("u_time");
    out.lightDir = loc("u_lightDir");
    out.lightColor = loc("u_lightColor");
    out.ambient = loc("u_ambient");
    out.blend = loc("u_blend");
    out.vertexColor = loc("u_vertexColor");

    // Material properties: every active uniform not starting with "u_", by its name.
    glUseProgram(prog);
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    std::set<std::string> stNames;
    std::vector<std::pair<std::string, GLenum>> found;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, GLuint(i), sizeof name - 1, nullptr, &size, &type, name);
        std::string n = name;
        if (n.starts_with("u_") || n.starts_with("gl_")) continue;
        found.emplace_back(n, type);
    }
    std::sort(found.begin(), found.end()); // units in a stable order
    int unit = 0;
    for (auto& [n, type] : found) {
        if (type != GL_SAMPLER_2D) continue;
        Program::Sampler s;
        s.name = n;
        s.unit = unit++;
        s.st = loc((n + "_ST").c_str());
        s.clear =
            std::find_if(src.clearTextures.begin(), src.clearTextures.end(),
                         [&n = n](const char* c) { return n == c; }) != src.clearTextures.end();
        glUniform1i(loc(n.c_str()), s.unit);
        if (s.st >= 0) stNames.insert(n + "_ST");
        out.samplers.push_back(s);
    }
    for (auto& [n, type] : found) {
        if (type == GL_SAMPLER_2D || stNames.count(n)) continue;
        if (type != GL_FLOAT && type != GL_FLOAT_VEC4) continue;
        Program::Param p;
        p.name = n;
        p.loc = loc(n.c_str());
        p.type = type;
        for (auto& [dn, dv] : src.floatDefaults)
            if (n == dn) p.def = dv;
        for (auto& [dn, dv] : src.colorDefaults)
            if (n == dn) p.defColor = {dv[0], dv[1], dv[2], dv[3]};
        out.params.push_back(p);
    }
    glUseProgram(0);
    return true;
}

} // namespace

struct GLRenderer::Impl {
    GLInfo info;
    Lighting lighting;
    int width = 1, height = 1;
    int wantSamples = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint fbo = 0, color = 0, depth = 0; // resolved picture (and its depth when not multisampled)
    GLuint emptyVao = 0;
    GLuint white = 0, clear = 0;
    std::map<std::string, Program, std::less<>> programs;
    std::set<std::string, std::less<>> warnedShaders;
    std::set<const Mesh*> warnedMeshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Mesh*, GpuMesh> sharedMeshes;
    std::unordered_map<const Renderer*, GpuMesh> ownMeshes;
    RenderStats* stats = nullptr;

    ~Impl() {
        DestroyTargets();
        for (auto& [_, t] : textures)
            glDeleteTextures(1, &t.id);
        for (auto& [_, m] : sharedMeshes)
            FreeMesh(m);
        for (auto& [_, m] : ownMeshes)
            FreeMesh(m);
        for (auto& [_, p] : programs)
            glDeleteProgram(p.id);
        GLuint tex[] = {white, clear};
        glDeleteTextures(2, tex);
        glDeleteVertexArrays(1, &emptyVao);
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        m.vao = m.vbo = m.ebo = 0;
    }

    void DestroyTargets() {
        glDeleteFramebuffers(1, &msFbo);
        glDeleteRenderbuffers(1, &msColor);
        glDeleteRenderbuffers(1, &msDepth);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        msFbo = msColor = msDepth = fbo = color = depth = 0;
    }

    bool MakeTargets(int samples) {
        DestroyTargets();
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (samples == 0) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth);
        }
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok && samples > 0) {
            glGenFramebuffers(1, &msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glGenRenderbuffers(1, &msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msColor);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                             height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth);
            ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        while (glGetError() != GL_NO_ERROR) {
        }
        info.samples = ok ? samples : 0;
        return ok;
    }

    void Targets() {
        int samples = wantSamples;
        if (samples > 0) {
            GLint maxSamples = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            samples = std::min(samples, int(maxSamples));
        }
        if (MakeTargets(std::max(samples, 0))) return;
        if (samples > 0) {
            Log::Warning("Multisampling is not available here; drawing without it");
            if (MakeTargets(0)) return;
        }
        Log::Error("Could not make the view's framebuffer (" + std::to_string(width) + " x " +
                   std::to_string(height) + ")");
    }

    static GLuint Solid(Color32 c) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return t;
    }

    const Program& ProgramFor(const std::string& name) {
        auto it = programs.find(name);
        if (it != programs.end()) return it->second;
        if (warnedShaders.insert(name).second)
            Log::Warning("Unknown shader \"" + name + "\"; drawing with \"" + gl::kFallbackShader +
                         "\" instead");
        return programs.find(gl::kFallbackShader)->second;
    }

    GLuint TextureFor(const std::shared_ptr<Texture>& tex, bool clearDefault) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return clearDefault ? clear : white;
        GpuTexture& g = textures[tex.get()];
        if (g.owner.lock() != tex) { // new, or a new texture where a freed one was
            g.owner = tex;
            g.version = 0;
        }
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.version != tex->version()) {
            auto px = tex->Pixels();
            if (g.w != tex->width() || g.h != tex->height()) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, px.data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
                g.w = tex->width();
                g.h = tex->height();
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.w, g.h, GL_RGBA, GL_UNSIGNED_BYTE,
                                px.data());
            }
            g.version = tex->version();
            ++stats->textureUploads;
        }
        // The filter may change without a new version.
        const GLint f = tex->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        return g.id;
    }

    void Upload(GpuMesh& g, const Mesh& m) {
        ++stats->meshUploads;
        g.source = &m;
        g.version = m.version();
        const size_t n = m.vertices.size();
        const size_t indexCount = m.triangles.size() / 3 * 3;
        g.vertices = n;
        g.indices = indexCount;
        g.valid = true;
        for (size_t i = 0; i < indexCount; ++i)
            if (m.triangles[i] >= n) {
                g.valid = false;
                if (warnedMeshes.insert(&m).second)
                    Log::Error("Mesh \"" + m.name + "\" has a triangle index past its " +
                               std::to_string(n) + " vertices; not drawn");
                return;
            }
        std::vector<GpuVertex> v(n);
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
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  (void*)offsetof(GpuVertex, c));
        } else {
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(),
                     GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint32_t)),
                     m.triangles.data(), GL_DYNAMIC_DRAW);
    }

    static bool Stale(const GpuMesh& g, const Mesh& m) {
        return g.source != &m || g.version != m.version() || g.vertices != m.vertices.size() ||
               g.indices != m.triangles.size() / 3 * 3;
    }

    GpuMesh* MeshFor(const DrawItem& item) {
        const Mesh* mesh = item.mesh;
        GpuMesh* g = nullptr;
        auto* mr = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (mr && mr->mesh.get() == mesh) {
            g = &sharedMeshes[mesh];
            if (g->owner.lock() != mr->mesh) { // a new mesh where a freed one was
                g->owner = mr->mesh;
                g->source = nullptr;
            }
        } else {
            g = &ownMeshes[item.renderer];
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

    // GPU copies of what nobody holds any more.
    void Sweep() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = sharedMeshes.begin(); it != sharedMeshes.end();) {
            if (it->second.owner.expired()) {
                warnedMeshes.erase(it->first);
                FreeMesh(it->second);
                it = sharedMeshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = ownMeshes.begin(); it != ownMeshes.end();) {
            auto a = it->second.rendererAnchor.lock();
            if (!a || !*a) {
                FreeMesh(it->second);
                it = ownMeshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void SetMaterial(const Program& p, const Material& m) {
        for (const auto& s : p.samplers) {
            glActiveTexture(GLenum(GL_TEXTURE0 + s.unit));
            auto tex = m.GetTexture(s.name);
            glBindTexture(GL_TEXTURE_2D, TextureFor(tex, s.clear));
            if (s.st >= 0) {
                glm::vec2 scale{1, 1}, offset{0, 0};
                if (m.HasTexture(s.name)) {
                    scale = m.GetTextureScale(s.name);
                    offset = m.GetTextureOffset(s.name);
                }
                glUniform4f(s.st, scale.x, scale.y, offset.x, offset.y);
            }
        }
        glActiveTexture(GL_TEXTURE0);
        for (const auto& prm : p.params) {
            if (prm.type == GL_FLOAT) {
                glUniform1f(prm.loc, m.GetFloat(prm.name, prm.def));
                continue;
            }
            glm::vec4 v = prm.defColor;
            if (m.HasColor(prm.name)) {
                Color c = m.GetColor(prm.name);
                v = {c.r, c.g, c.b, c.a};
            } else if (m.vectors().count(prm.name)) {
                v = m.GetVector(prm.name);
            }
            glUniform4fv(prm.loc, 1, glm::value_ptr(v));
        }
    }

    void Draw(const CameraPass& pass, const DrawItem& item, glm::vec3 lightWorld) {
        const Material& mat = *item.material;
        const Program& p = ProgramFor(mat.shader);
        const gl::ShaderSource& src = *p.src;
        const Mesh* mesh = item.mesh;
        GpuMesh* g = nullptr;
        Mesh::SubMesh range{};
        if (!src.background) {
            if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return;
            g = MeshFor(item);
            if (!g) return;
            range = mesh->subMesh(item.subMesh);
            if (size_t(range.first) + range.count > g->indices) {
                range.first = std::min<uint32_t>(range.first, uint32_t(g->indices));
                range.count = uint32_t(g->indices) - range.first;
            }
            range.count -= range.count % 3;
            if (range.count == 0) return;
        }

        const std::string zwrite = mat.GetTag("ZWrite");
        const bool depthWrite = zwrite == "Off" ? false : zwrite == "On" ? true : src.depthWrite;
        const bool blend = src.blend || item.queue >= kTransparentQueue;
        const bool cull = src.cull && mat.GetTag("Cull") != "Off";
        const bool depthTest = !src.background && mat.GetTag("ZTest") != "Always";
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }

        glUseProgram(p.id);
        if (p.model >= 0) glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
        if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(pass.view));
        if (p.proj >= 0) glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(pass.projection));
        if (p.normal >= 0) {
            glm::mat3 m3(item.model);
            glm::mat3 nm = std::abs(glm::determinant(m3)) > 1e-12f ? glm::inverseTranspose(m3) : m3;
            glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(nm));
        }
        if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, glm::value_ptr(pass.position));
        if (p.time >= 0) glUniform1f(p.time, float(Time::time()));
        if (p.lightDir >= 0) glUniform3fv(p.lightDir, 1, glm::value_ptr(lightWorld));
        if (p.lightColor >= 0) glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting.color));
        if (p.ambient >= 0) glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambient));
        if (p.blend >= 0) glUniform1f(p.blend, blend ? 1.f : 0.f);
        if (p.vertexColor >= 0) glUniform1f(p.vertexColor, src.vertexColor ? 1.f : 0.f);
        SetMaterial(p, mat);

        if (src.background) {
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                           (void*)(uintptr_t(range.first) * sizeof(uint32_t)));
            stats->triangles += range.count / 3;
        }
        ++stats->drawCalls;
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::Create(int viewW, int viewH, int samples,
                                               std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    // Desktop OpenGL 3.3 core, or OpenGL ES 3.0 (the phone and browser kind).
    const bool es = !epoxy_is_desktop_gl();
    if (epoxy_gl_version() < (es ? 30 : 33)) {
        *error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                 " is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) +
                 "." + std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    Impl& d = *r->impl_;
    d.stats = &r->stats_;
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    d.info.version = str(GL_VERSION);
    d.info.renderer = str(GL_RENDERER);
    d.info.glsl = str(GL_SHADING_LANGUAGE_VERSION);
    for (const auto& src : gl::BuiltinShaders()) {
        Program p;
        if (!Build(src, es, p, error)) return nullptr;
        d.programs.emplace(src.name, p);
    }
    glGenVertexArrays(1, &d.emptyVao);
    d.white = Impl::Solid({255, 255, 255, 255});
    d.clear = Impl::Solid({0, 0, 0, 0});
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    d.wantSamples = std::max(0, samples);
    d.width = std::max(1, viewW);
    d.height = std::max(1, viewH);
    d.Targets();
    if (!d.fbo) {
        *error = "could not make a framebuffer for the view";
        return nullptr;
    }
    return r;
}

void GLRenderer::SetViewSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == impl_->width && height == impl_->height) return;
    impl_->width = width;
    impl_->height = height;
    impl_->Targets();
}
int GLRenderer::viewWidth() const {
    return impl_->width;
}
int GLRenderer::viewHeight() const {
    return impl_->height;
}
void GLRenderer::SetLighting(const Lighting& l) {
    impl_->lighting = l;
}
const GLInfo& GLRenderer::info() const {
    return impl_->info;
}

void GLRenderer::Render(const Scene& scene) {
    Impl& d = *impl_;
    stats_ = {};
    const GLuint target = d.msFbo ? d.msFbo : d.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, d.width, d.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto passes = CollectPasses(scene, d.width, d.height);
    for (const auto& pass : passes) {
        const Viewport& vp = pass.viewport;
        glViewport(vp.x, vp.y, vp.w, vp.h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.w, vp.h);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Camera& cam = *pass.camera;
        if (cam.clearFlags == CameraClear::SolidColor || cam.clearFlags == CameraClear::Skybox) {
            const Color c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.f); // the screen is opaque whatever the colour's alpha
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // The screen stays opaque: draws blend colour only, alpha keeps the clear's 1.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // The light rides with the camera: camera space to world.
        const glm::vec3 light =
            glm::normalize(glm::mat3(glm::inverse(pass.view)) * d.lighting.direction);
        for (const auto& item : pass.items)
            d.Draw(pass, item, light);
        ++stats_.passes;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);

    if (d.msFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.fbo);
        glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.Sweep();
    for (GLenum e; (e = glGetError()) != GL_NO_ERROR;) {
        static int reported = 0;
        if (reported++ < 5) Log::Error("OpenGL error " + std::to_string(e) + " while drawing");
    }
}

std::shared_ptr<Texture> GLRenderer::ReadPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || w > Texture::kMaxSize || h > Texture::kMaxSize) return nullptr;
    Impl& d = *impl_;
    auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, d.width), y1 = std::min(y + h, d.height);
    if (x1 <= x0 || y1 <= y0) return tex;
    auto px = tex->Pixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ROW_LENGTH, w);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data() + size_t(y0 - y) * size_t(w) + size_t(x0 - x));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    tex->Apply();
    return tex;
}

void GLRenderer::Present(int drawableW, int drawableH, ViewRect view) {
    Impl& d = *impl_;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableW, drawableH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    const bool same = view.w == d.width && view.h == d.height;
    glBlitFramebuffer(0, 0, d.width, d.height, view.x, view.y, view.x + view.w, view.y + view.h,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace eng
