#!/bin/sh
# Installs the build into an empty prefix and checks the program and its
# manual page are there and work. Usage: install_check.sh BUILD_DIR
set -eu
prefix=$(mktemp -d /tmp/brevane_install_XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
"$prefix/bin/brevane" -r 1 2>/dev/null | grep -q '^#declare brevane = $'
page="$prefix/share/man/man1/brevane.1"
test -f "$page"
if command -v man >/dev/null 2>&1; then
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'EXIT STATUS'
else
  echo "man is not installed: the page was installed but not rendered"
fi
