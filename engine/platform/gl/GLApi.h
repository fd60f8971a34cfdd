// The GL entry points and constants every file under gl/ uses, from one header: today
// libepoxy's loader over desktop OpenGL 3.3 core or OpenGL ES 3.0. A GLES 3 / WebGL 2
// build swaps this header for its system one (<GLES3/gl3.h>) and the two queries below;
// the rest only calls what GLES 3.0 also has.
#pragma once
#include <epoxy/gl.h>

namespace eng::gl {

inline bool IsES() {
    return !epoxy_is_desktop_gl();
}
inline int ContextVersion() { // major * 10 + minor
    return epoxy_gl_version();
}

} // namespace eng::gl
