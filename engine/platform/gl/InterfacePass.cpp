/*
 * Draws the interface's triangle list with one small program and one set of buffers that are
 * refilled on each draw. Init has to succeed before Draw, since it makes the program and records
 * the vertex layout in the VAO. Draw checks the indices, merges commands, uploads the whole list,
 * then issues each command under its scissor, with textures bound through the shared Resources.
 */
#include "engine/platform/gl/InterfacePass.h"

#include "engine/core/Log.h"
#include "engine/platform/gl/Programs.h"

#include <algorithm>

namespace eng::gl {
namespace {

// Positions are pixels with the origin at the bottom left: in a view 540 wide, x = 270 gives 270 /
// 540 * 2 - 1 = 0, the centre.
const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_viewSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_viewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

} // namespace

// GL ignores the name 0, so this also works after a failed Init. The context must still be
// current.
InterfacePass::~InterfacePass() {
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

bool InterfacePass::Init(bool es, std::string* error) {
    program_ = LinkProgram("interface", kVertex, kFragment, es, error);
    if (!program_) return false;
    viewSize_ = glGetUniformLocation(program_, "u_viewSize");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The VAO remembers the element buffer, so it must be bound by now. It does not remember the
    // array buffer binding, which is why Draw binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

void InterfacePass::Draw(const UiDrawList& ui, int viewW, int viewH, RenderStats& stats) {
    // Two floats of position, two of uv and four colour bytes make 20, with no padding for the
    // attribute offsets to miss.
    static_assert(sizeof(Color32) == 4 && sizeof(UiVertex) == 20, "UiVertex is uploaded as is");
    if (ui.commands.empty() || ui.indices.empty()) return;
    // An index past the vertices would read outside the buffer: the frame's interface is
    // refused whole rather than drawn in part.
    const auto n = uint32_t(ui.vertices.size());
    // The flag is not cleared again, so a list that stays broken logs one error rather than one
    // per frame.
    if (std::any_of(ui.indices.begin(), ui.indices.end(), [n](uint32_t i) { return i >= n; })) {
        if (!reportedBadIndex_)
            Log::Error("Interface draw list has an index past its " + std::to_string(n) +
                       " vertices; not drawn");
        reportedBadIndex_ = true;
        return;
    }
    const auto draws = MergedCommands(ui);
    if (draws.empty()) return;

    glViewport(0, 0, viewW, viewH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Alpha is masked off because this blend would change it: a source of 0.5 over 1 would leave
    // 0.5 * 0.5 + 1 * 0.5 = 0.75.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform2f(viewSize_, float(viewW), float(viewH));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    // Goes to ebo_ through the bound VAO, so the VAO has to be bound first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ui.indices.size() * sizeof(uint32_t)),
                 ui.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCmd& c : draws) {
        // The clip is cut to the view: x = -10 with w = 50 becomes x0 = 0, x1 = 40. The sum is
        // done in 64 bits so a huge clip cannot overflow.
        const int x0 = std::max(c.clip.x, 0), y0 = std::max(c.clip.y, 0);
        const int x1 = int(std::min<int64_t>(int64_t(c.clip.x) + c.clip.w, viewW));
        const int y1 = int(std::min<int64_t>(int64_t(c.clip.y) + c.clip.h, viewH));
        // Nothing is left to draw, and glScissor rejects a negative size.
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // A command without a texture gets the white one, so its vertex colours show unchanged.
        resources_.Texture(c.texture, false);
        // The offset is in bytes: indexOffset 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(c.elementCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(c.indexOffset) * sizeof(uint32_t)));
        ++stats.uiDrawCalls;
    }
    // Blending stays on, and depth test and culling stay off; a later pass has to set those
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace eng::gl
