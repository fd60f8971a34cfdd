# Small helpers shared by every CMakeLists.txt of the tree.

# glam_library(NAME [DIR folder] SOURCES ... DEPS ... PRIVATE_DEPS ...): a static library
# (an INTERFACE one when it has no sources) for one folder of the tree, DIR relative to
# the repository root (default: the calling CMakeLists.txt's folder).
#
# Includes are written from the repository root ("engine/core/Scene.h"), but no library
# gets the root itself as an include path: each one gets an include root of its own in
# the build tree that holds only its folder (a link to the source folder), and passes it
# on to what links it. A header is therefore found only through a library that is linked,
# so DEPS has to name what the folder includes. DEPS are public (the folder's headers
# include them); PRIVATE_DEPS are used by its .cpp files only.
function(glam_library name)
  cmake_parse_arguments(A "" "DIR" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_DIR)
    set(_rel ${A_DIR})
  else()
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(_root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(_parent ${_root}/${_rel} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_rel} ${_root}/${_rel} SYMBOLIC)

  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${_root})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else() # headers only
    if(A_PRIVATE_DEPS)
      message(FATAL_ERROR "glam_library(${name}): a header-only library has no PRIVATE_DEPS")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${_root})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# glam_test(NAME SOURCES ... DEPS ... [LABELS ...] [SLOW regex ...]): one GoogleTest
# executable, its cases registered with ctest one by one. Tests may include anything of the
# game (and their own helpers as "tests/..."), so they keep the repository root as include
# path. Cases whose ctest name matches a SLOW regex are started first by a parallel ctest
# that has no timings of its own yet (a fresh clone), so that no long case starts last.
function(glam_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS;SLOW" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    GLAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GLAM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  # The leak checker stops every thread at exit to scan it; with the software GL driver's
  # threads going down at that moment its tracer crashes now and then on a loaded machine
  # (the test itself has passed). Memory errors stay fatal; leaks are checked by the tests
  # without a GL context.
  if(GLAM_SANITIZE AND "gl" IN_LIST A_LABELS)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  # gtest_discover_tests flattens list values in PROPERTIES (only the first variable of an
  # ENVIRONMENT list would arrive, the rest read as property names), so the labels and the
  # environment are set by a ctest include of our own, run after the one that lists the
  # cases, with each list quoted whole.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    TEST_LIST ${name}_TESTS)
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    LABELS [==[${A_LABELS}]==] ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  foreach(slow IN LISTS A_SLOW)
    file(APPEND ${props}
      "foreach(t IN LISTS ${name}_TESTS)\n"
      "  if(t MATCHES [==[${slow}]==])\n"
      "    set_tests_properties(\"\${t}\" PROPERTIES COST 1000)\n"
      "  endif()\n"
      "endforeach()\n")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()
