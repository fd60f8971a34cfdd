#!/usr/bin/env bash
# scripts/deb_src_lines on made-up /etc/apt folders: which deb-src entries the web build's
# library fetch adds, one case a folder.
set -euo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail=0
# case name, expected exit status, the entries expected ("URI suite [signed-by]", one per
# line, in order); the case's files are written by the caller into $dir/<name>/.
expect() {
  local name="$1" status="$2" want="$3" out got rc=0
  out=$("$tool" "$dir/$name" bookworm) || rc=$?
  got=$(awk 'function put() { if (u != "") print u " " s k; u = s = k = "" }
             /^URIs:/ { u = $2 } /^Suites:/ { s = $2 } /^Signed-By:/ { k = " " $2 }
             /^$/ { put() } END { put() }' <<<"$out")
  if [[ "$rc" != "$status" || "$got" != "$want" ]]; then
    echo "$name: status $rc (want $status), entries:"
    echo "${got:-  (none)}"
    echo "want:"
    echo "${want:-  (none)}"
    fail=1
  fi
}
mk() { mkdir -p "$dir/$1/sources.list.d"; cat >"$dir/$1/$2"; }

# Debian 12's deb822 file, with a third-party repository and one switched off.
mk deb822 sources.list.d/debian.sources <<'X'
Types: deb
# a snapshot mirror once
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security/
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
mk deb822 sources.list.d/vendor.sources <<'X'
Types: deb
URIs: https://vendor.example/apt
Suites: nodistro
Components: main
X
mk deb822 sources.list.d/off.sources <<'X'
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm
Components: main
Enabled: no
X
expect deb822 0 "http://deb.debian.org/debian bookworm /usr/share/keyrings/debian-archive-keyring.gpg
http://deb.debian.org/debian bookworm-updates /usr/share/keyrings/debian-archive-keyring.gpg
http://deb.debian.org/debian-security bookworm-security /usr/share/keyrings/debian-archive-keyring.gpg"

# The one-line form: options in brackets, backports and another release left out, and the
# sources the machine already has not added twice (a trailing slash is the same archive).
mk oneline sources.list <<'X'
deb [arch=amd64 signed-by=/k/debian.gpg] http://ftp.example/debian bookworm main contrib
deb http://ftp.example/debian bookworm-backports main
deb http://ftp.example/debian trixie main
deb http://ftp.example/debian bookworm-updates main # with a comment
deb-src http://ftp.example/debian/ bookworm-updates main
# deb http://commented.example/debian bookworm main
X
expect oneline 0 "http://ftp.example/debian bookworm /k/debian.gpg"

# Everything already there: nothing to add; and our own file is no source of truth.
mk covered sources.list <<'X'
deb http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm main
X
mk covered sources.list.d/glamface-deb-src.sources <<'X'
Types: deb-src
URIs: http://stale.example/debian
Suites: bookworm
Components: main
X
expect covered 0 ""

# No Debian archive of this release at all.
mk foreign sources.list.d/vendor.sources <<'X'
Types: deb
URIs: https://vendor.example/apt
Suites: nodistro
Components: main
X
expect foreign 3 ""
exit $fail
