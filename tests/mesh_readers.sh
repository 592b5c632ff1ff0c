#!/bin/sh
# brevane-mesh2's mesh formats read by real readers: assimp (Debian
# assimp-utils) reads every format for each base and a few splits, with the
# expected face counts and extent; admesh reads the binary STL of every
# solid as one part, with no facet reversed, no edge backwards and none to
# fix; f3d (under xvfb-run) draws the OBJ sphere and the STL of a solid dome,
# each picture showing the model, where a file f3d cannot read draws its
# background alone. A reader that is not installed is passed over; with
# none, the test is skipped (status 77).
# Usage: mesh_readers.sh BREVANE-MESH2 PICTURE_PIXELS.PY
set -eu
program=$1
pixels=$2
work=$(mktemp -d /tmp/brevane_readers_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
tried=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Each case: arguments, and the faces of the sphere, dome and face unit
# each as one mesh, open and with -c (the solids' closing faces included),
# worked out by hand: F n^2 faces in the sphere; the face's n^2, and closed
# 3n more; the dome's kept triangles, closed by its walls and base. The
# octahedron's and the icosahedron's -r 2 domes are half the sphere, on a
# rim of 16 and 20 corners at y = 0, all on the base. The 3V dome keeps 75
# triangles, its rim of 15 corners 10 on the base, 5 above it: 5 walls and
# a base of 10. The tetrahedron's face at frequency 4 keeps the places with
# weight a >= 1 on its top corner (3a >= b + c): 9 triangles a side, and the
# rim's 9 corners all at y = 0.
cases='
octahedron|-f 4|128|64|16|80|28
icosahedron|-f 3|180|75|9|90|18
tetrahedron|-f 4|64|27|16|36|28
icosahedron|-r 2|320|160|16|180|28
'

if command -v assimp >/dev/null 2>&1; then
  tried=1
  echo "$cases" | while IFS='|' read -r base split sphere dome face dome_closed face_closed; do
    [ -n "$base" ] || continue
    for format in obj stl ply off; do
      for object in sphere dome face; do
        for closed in "" "-c"; do
          eval "expected=\$$object"
          # STL holds the solid with or without -c.
          solid=$closed
          [ "$format" = stl ] && solid=-c
          [ -n "$solid" ] && [ "$object" = dome ] && expected=$dome_closed
          [ -n "$solid" ] && [ "$object" = face ] && expected=$face_closed
          file="$work/model.$format"
          # shellcheck disable=SC2086
          "$program" -b "$base" $split $closed --object="$object" -o "$file"
          info=$(assimp info "$file" 2>&1) || { fail "assimp cannot read $base $split $closed $object $format"; continue; }
          faces=$(printf '%s\n' "$info" | awk '/^Faces:/ { print $2; exit }')
          [ "$faces" = "$expected" ] || fail "assimp: $base $split $closed $object $format: $faces faces, not $expected"
          # Every base has a corner at the top: the sphere reaches 1 on the
          # up axis, y but for STL's z, and nothing of it lies farther than 1
          # from the centre.
          top='Maximum point *([^ ]* 1.000000 '
          [ "$format" = stl ] && top='Maximum point *([^ ]* [^ ]* 1.000000)'
          if [ "$object" = sphere ]; then
            printf '%s\n' "$info" | grep -q "$top" ||
              fail "assimp: $base $split $format: the sphere's top"
            printf '%s\n' "$info" | awk -v what="$base $split $format" '
              /(Minimum|Maximum) point/ {
                gsub(/[()]/, "")
                for (i = 3; i <= 5; i++) if ($i > 1.0000005 || $i < -1.0000005) bad = 1
              }
              END { if (bad) print "FAILED: assimp: " what ": the sphere reaches past 1" }'
          fi
        done
      done
    done
  done >"$work/assimp.log"
  cat "$work/assimp.log"
  grep -q FAILED "$work/assimp.log" && failures=$((failures + 1))
  # At a radius, the extent follows it.
  "$program" -b icosahedron -f 3 --radius=25 -o "$work/big.stl"
  assimp info "$work/big.stl" | grep -q 'Maximum point *([^ ]* [^ ]* 25.000000)' ||
    fail "assimp: the extent at radius 25"
fi

if command -v admesh >/dev/null 2>&1; then
  tried=1
  echo "$cases" | while IFS='|' read -r base split _; do
    [ -n "$base" ] || continue
    for object in sphere dome face; do
      # shellcheck disable=SC2086
      "$program" -b "$base" $split -c --object="$object" -o "$work/solid.stl"
      report=$(admesh "$work/solid.stl")
      for want in "Number of parts *: *1 " "Degenerate facets *: *0" "Edges fixed *: *0" \
        "Facets removed *: *0" "Facets added *: *0" "Facets reversed *: *0" "Backwards edges *: *0"; do
        printf '%s\n' "$report" | grep -q -E "$want" ||
          echo "FAILED: admesh: $base $split -c $object: no \"$want\""
      done
    done
  done >"$work/admesh.log"
  cat "$work/admesh.log"
  grep -q FAILED "$work/admesh.log" && failures=$((failures + 1))
fi

if command -v f3d >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1; then
  tried=1
  draw() {
    xvfb-run -a f3d --output="$2" --resolution=320,240 "$1" >/dev/null 2>&1
  }
  "$program" -b icosahedron -f 8 -s -o "$work/sphere.obj"
  "$program" -b icosahedron -f 8 -c --object=dome -o "$work/dome.stl"
  printf 'not a model\n' >"$work/broken.obj"
  draw "$work/sphere.obj" "$work/sphere.png"
  draw "$work/dome.stl" "$work/dome.png"
  draw "$work/broken.obj" "$work/broken.png" || true
  sphere=$(python3 "$pixels" "$work/sphere.png")
  dome=$(python3 "$pixels" "$work/dome.png")
  broken=$([ -f "$work/broken.png" ] && python3 "$pixels" "$work/broken.png" || echo 0)
  echo "f3d: the sphere covers $sphere pixels, the dome $dome, a broken file $broken"
  # The sphere fills some 14,000 pixels of 76,800 at 320x240.
  [ "$sphere" -gt 8000 ] || fail "f3d: the sphere shows $sphere pixels"
  [ "$dome" -gt 3000 ] || fail "f3d: the dome shows $dome pixels"
  [ "$broken" -lt 100 ] || fail "f3d: a broken file shows $broken pixels"
fi

[ "$tried" -eq 1 ] || { echo "no reader installed: assimp-utils, admesh, f3d"; exit 77; }
[ "$failures" -eq 0 ]
