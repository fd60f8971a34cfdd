# The browser build's own settings (the web preset, Emscripten): compile flags, the
# header-only libraries Debian installs, and glam_web_package(), which links the game as
# glamface.js + glamface.wasm + glamface.data beside our own page in the build folder.
# The libraries themselves come from cmake/WebDeps.cmake (scripts/web_deps).

# WebAssembly SIMD (Highway's WASM target in the painting kernel), C++ exceptions caught as
# on the desktop (the readers of outside files throw and catch) with WebAssembly's own
# exception handling (JavaScript's round trips on every call that may throw cost more and
# made the module 0.4 MB larger), saturating float-to-int conversions and bulk memory
# copies: all in every browser with WebGL 2 of the last years. No tail calls: clang 14 then
# breaks calls passing structures by value (engine/core/Routine.h does without).
add_compile_options(-msimd128 -mnontrapping-fptoint -mbulk-memory -fwasm-exceptions)
add_link_options(-fwasm-exceptions -mnontrapping-fptoint -mbulk-memory)
# clang 14's straight-line vectoriser, with WebAssembly SIMD at -O3, mixes up neighbouring
# stores (the glyph atlas handed out the next glyph's place); the loops' vectoriser and
# Highway's explicit SIMD are kept.
add_compile_options(-fno-slp-vectorize)
# clang 14 only has the experimental coroutine library (engine/core/Routine.h bridges it).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# tinygltf, nlohmann-json and stb are headers only: Debian's copies, through a folder of
# links so that nothing else of /usr/include is seen by the WebAssembly compiler.
set(_web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(h tiny_gltf.h nlohmann stb)
  if(EXISTS /usr/include/${h} AND NOT EXISTS ${_web_headers}/${h})
    file(CREATE_LINK /usr/include/${h} ${_web_headers}/${h} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${_web_headers})
# The libraries' own include folder (GLM, zlib, spng, pugixml sit right in it): the
# imported targets name only their subfolders. As system headers: GLM warns otherwise.
include_directories(SYSTEM ${GLAM_WEB_PREFIX}/include)

# Where the assets come from: the content generator is a host program, so a desktop
# build's assets folder (scripts/web builds it first).
set(GLAM_WEB_ASSETS ${PROJECT_SOURCE_DIR}/build/release/assets CACHE PATH
  "The assets folder of a desktop build, packaged into the page")
# Multisampling of the page's 3D view (see README, "The browser build").
set(GLAM_WEB_SAMPLES 2 CACHE STRING "Samples per pixel of the page's scene framebuffer")

function(glam_web_package)
  set(out ${PROJECT_BINARY_DIR})
  # The CJK faces are cut to these texts' characters.
  file(GLOB glam_web_cjk_texts CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/assets/XML/Language/*_zh.xml
    ${PROJECT_SOURCE_DIR}/assets/XML/Language/*_jp.xml
    ${PROJECT_SOURCE_DIR}/assets/XML/Language/*_ko.xml
    ${PROJECT_SOURCE_DIR}/assets/privacy_policy_*.xml)
  set(fonts ${out}/web-fonts)
  # The page's fonts: the desktop's default chain, cut to the characters the game can
  # show, made from the system's font packages at build time.
  add_custom_command(OUTPUT ${fonts}/.stamp
    COMMAND ${PROJECT_SOURCE_DIR}/web/make_fonts ${fonts} ${PROJECT_SOURCE_DIR}/assets
    COMMAND ${CMAKE_COMMAND} -E touch ${fonts}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/web/make_fonts ${glam_web_cjk_texts}
    COMMENT "Cutting the page's fonts")
  add_custom_target(web_fonts DEPENDS ${fonts}/.stamp)
  add_dependencies(glamface web_fonts)

  # The assets as packaged: the desktop build's, their PNGs recompressed.
  set(assets ${out}/web-assets)
  add_custom_command(OUTPUT ${assets}/.packed
    COMMAND ${PROJECT_SOURCE_DIR}/web/pack_assets ${GLAM_WEB_ASSETS} ${assets}
    COMMAND ${CMAKE_COMMAND} -E touch ${assets}/.packed
    DEPENDS ${PROJECT_SOURCE_DIR}/web/pack_assets ${GLAM_WEB_ASSETS}/.assetgen-stamp
      ${GLAM_WEB_ASSETS}/.hand-written-stamp
    COMMENT "Packing the page's assets")
  add_custom_target(web_assets DEPENDS ${assets}/.packed)
  add_dependencies(glamface web_assets)

  target_link_options(glamface PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','UTF8ToString']"
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${assets}@/assets"
    "SHELL:--preload-file ${fonts}@/assets/Fonts"
    "SHELL:--exclude-file *.stamp" "SHELL:--exclude-file *.packed")
  target_compile_definitions(glam_app PRIVATE GLAM_WEB_SAMPLES=${GLAM_WEB_SAMPLES})
  set_target_properties(glamface PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${out}
    LINK_DEPENDS "${fonts}/.stamp;${assets}/.packed")
  # The page itself and the replays a test may ask for (?replay=NAME).
  file(GLOB _replays CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.replay
    ${PROJECT_SOURCE_DIR}/docs/sheet/*.replay ${PROJECT_SOURCE_DIR}/tests/web/*.replay)
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
      ${PROJECT_SOURCE_DIR}/web/shell.js ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/replays
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_replays} ${out}/replays
    VERBATIM)
endfunction()
