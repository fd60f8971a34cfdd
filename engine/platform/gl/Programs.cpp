/*
 * Turns shader sources into linked GL programs and keeps them by name. Add compiles and links
 * through LinkProgram, then Reflect asks the driver which uniforms survived and stores their
 * locations, texture units and defaults in the Program. Find hands that record to the drawing
 * code. Calls need a current GL context, the destructor included.
 */
#include "engine/platform/gl/Programs.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/platform/gl/BuiltinShaders.h"

#include <algorithm>

namespace eng::gl {
namespace {

// Returns 0 and fills *error on failure, with the shader object already deleted. The driver's log
// is cut to what fits the buffer.
GLuint Compile(GLenum kind, const std::string& text, const std::string& name, std::string* error) {
    GLuint s = glCreateShader(kind);
    const char* p = text.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        *error = "shader \"" + Escaped(name) + "\" (" +
                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") failed: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Needs out.id and out.source set. A uniform that the program lacks or the linker dropped gets
// location -1, which glUniform calls ignore, so callers need not test for it.
void Reflect(Program& out) {
    const GLuint prog = out.id;
    const ShaderSource& src = out.source;
    auto loc = [prog](const std::string& n) { return glGetUniformLocation(prog, n.c_str()); };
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
    // Drivers may list uniforms in any order; sorting by name makes the units repeatable.
    std::sort(found.begin(), found.end()); // units in a stable order
    int unit = 0;
    // Samplers go first, so that the second loop knows which _ST vectors are already taken. For
    // the built-in Unlit shader, _MainTex gets unit 0, _MainTex_ST becomes its st, and _Color is
    // left as a parameter.
    for (auto& [n, type] : found) {
        if (type != GL_SAMPLER_2D) continue;
        Program::Sampler s;
        s.name = n;
        s.unit = unit++;
        s.st = loc(n + "_ST");
        s.clear = std::find(src.clearTextures.begin(), src.clearTextures.end(), n) !=
                  src.clearTextures.end();
        // Sets the unit once for the program's life; glUniform writes to the program in use, hence
        // the glUseProgram above.
        glUniform1i(loc(n), s.unit);
        if (s.st >= 0) stNames.insert(n + "_ST");
        out.samplers.push_back(s);
    }
    for (auto& [n, type] : found) {
        if (type == GL_SAMPLER_2D || stNames.count(n)) continue;
        // Other types, such as vec2 or int, get no entry and so cannot be set as material
        // properties.
        if (type != GL_FLOAT && type != GL_FLOAT_VEC4) continue;
        Program::Param p;
        p.name = n;
        p.loc = loc(n);
        p.type = type;
        // Defaults match by name. One for a uniform that is not active has no effect.
        for (auto& [dn, dv] : src.floatDefaults)
            if (n == dn) p.def = dv;
        for (auto& [dn, dv] : src.colorDefaults)
            if (n == dn) p.defColor = {dv[0], dv[1], dv[2], dv[3]};
        out.params.push_back(p);
    }
    glUseProgram(0);
}

} // namespace

// The caller owns the returned program and must delete it.
GLuint LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                   bool es, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, WithPrelude(vertex, es), name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithPrelude(fragment, es), name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        *error = "shader \"" + Escaped(name) + "\" failed to link: " + log;
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

Programs::~Programs() {
    for (auto& [_, p] : programs_)
        glDeleteProgram(p->id);
}

bool Programs::Add(const std::string& name, const ShaderSource& source, std::string* error) {
    if (source.fragment.empty()) {
        *error = "shader \"" + Escaped(name) + "\" has no fragment stage";
        return false;
    }
    const std::string& vertex = source.vertex.empty() ? kMeshVertexStage : source.vertex;
    const GLuint id = LinkProgram(name, vertex, source.fragment, es_, error);
    // The map is still untouched, so a replacement that fails to build leaves the earlier shader
    // working.
    if (!id) return false;
    auto p = std::make_unique<Program>();
    p->id = id;
    p->name = name;
    p->source = source;
    Reflect(*p);
    auto& slot = programs_[name];
    // Replacing frees the old GL program and its Program record, so pointers that Find gave out
    // earlier for this name end here.
    if (slot) glDeleteProgram(slot->id);
    slot = std::move(p);
    return true;
}

// The record sits behind a unique_ptr, so adding other shaders does not move it and the pointer
// stays good.
const Program* Programs::Find(const std::string& name) {
    auto it = programs_.find(name);
    if (it != programs_.end()) return it->second.get();
    // insert reports true just the first time, which keeps a missing shader from logging on each
    // lookup.
    if (reported_.insert(name).second)
        Log::Error("Shader \"" + Escaped(name) +
                   "\" is not registered; its materials draw nothing");
    return nullptr;
}

} // namespace eng::gl
