# The web build's libraries: WebAssembly builds that scripts/web_deps makes from Debian's
# source packages. Gives them the target names the desktop build takes from pkg-config
# (PkgConfig::SPNG, ...) and from Highway's own package (hwy::hwy), so the rest of the
# build links the same names on both.
#
# GLAM_WEB_PREFIX: the libraries' prefix; by default the environment's GLAM_WEB_PREFIX,
# else ${GLAM_WEB_CACHE}/prefix, else ~/.cache/glamface-web/prefix (scripts/web_deps's).
include_guard(GLOBAL)

if(DEFINED ENV{GLAM_WEB_PREFIX})
  set(_glam_web_default "$ENV{GLAM_WEB_PREFIX}")
elseif(DEFINED ENV{GLAM_WEB_CACHE})
  set(_glam_web_default "$ENV{GLAM_WEB_CACHE}/prefix")
else()
  set(_glam_web_default "$ENV{HOME}/.cache/glamface-web/prefix")
endif()
set(GLAM_WEB_PREFIX "${_glam_web_default}" CACHE PATH "Prefix of the web build's libraries (scripts/web_deps)")

# name, library file (or INTERFACE), include folders below include/, then DEPS..., DEFS...
function(_glam_web_library name file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "INCLUDES;DEPS;DEFS")
  set(_inc "")
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND _inc "${GLAM_WEB_PREFIX}/include${dir}")
  endforeach()
  if(file STREQUAL "INTERFACE")
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  else()
    set(_lib "${GLAM_WEB_PREFIX}/lib/${file}")
    if(NOT EXISTS "${_lib}")
      message(FATAL_ERROR "web build: ${_lib} is missing; run scripts/web_deps")
    endif()
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${_lib}")
  endif()
  # System folders, as pkg-config's targets give on the desktop: the game's warnings stay
  # its own. (They come before emcc's own include path, whose old SDL.h would not do.)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_inc}"
    INTERFACE_LINK_LIBRARIES "${arg_DEPS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFS}")
endfunction()

if(NOT EXISTS "${GLAM_WEB_PREFIX}/include")
  message(FATAL_ERROR "web build: no libraries at ${GLAM_WEB_PREFIX}; run scripts/web_deps")
endif()

_glam_web_library(ZLIB::ZLIB libz.a INCLUDES "")
_glam_web_library(PkgConfig::SPNG libspng.a INCLUDES "" DEPS ZLIB::ZLIB DEFS SPNG_STATIC)
_glam_web_library(PkgConfig::PUGIXML libpugixml.a INCLUDES "")
_glam_web_library(PkgConfig::FREETYPE libfreetype.a INCLUDES /freetype2 DEPS ZLIB::ZLIB)
_glam_web_library(PkgConfig::HARFBUZZ libharfbuzz.a INCLUDES /harfbuzz DEPS PkgConfig::FREETYPE)
_glam_web_library(PkgConfig::FRIBIDI libfribidi.a INCLUDES /fribidi)
_glam_web_library(PkgConfig::GLM INTERFACE INCLUDES "")
_glam_web_library(PkgConfig::SDL2 libSDL2.a INCLUDES "" /SDL2)
if(EXISTS "${GLAM_WEB_PREFIX}/lib/libfontconfig.a")
  _glam_web_library(PkgConfig::EXPAT libexpat.a INCLUDES "")
  _glam_web_library(PkgConfig::FONTCONFIG libfontconfig.a INCLUDES ""
                    DEPS PkgConfig::FREETYPE PkgConfig::EXPAT)
endif()

# Emscripten's toolchain searches only below its roots: make the prefix one, for any
# find_package or find_library of the game. Highway's own package file; find_package(hwy)
# elsewhere finds the same one again.
list(APPEND CMAKE_FIND_ROOT_PATH "${GLAM_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${GLAM_WEB_PREFIX}")
set(hwy_DIR "${GLAM_WEB_PREFIX}/lib/cmake/hwy" CACHE PATH "Highway's package (web build)" FORCE)
find_package(hwy CONFIG REQUIRED)
