#!/usr/bin/env bash
# scripts/check_layers on small trees: a tree that keeps the rules passes; each case adds
# one file to it and must fail, naming the file, the line and the include.
set -uo pipefail
check="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/check_layers_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0

put() { mkdir -p "$(dirname "$1")" && printf '%b' "$2" >"$1"; }

good_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree" && cd "$work/tree" || exit 1
  put engine/core/Object.h '#pragma once\n#include <memory>\n'
  put engine/gfx/Texture.h '#include "engine/core/Object.h"\n'
  put engine/platform/Window.cpp '#include <SDL.h>\n#include <epoxy/gl.h>\n#include "engine/gfx/Texture.h"\n'
  put src/core/Globals.h '#include "engine/core/Object.h"\n'
  put src/catalogue/Records.h '#include "src/core/Globals.h"\n'
  put src/paint/Paint.h '#include "src/catalogue/Records.h"\n#include "src/core/Globals.h"\n'
  put src/paint/Paint.cpp '#include "src/paint/Paint.h"\n#include "content/Names.h"\n'
  put src/ui/Menu.h '#include "engine/core/Object.h"\n'
  put scene/Game.h '#include "src/paint/Paint.h"\n'
  put scene/Game.cpp '#include "scene/Game.h"\n#include "content/Names.h"\n'
  put app/Main.cpp '#include "scene/Game.h"\n#include "app/Main.h"\n'
  put app/Main.h '#pragma once\n'
  put content/Names.h '#pragma once\n'
  put tools/assetgen/Gen.h '#pragma once\n'
  put tools/assetgen/Gen.cpp '#include "Gen.h"\n#include "content/Names.h"\n'
  put tests/game/GameTest.cpp '#include "app/Main.h"\n#include "scene/Game.h"\n#include "content/Names.h"\n'
  put tests/platform/GLTest.cpp '#include <epoxy/gl.h>\n#include <GL/gl.h>\n'
  put bench/paint_bench.cpp '#include "src/paint/Paint.h"\n'
}

expect_pass() {
  local out rc
  out="$(bash "$check" "$work/tree" 2>&1)"; rc=$?
  if ((rc != 0)) || [[ -n "$out" ]]; then
    echo "FAIL good tree: exit $rc, output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   good tree passes"
  fi
}

# expect_fail NAME BREAKS EXPECTED... : the check on the tree as it stands must fail with
# BREAKS breaks, and the output must hold every EXPECTED text.
expect_fail() {
  local name="$1" breaks="$2"; shift 2
  local out rc missing=""
  out="$(bash "$check" "$work/tree" 2>&1)"; rc=$?
  for want in "$@" "check_layers: $breaks break(s)"; do
    [[ "$out" == *"$want"* ]] || missing+=" [$want]"
  done
  if ((rc == 0)) || [[ -n "$missing" ]]; then
    echo "FAIL $name: exit $rc, missing$missing; output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# case_bad NAME FILE TEXT EXPECTED... : the tree plus FILE must fail with one break.
case_bad() {
  local name="$1" file="$2" text="$3"; shift 3
  good_tree
  put "$file" "$text"
  expect_fail "$name" 1 "$@"
}

good_tree
expect_pass

case_bad "engine includes src" engine/gfx/Bad.cpp '// a comment\n\n#include "src/core/Globals.h"\n' \
  'engine/gfx/Bad.cpp:3: #include "src/core/Globals.h": engine/ must not include src/'
case_bad "engine includes scene" engine/core/Bad.h '#include "scene/Game.h"\n' \
  'engine/core/Bad.h:1: #include "scene/Game.h"'
case_bad "the platform includes the game" engine/platform/Bad.cpp '#include "src/ui/Menu.h"\n' \
  'engine/platform/Bad.cpp:1: #include "src/ui/Menu.h"'
case_bad "src includes scene" src/core/Bad.cpp '#include <vector>\n#include "scene/Game.h"\n' \
  'src/core/Bad.cpp:2: #include "scene/Game.h": src/ must not include scene/'
case_bad "src includes app" src/paint/Bad.cpp '#include "app/Main.h"\n' \
  'src/paint/Bad.cpp:1: #include "app/Main.h": src/ must not include app/'
case_bad "scene includes app" scene/Bad.cpp '  #  include "app/Main.h"\n' \
  'scene/Bad.cpp:1: #include "app/Main.h": scene/ must not include app/'
case_bad "upward through a relative path" src/core/Bad.cpp '#include "../../scene/Game.h"\n' \
  'src/core/Bad.cpp:1: #include "../../scene/Game.h": src/ must not include scene/'
case_bad "scene includes the generator" scene/Bad.cpp '#include "tools/assetgen/Gen.h"\n' \
  'scene/Bad.cpp:1: #include "tools/assetgen/Gen.h": nothing outside tools/ includes tools/'
case_bad "a test includes the generator" tests/game/Bad.cpp '#include "tools/assetgen/Gen.h"\n' \
  'tests/game/Bad.cpp:1: #include "tools/assetgen/Gen.h"'
case_bad "content includes the engine" content/Bad.h '#include "engine/core/Object.h"\n' \
  'content/Bad.h:1: #include "engine/core/Object.h": content/ includes nothing of ours'
case_bad "SDL in src" src/ui/Bad.cpp '#include <SDL.h>\n' \
  'src/ui/Bad.cpp:1: #include <SDL.h>: SDL and GL headers belong in engine/platform/ only'
case_bad "GL in the engine outside the platform" engine/gfx/Bad.cpp '#include <epoxy/gl.h>\n' \
  'engine/gfx/Bad.cpp:1: #include <epoxy/gl.h>'
case_bad "SDL in a test that is not the platform's" tests/game/Bad.cpp '#include <SDL2/SDL.h>\n' \
  'tests/game/Bad.cpp:1: #include <SDL2/SDL.h>'
case_bad "a control byte in the include is escaped" src/ui/Bad.cpp '#include "app/M\033ain.h"\n' \
  'src/ui/Bad.cpp:1: #include "app/M\x1Bain.h"'
# Two folders that include each other; with catalogue in between there is a longer
# cycle too, reported on its own.
good_tree
put src/core/Bad.h '#include "src/paint/Paint.h"\n'
expect_fail "a cycle of two src folders" 2 'include cycle between src/core and src/paint:' \
  'src/core -> src/paint: src/core/Bad.h:1 includes "src/paint/Paint.h"' \
  'src/paint -> src/core: src/paint/Paint.h:2 includes "src/core/Globals.h"' \
  'src/catalogue -> src/core: src/catalogue/Records.h:1'
good_tree
put src/ui/Bad.h '#include "src/paint/Paint.h"\n'
put src/catalogue/Bad.h '#include "src/ui/Menu.h"\n'
expect_fail "a cycle of three src folders" 1 'src/catalogue -> src/ui: src/catalogue/Bad.h:1' \
  'src/ui -> src/paint: src/ui/Bad.h:1' 'src/paint -> src/catalogue: src/paint/Paint.h:1'

if ((failures)); then echo "check_layers self-test: $failures failed"; exit 1; fi
echo "check_layers self-test: all passed"
