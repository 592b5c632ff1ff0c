#!/bin/sh
# brevane-mesh2's glTF binary read by real readers: the Khronos validator
# (npm's gltf-validator, run by node from the modules folder given) finds no
# error and no warning in any file of a table of cases, every base, split,
# object and option; assimp (Debian assimp-utils) reads each with the
# meshes, nodes and triangles the file holds and the sphere's or dome's
# extent placed by its nodes, y up; f3d (under xvfb-run) draws the sphere of
# copies. A reader that is not installed is passed over; with none, the test
# is skipped (status 77).
# Usage: gltf_readers.sh BREVANE-MESH2 NODE_MODULES VALIDATE.JS PICTURE_PIXELS.PY
set -eu
program=$1
modules=$2
validate=$3
pixels=$4
work=$(mktemp -d /tmp/brevane_gltf_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
tried=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Each case: its arguments, then the meshes, nodes and triangles of the
# file (each mesh's own), worked out by hand, and its extent placed by its
# nodes, which must be the OBJ's of the same command as assimp reads both: the icosahedron's sphere at frequency 4 one face unit of 16
# triangles under a root and 20 nodes; the octahedron's sphere at depth 2
# the eighth of 16 placed as brevane places it (the sphere, two domes, four
# eighths each: 11 nodes); the 3V 5/8 dome the face unit of 9 and its two
# kinds of part; closed or mapped, one mesh of the sphere's 320 under one
# node; the 3V 5/8 frame a prism for each of its three kinds of strut and
# the ball, placed by the root's 165 struts and 61 hubs.
cases='
-b icosahedron -f 4|1|21|16
-b icosahedron -f 4 -s|1|21|16
-r 2|1|11|16
-r 2 --object=dome|1|5|16
-r 2 --object=face|1|1|16
-b icosahedron -f 3 --object=dome --cut=-0.19|3|-|-
-b tetrahedron -f 5 --object=dome|-|-|-
-b octahedron -f 3 --cut=0.3 --object=dome|-|-|-
-b icosahedron -f 4 -c|1|1|320
-b icosahedron -f 4 -u|1|1|-
-b icosahedron -f 4 -s -u|1|1|-
-b tetrahedron -f 5 -u|1|1|-
-b tetrahedron -r 3 -c|1|1|256
-b icosahedron -f 6 --radius=50 --name=dome|1|21|36
--frame -b icosahedron -f 3 --cut=-0.19|4|227|-
--frame -r 2|-|-|-
'
files=
n=0
echo "$cases" | { while IFS='|' read -r args meshes nodes triangles; do
  [ -n "$args" ] || continue
  n=$((n + 1))
  # shellcheck disable=SC2086
  "$program" $args -o "$work/case$n.glb" || { fail "$args: status $?"; continue; }
  # shellcheck disable=SC2086
  "$program" $args -o "$work/case$n.obj"
  echo "$args|$meshes|$nodes|$triangles|$work/case$n" >>"$work/written"
done; }

if command -v node >/dev/null 2>&1 && [ -d "$modules/gltf-validator" ]; then
  tried=1
  cut -d'|' -f5 "$work/written" | sed 's/$/.glb/' | xargs env NODE_PATH="$modules" node "$validate" >"$work/validated" ||
    fail "the validator: $(cat "$work/validated")"
  grep -c ' errors 0 warnings 0 ' "$work/validated" | grep -qx "$(wc -l <"$work/written")" ||
    fail "not every file validated clean: $(cat "$work/validated")"
fi

if command -v assimp >/dev/null 2>&1; then
  tried=1
  while IFS='|' read -r args meshes nodes triangles file; do
    info=$(assimp info "$file.glb" 2>&1) || { fail "assimp cannot read $args: $info"; continue; }
    obj=$(assimp info "$file.obj" 2>&1) || { fail "assimp cannot read $args's OBJ"; continue; }
    field() { echo "$info" | sed -n "s/^$1: *//p" | head -n 1; }
    [ "$meshes" = - ] || [ "$(field Meshes)" = "$meshes" ] || fail "assimp: $args has $(field Meshes) meshes, not $meshes"
    [ "$nodes" = - ] || [ "$(field Nodes)" = "$nodes" ] || fail "assimp: $args has $(field Nodes) nodes, not $nodes"
    [ "$triangles" = - ] || [ "$(field Faces)" = "$triangles" ] || fail "assimp: $args has $(field Faces) faces, not $triangles"
    for corner in Minimum Maximum; do
      ours=$(echo "$info" | sed -n "s/^$corner point *//p")
      theirs=$(echo "$obj" | sed -n "s/^$corner point *//p")
      [ -n "$ours" ] && [ "$ours" = "$theirs" ] || fail "assimp: $args's $corner point is $ours, the OBJ's $theirs"
    done
  done <"$work/written"
fi

if command -v f3d >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1; then
  tried=1
  # The sphere of copies and the 3V dome, which stands on its base: glTF is
  # y up, f3d's own up.
  "$program" -b icosahedron -f 8 -o "$work/sphere.glb"
  "$program" -b icosahedron -f 8 --object=dome -o "$work/dome.glb"
  xvfb-run -a f3d --output="$work/sphere.png" --resolution=320,240 "$work/sphere.glb" >/dev/null 2>&1 ||
    fail "f3d cannot draw the glTF sphere"
  xvfb-run -a f3d --output="$work/dome.png" --resolution=320,240 "$work/dome.glb" >/dev/null 2>&1 ||
    fail "f3d cannot draw the glTF dome"
  sphere=$(python3 "$pixels" "$work/sphere.png")
  set -- $(python3 "$pixels" "$work/dome.png" --rows)
  echo "f3d: the sphere covers $sphere pixels, the dome $1 (its top rows $2 wide, its bottom $3)"
  [ "$sphere" -gt 8000 ] || fail "f3d: the glTF sphere shows $sphere pixels"
  [ "$3" -gt $(($2 * 2)) ] || fail "f3d: the glTF dome does not stand on its base"
fi

[ "$tried" -eq 1 ] || { echo "no glTF reader is installed"; exit 77; }
[ "$failures" -eq 0 ]
