// Programs: shaders by name, compiled and linked once, with their uniforms looked up
// once: the engine's u_ uniforms by name, every other active float / vec4 / sampler2D as
// a material property (samplers on units in name order).
#pragma once
#include "engine/gfx/ShaderSource.h"
#include "engine/platform/gl/GLApi.h"

#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::gl {

struct Program {
    GLuint id = 0;
    std::string name;
    ShaderSource source;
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

// Compiles vertex and fragment text (with the dialect's first line) into a linked program;
// 0 and *error (naming the shader) on failure.
GLuint LinkProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                   bool es, std::string* error);

class Programs {
  public:
    explicit Programs(bool es) : es_(es) {}
    ~Programs();
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    // Builds and adds (or replaces) a shader; false and *error when it does not build.
    bool Add(const std::string& name, const ShaderSource& source, std::string* error);
    // nullptr for a name never added, with one error per name.
    const Program* Find(const std::string& name);

  private:
    bool es_;
    std::unordered_map<std::string, std::unique_ptr<Program>> programs_;
    std::set<std::string> reported_;
};

} // namespace eng::gl
