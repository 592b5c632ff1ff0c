#!/bin/sh
# Installs the build, stripped, into an empty prefix and checks that the
# programs, their manual pages and the documents are there and work.
# Usage: install_check.sh BUILD_DIR
set -eu
prefix=$(mktemp -d /tmp/brevane_install_XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" --strip >/dev/null
"$prefix/bin/brevane" -r 1 2>/dev/null | grep -q '^#declare brevane = $'
"$prefix/bin/brevane-mesh2" -r 1 | grep -q '^mesh2 {$'
for program in brevane brevane-mesh2; do
  if command -v readelf >/dev/null 2>&1 && readelf -S "$prefix/bin/$program" | grep -q '\.symtab'; then
    echo "the installed $program is not stripped"
    exit 1
  fi
done
docs="$prefix/share/doc/brevane"
for f in README.md LICENSE copyright changelog.Debian.gz; do
  test -f "$docs/$f" || { echo "not installed: share/doc/brevane/$f"; exit 1; }
done
# Every example scene of the source tree.
source=$(cd "$(dirname "$0")/.." && pwd)
for scene in "$source"/examples/*.pov; do
  test -f "$docs/examples/${scene##*/}" || { echo "not installed: share/doc/brevane/examples/${scene##*/}"; exit 1; }
done
for page in "$prefix/share/man/man1/brevane.1.gz" "$prefix/share/man/man1/brevane-mesh2.1.gz"; do
  test -f "$page" || { echo "not installed: $page"; exit 1; }
  if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'EXIT STATUS'
  else
    echo "man is not installed: $page was installed but not rendered"
  fi
done
