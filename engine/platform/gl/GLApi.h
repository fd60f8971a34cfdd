// The GL entry points and constants every file under gl/ uses, from one header: libepoxy's
// loader over desktop OpenGL 3.3 core or OpenGL ES 3.0 on the desktop, the browser's
// WebGL 2 (OpenGL ES 3.0's entry points, <GLES3/gl3.h>) in the web build. The rest only
// calls what GLES 3.0 also has.
#pragma once
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>

namespace eng::gl {

inline bool IsES() {
    return true;
}
inline int ContextVersion() { // major * 10 + minor; WebGL 2 is OpenGL ES 3.0
    return 30;
}

} // namespace eng::gl
#else
#include <epoxy/gl.h>

namespace eng::gl {

inline bool IsES() {
    return !epoxy_is_desktop_gl();
}
inline int ContextVersion() { // major * 10 + minor
    return epoxy_gl_version();
}

} // namespace eng::gl
#endif
