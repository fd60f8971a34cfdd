#!/usr/bin/env bash
# scripts/setup on a machine with nothing installed (dpkg-query and apt-get stubbed): the
# play list asks for what the game needs and nothing only the tests need; play and test
# ask for both lists.
set -euo pipefail
setup="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\n[ "$1" = install ] && shift 4 && echo "$@" >>"%s/asked"\nexit 0\n' "$stubs" >"$stubs/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*
run() { rm -f "$stubs/asked"; PATH="$stubs:$PATH" bash "$setup" "$@" 2>/dev/null; cat "$stubs/asked"; }
fail=0
play=" $(run play) "
for p in libsdl2-dev libhwy-dev cmake fonts-noto-core; do
  [[ "$play" == *" $p "* ]] || { echo "play list lacks $p"; fail=1; }
done
for p in googletest libgtest-dev libbenchmark-dev locales-all clang libclang-rt-14-dev; do
  [[ "$play" != *" $p "* ]] || { echo "play list installs the test package $p"; fail=1; }
done
both=" $(run play test) "
for p in libsdl2-dev libgtest-dev locales-all clang; do
  [[ "$both" == *" $p "* ]] || { echo "play and test lack $p"; fail=1; }
done
exit $fail
