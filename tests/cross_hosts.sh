#!/usr/bin/env bash
# The same bytes on other hosts: builds both programs for arm64 and for s390x
# (big-endian) with Debian's cross compilers, statically linked, with the
# Release flags of the host build, runs them under qemu-user and compares
# their text with the digest table (every line up to depth 8) and with the
# host build's brevane-mesh2 text.
# Usage: tests/cross_hosts.sh HOST_BUILD_DIR [WORK_DIR]; JOBS, the builds' parallel jobs
# (nproc by default).
# Needs g++-aarch64-linux-gnu, g++-s390x-linux-gnu and qemu-user.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
host_build=$(cd "$1" && pwd)
work=${2:-$host_build/cross}
mkdir -p "$work"
failures=0

mesh2_cases=("-r 8" "-s -r 6" "-c -r 6" "-s -c -r 5" "-b icosahedron -f 37 -s" "-b icosahedron -c -r 4"
  "-b tetrahedron -f 29 -c" "-b tetrahedron -s -r 5" "--struts -b icosahedron -f 9"
  "-b icosahedron -f 9 -c -s -u" "-c -s -r 5" "-u -r 5" "-b tetrahedron -r 4 -c -u"
  "--frame -b icosahedron -f 5" "--frame -r 3")

for arch in aarch64 s390x; do
  compiler=$arch-linux-gnu-g++
  emulator=qemu-$arch
  for tool in "$compiler" "$emulator"; do
    command -v "$tool" >/dev/null || { echo "cross_hosts: needs $tool" >&2; exit 1; }
  done
  build=$work/$arch
  cmake -S "$top" -B "$build" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$arch" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target brevane brevane-mesh2 >/dev/null
  checked=0
  while read -r digest args; do
    depth=$(echo "$args" | sed -n 's/.*-r \([0-9]*\).*/\1/p')
    [ "$depth" -le 8 ] || continue
    # shellcheck disable=SC2086
    got=$("$emulator" "$build/brevane" $args 2>/dev/null | sha256sum | cut -d' ' -f1)
    if [ "$got" != "$digest" ]; then
      echo "$arch: brevane $args: digest $got, expected $digest"
      failures=$((failures + 1))
    fi
    checked=$((checked + 1))
  done < <(grep -E '^[0-9a-f]{64}  ' "$top/tests/data/digests.txt")
  for args in "${mesh2_cases[@]}"; do
    # shellcheck disable=SC2086
    expected=$("$host_build/brevane-mesh2" $args | sha256sum | cut -d' ' -f1)
    # shellcheck disable=SC2086
    got=$("$emulator" "$build/brevane-mesh2" $args | sha256sum | cut -d' ' -f1)
    if [ "$got" != "$expected" ]; then
      echo "$arch: brevane-mesh2 $args: digest $got, host's $expected"
      failures=$((failures + 1))
    fi
    checked=$((checked + 1))
  done
  echo "$arch: $checked texts compared"
done
[ "$failures" -eq 0 ] || { echo "cross_hosts: $failures texts differ"; exit 1; }
echo "the same text on x86-64, arm64 and s390x"
