/*
 * Turns camera passes into GL calls. Draw prepares the viewport, scissor, write masks and clear of
 * a pass, then hands its items one by one to DrawItem. That method takes the program and fixed
 * state from StateOf and the buffers from Resources, sets the uniforms, lets SetMaterial fill in
 * textures and parameters, and issues the draw. Two members carry state between items: states_,
 * whose keys are bare material addresses and so hold for one Draw call, and frontSwapped_, which
 * must match the real glFrontFace setting.
 */
#include "engine/platform/gl/ScenePass.h"

#include "engine/core/Time.h"
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng::gl {

// The first call for a material inserts the entry and later calls return it as it is. A shader
// that was not found therefore keeps its null program and is not looked up again until states_ is
// cleared. The reference survives later insertions, because unordered_map does not move its
// elements.
const ScenePass::MaterialState& ScenePass::StateOf(const Material& m) {
    auto [it, fresh] = states_.try_emplace(&m);
    MaterialState& s = it->second;
    if (!fresh) return s;
    s.program = programs_.Find(m.shader);
    if (!s.program) return s;
    const ShaderSource& src = s.program->source;
    const std::string zwrite = m.GetTag("ZWrite");
    // Exactly "Off" or "On" overrides the shader's own setting; an absent tag or other text falls
    // back to it.
    s.depthWrite = zwrite == "Off" ? false : zwrite == "On" ? true : src.depthWrite;
    // The tag can switch culling off but cannot switch it on for a shader that does without.
    s.cull = src.cull && m.GetTag("Cull") != "Off";
    s.depthTest = !src.background && m.GetTag("ZTest") != "Always";
    return s;
}

void ScenePass::SetMaterial(const Program& p, const Material& m) {
    for (const auto& s : p.samplers) {
        // The unit must be active before Resources::Texture, which binds to whichever unit is
        // active.
        glActiveTexture(GLenum(GL_TEXTURE0 + s.unit));
        auto slot = m.textures().find(s.name);
        const bool has = slot != m.textures().end() && slot->second.texture;
        resources_.Texture(has ? slot->second.texture : nullptr, s.clear);
        // A negative location means the program has no such uniform. Scale goes in xy and offset
        // in zw, so a missing texture gets (1, 1, 0, 0), the identity.
        if (s.st >= 0) {
            glm::vec2 scale{1, 1}, offset{0, 0};
            if (has) {
                scale = slot->second.scale;
                offset = slot->second.offset;
            }
            glUniform4f(s.st, scale.x, scale.y, offset.x, offset.y);
        }
    }
    // Back to unit 0, or later texture binds would land on the last sampler's unit.
    glActiveTexture(GL_TEXTURE0);
    for (const auto& prm : p.params) {
        if (prm.type == GL_FLOAT) {
            glUniform1f(prm.loc, m.GetFloat(prm.name, prm.def));
            continue;
        }
        glm::vec4 v = prm.defColor;
        // A colour wins over a vector of the same name; with neither, the shader's default stays.
        if (auto c = m.colors().find(prm.name); c != m.colors().end()) {
            v = {c->second.r, c->second.g, c->second.b, c->second.a};
        } else if (auto vec = m.vectors().find(prm.name); vec != m.vectors().end()) {
            v = vec->second;
        }
        glUniform4fv(prm.loc, 1, glm::value_ptr(v));
    }
}

// The checks that can reject an item come before the first GL state change, so a skipped item
// leaves no state behind and is not counted.
void ScenePass::DrawItem(const CameraPass& pass, const eng::DrawItem& item, glm::vec3 lightWorld,
                         const Lighting& lighting, RenderStats& stats) {
    const Material& mat = *item.material;
    const MaterialState& state = StateOf(mat);
    if (!state.program) return;
    const Program& p = *state.program;
    const ShaderSource& src = p.source;
    const Mesh* mesh = item.mesh;
    GpuMesh* g = nullptr;
    Mesh::SubMesh range{};
    if (!src.background) {
        if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return;
        g = resources_.Mesh(item);
        if (!g) return;
        range = mesh->subMesh(item.subMesh);
        // Keeps the draw inside the uploaded indices. With 300 indices, first 290 and count 30,
        // the count becomes 10 and then 9 after the cut to whole triangles. A first of 400 becomes
        // 300 with count 0, and the item is skipped.
        if (size_t(range.first) + range.count > g->indices) {
            range.first = std::min<uint32_t>(range.first, uint32_t(g->indices));
            range.count = uint32_t(g->indices) - range.first;
        }
        range.count -= range.count % 3;
        if (range.count == 0) return;
    }

    const bool blend = src.blend || item.queue >= kTransparentQueue;
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    if (state.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (state.cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    // A mirroring model matrix reverses the winding on screen: without the swap a
    // mirrored object would show its inside.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.f;
    // The front face is switched just when the mirroring differs from the previous item's.
    if (mirrored != frontSwapped_) {
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        frontSwapped_ = mirrored;
    }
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
        // The inverse transpose keeps normals perpendicular under uneven scale. A matrix flattened
        // to zero on an axis has no inverse, so the plain matrix is used there.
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

    // The background draws three vertices with no mesh, so its vertex shader has to make the
    // positions itself. It counts as a draw call but adds no triangles.
    if (src.background) {
        glBindVertexArray(resources_.emptyVao());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glBindVertexArray(g->vao);
        // The last argument is a byte offset into the vertex array's index buffer: first 6 gives
        // byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(range.first) * sizeof(uint32_t)));
        stats.triangles += range.count / 3;
    }
    ++stats.drawCalls;
}

void ScenePass::Draw(const std::vector<CameraPass>& passes, const Lighting& lighting,
                     RenderStats& stats) {
    states_.clear();
    frontSwapped_ = false; // the renderer sets clockwise fronts
    glFrontFace(GL_CW);
    for (const auto& pass : passes) {
        const Viewport& vp = pass.viewport;
        glViewport(vp.x, vp.y, vp.w, vp.h);
        // glClear ignores the viewport but obeys the scissor; without it one camera's clear would
        // wipe the whole target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.w, vp.h);
        // glClear obeys the write masks too, and the previous pass may have left depth writes off
        // and leaves alpha writes off.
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
            glm::normalize(glm::mat3(glm::inverse(pass.view)) * lighting.direction);
        for (const auto& item : pass.items)
            DrawItem(pass, item, light, lighting, stats);
        ++stats.passes;
    }
    states_.clear(); // materials may be gone by the next frame
    // Puts back the clockwise front that other drawing expects, if the last item was mirrored.
    if (frontSwapped_) glFrontFace(GL_CW);
    frontSwapped_ = false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace eng::gl
