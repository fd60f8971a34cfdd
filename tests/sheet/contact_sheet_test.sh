#!/usr/bin/env bash
# Two cells of the contact sheet: the script must finish, write a PNG of two 360 x 640
# cells with their 32-pixel captions side by side (4 pixels around each), leave no
# partial file behind, and refuse a cell name it does not know.
set -uo pipefail
script="$1"
game="$2"
if ! command -v montage >/dev/null; then
  echo "contact_sheet_test: ImageMagick is not installed; skipped"
  exit 77
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/contact_sheet_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "contact_sheet_test: $*" >&2; exit 1; }

"$script" --game "$game" --only face-europe,pattern --out "$work/out/sheet.png" --jobs 2 \
  >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the script failed"; }
[[ -f "$work/out/sheet.png" ]] || fail "no sheet written"
# PNG signature, then the IHDR chunk's width and height (big-endian, bytes 16-23).
read -r -a head < <(od -An -v -tu1 -N24 "$work/out/sheet.png" | tr -s ' \n' ' ')
[[ "${head[*]:0:8}" == "137 80 78 71 13 10 26 10" ]] || fail "not a PNG: ${head[*]:0:8}"
width=$(((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19]))
height=$(((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23]))
[[ "$width" == 736 && "$height" == 680 ]] || fail "sheet is ${width}x${height}, want 736x680"
leftover=$(find "$work/out" -name '*partial*' | wc -l)
[[ "$leftover" == 0 ]] || fail "a partial file was left in the output folder"

if "$script" --game "$game" --only no-such-cell --out "$work/bad.png" >"$work/log" 2>&1; then
  fail "an unknown cell name was accepted"
fi
grep -q "no cell named 'no-such-cell'" "$work/log" || fail "unknown cell not named: $(cat "$work/log")"
[[ ! -e "$work/bad.png" ]] || fail "a sheet was written for an unknown cell"
echo "contact_sheet_test: ok (${width}x${height})"
