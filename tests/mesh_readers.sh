#!/bin/sh
# brevane-mesh2's mesh formats read by real readers: assimp (Debian
# assimp-utils) reads every format for each base and a few splits, with the
# expected face counts and extent, up on each format's up axis; admesh reads
# the binary STL of every solid as one part, with no facet reversed, no edge
# backwards and none to fix; PrusaSlicer (prusa-slicer --info) reads every
# STL and 3MF written here as one manifold part, none of its facets reversed,
# the 3MF of the same volume and size as the STL, and the README's printer
# recipe as the 6V dome standing on its base, 50 mm high; f3d (under
# xvfb-run) draws the OBJ sphere and the STL of a solid dome, each picture
# showing the model, the dome standing (--up=+Z, as the README has it for a
# z-up file), where a file f3d cannot read draws its background alone;
# the patterns of classes II and III and the duals likewise. A reader that
# is not installed is passed over; with none, the test is skipped (status
# 77).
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
# rim's 9 corners all at y = 0. STL and 3MF, printers' formats, hold the
# solid with or without -c.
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
    for format in obj stl ply off 3mf; do
      for object in sphere dome face; do
        for closed in "" "-c"; do
          eval "expected=\$$object"
          solid=$closed
          case $format in stl | 3mf) solid=-c ;; esac
          [ -n "$solid" ] && [ "$object" = dome ] && expected=$dome_closed
          [ -n "$solid" ] && [ "$object" = face ] && expected=$face_closed
          file="$work/model.$format"
          # shellcheck disable=SC2086
          "$program" -b "$base" $split $closed --object="$object" -o "$file"
          info=$(assimp info "$file" 2>&1) || { fail "assimp cannot read $base $split $closed $object $format"; continue; }
          faces=$(printf '%s\n' "$info" | awk '/^Faces:/ { print $2; exit }')
          [ "$faces" = "$expected" ] || fail "assimp: $base $split $closed $object $format: $faces faces, not $expected"
          # Every base has a corner at the top: the sphere reaches 1 on the
          # up axis, y but for STL's z, and nothing of it lies farther than
          # 1 from the centre. 3MF's build item sets it in the positive
          # octant, its lowest corner at the origin.
          [ "$object" = sphere ] || continue
          if [ "$format" = 3mf ]; then
            printf '%s\n' "$info" | grep -q 'Minimum point *(0.000000 0.000000 -*0.000000)' ||
              fail "assimp: $base $split 3mf: not at the origin"
            continue
          fi
          top='Maximum point *([^ ]* 1.000000 '
          [ "$format" = stl ] && top='Maximum point *([^ ]* [^ ]* 1.000000)'
          printf '%s\n' "$info" | grep -q "$top" || fail "assimp: $base $split $format: the sphere's top"
          printf '%s\n' "$info" | awk -v what="$base $split $format" '
            /(Minimum|Maximum) point/ {
              gsub(/[()]/, "")
              for (i = 3; i <= 5; i++) if ($i > 1.0000005 || $i < -1.0000005) bad = 1
            }
            END { if (bad) print "FAILED: assimp: " what ": the sphere reaches past 1" }'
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
  # The README's printer recipe as OBJ stands up in its y-up axes, which a
  # z-up importer (Blender's) turns z up: the base at y = 0, the apex at 50.
  "$program" -b icosahedron -f 6 --object=dome --radius=50 -o "$work/dome.obj"
  info=$(assimp info "$work/dome.obj")
  printf '%s\n' "$info" | grep -q 'Minimum point *([^ ]* 0.000000 ' ||
    fail "assimp: the OBJ dome's base is not at y = 0"
  printf '%s\n' "$info" | grep -q 'Maximum point *([^ ]* 50.000000 ' ||
    fail "assimp: the OBJ dome's apex is not at y = 50"
fi

if command -v admesh >/dev/null 2>&1; then
  tried=1
  echo "$cases" | while IFS='|' read -r base split _; do
    [ -n "$base" ] || continue
    for object in sphere dome face; do
      # shellcheck disable=SC2086
      "$program" -b "$base" $split --object="$object" -o "$work/solid.stl"
      report=$(admesh "$work/solid.stl")
      for want in "Number of parts *: *1 " "Degenerate facets *: *0" "Edges fixed *: *0" \
        "Facets removed *: *0" "Facets added *: *0" "Facets reversed *: *0" "Backwards edges *: *0"; do
        printf '%s\n' "$report" | grep -q -E "$want" ||
          echo "FAILED: admesh: $base $split $object: no \"$want\""
      done
    done
  done >"$work/admesh.log"
  cat "$work/admesh.log"
  grep -q FAILED "$work/admesh.log" && failures=$((failures + 1))
fi

# The patterns of classes II and III: each format of the sphere read with
# its F T faces (T = b^2 + bc + c^2), and every solid (-c) one part that
# admesh leaves as it is and PrusaSlicer finds manifold, the dome and the
# face unit too, whose edges zig-zag across the base's, and its 3MF, closed
# without -c.
patterns='
icosahedron|2,1|140
octahedron|1,1|24
tetrahedron|3,1|52
icosahedron|3,3|540
icosahedron|1,4|420
'
echo "$patterns" | while IFS='|' read -r base pattern sphere; do
  [ -n "$base" ] || continue
  if command -v assimp >/dev/null 2>&1; then
    for format in obj stl ply off; do
      "$program" -b "$base" -f "$pattern" -o "$work/pattern.$format"
      faces=$(assimp info "$work/pattern.$format" 2>&1 | awk '/^Faces:/ { print $2; exit }')
      [ "$faces" = "$sphere" ] || echo "FAILED: assimp: $base -f $pattern $format: $faces faces, not $sphere"
    done
  fi
  for object in sphere dome face; do
    "$program" -b "$base" -f "$pattern" -c --object="$object" -o "$work/pattern.stl"
    if command -v admesh >/dev/null 2>&1; then
      report=$(admesh "$work/pattern.stl")
      for want in "Number of parts *: *1 " "Degenerate facets *: *0" "Edges fixed *: *0" \
        "Facets removed *: *0" "Facets added *: *0" "Facets reversed *: *0" "Backwards edges *: *0"; do
        printf '%s\n' "$report" | grep -q -E "$want" ||
          echo "FAILED: admesh: $base -f $pattern -c $object: no \"$want\""
      done
    fi
    if command -v prusa-slicer >/dev/null 2>&1; then
      "$program" -b "$base" -f "$pattern" --object="$object" -o "$work/pattern.3mf"
      for file in pattern.stl pattern.3mf; do
        info=$(prusa-slicer --info "$work/$file" 2>/dev/null)
        for want in "manifold = yes" "number_of_parts = *1$"; do
          printf '%s\n' "$info" | grep -q -E "$want" ||
            echo "FAILED: prusa-slicer: $base -f $pattern -c $object $file: no \"$want\""
        done
      done
    fi
  done
done >"$work/patterns.log"
# The duals, flat and on the sphere: every solid (-c) likewise, the sphere
# and the dome closed by the plane of its lowest corner; assimp reads the
# flat polygons of OBJ, PLY and OFF, each fanned from its first corner into
# as many triangles as the program's own fan: 116 for the truncated
# icosahedron.
for form in flat sphere; do
  for case in "icosahedron 1,1" "octahedron 3,1" "tetrahedron 4,2" "icosahedron 5,0"; do
    set -- $case
    for object in sphere dome; do
      "$program" -b "$1" -f "$2" --dual="$form" -c --object="$object" -o "$work/dual.stl"
      if command -v admesh >/dev/null 2>&1; then
        report=$(admesh "$work/dual.stl")
        for want in "Number of parts *: *1 " "Degenerate facets *: *0" "Edges fixed *: *0" \
          "Facets removed *: *0" "Facets added *: *0" "Facets reversed *: *0" "Backwards edges *: *0"; do
          printf '%s\n' "$report" | grep -q -E "$want" ||
            echo "FAILED: admesh: $1 -f $2 --dual=$form -c $object: no \"$want\""
        done
      fi
      if command -v prusa-slicer >/dev/null 2>&1; then
        "$program" -b "$1" -f "$2" --dual="$form" --object="$object" -o "$work/dual.3mf"
        for file in dual.stl dual.3mf; do
          info=$(prusa-slicer --info "$work/$file" 2>/dev/null)
          for want in "manifold = yes" "number_of_parts = *1$"; do
            printf '%s\n' "$info" | grep -q -E "$want" ||
              echo "FAILED: prusa-slicer: $1 -f $2 --dual=$form -c $object $file: no \"$want\""
          done
        done
      fi
    done
  done
done >>"$work/patterns.log"
if command -v assimp >/dev/null 2>&1; then
  for format in obj ply off; do
    "$program" -b icosahedron -f 1,1 --dual -o "$work/dual.$format"
    faces=$(assimp info "$work/dual.$format" 2>&1 | awk '/^Faces:/ { print $2; exit }')
    [ "$faces" = 116 ] || echo "FAILED: assimp: the truncated icosahedron's $format: $faces faces, not 116"
  done >>"$work/patterns.log"
fi
cat "$work/patterns.log"
grep -q FAILED "$work/patterns.log" && failures=$((failures + 1))
if command -v prusa-slicer >/dev/null 2>&1; then
  tried=1
  # prusa_info FILE: PrusaSlicer's --info of FILE, its log left out.
  prusa_info() {
    prusa-slicer --info "$1" 2>/dev/null | grep -E '^[a-z_]+ *='
  }
  # field NAME INFO: the value of NAME in INFO.
  field() {
    printf '%s\n' "$2" | awk -F' *= *' -v name="$1" '$1 == name { print $2; exit }'
  }
  # near A B: whether A and B are one number but for the rounding of
  # single floats, which 3MF's ten decimals are read into.
  near() {
    awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; m = (a < 0 ? -a : a) + 1e-4
                                     exit !(d <= 1e-6 * m) }'
  }
  # printable WHAT INFO: one manifold part, no facet reversed to mend it.
  printable() {
    [ "$(field manifold "$2")" = yes ] || echo "FAILED: prusa-slicer: $1: not manifold"
    [ "$(field number_of_parts "$2")" = 1 ] || echo "FAILED: prusa-slicer: $1: not one part"
    printf '%s\n' "$2" | grep -q facets_reversed && echo "FAILED: prusa-slicer: $1: facets reversed"
    return 0
  }
  # Every STL and 3MF of the cases, with and without -c: the same solid,
  # of the same volume and size in both.
  echo "$cases" | while IFS='|' read -r base split _; do
    [ -n "$base" ] || continue
    for object in sphere dome face; do
      for closed in "" "-c"; do
        # shellcheck disable=SC2086
        "$program" -b "$base" $split $closed --object="$object" -o "$work/solid.stl"
        # shellcheck disable=SC2086
        "$program" -b "$base" $split $closed --object="$object" -o "$work/solid.3mf"
        stl=$(prusa_info "$work/solid.stl")
        three=$(prusa_info "$work/solid.3mf")
        printable "$base $split $object $closed stl" "$stl"
        printable "$base $split $object $closed 3mf" "$three"
        for name in volume size_x size_y size_z number_of_facets; do
          near "$(field $name "$stl")" "$(field $name "$three")" ||
            echo "FAILED: prusa-slicer: $base $split $object $closed: the 3MF's $name differs from the STL's"
        done
        near "$(field min_z "$three")" 0 ||
          echo "FAILED: prusa-slicer: $base $split $object $closed 3mf: not on the build plate"
      done
    done
  done >"$work/prusa.log"
  # The README's recipe: the 6V dome of radius 50, cut at y = 0, stands on
  # its base, 50 mm high, 99.42 by 100 mm across, as STL and as 3MF.
  for format in stl 3mf; do
    "$program" -b icosahedron -f 6 -F "$format" -c --object=dome --radius=50 -o "$work/dome.$format"
    info=$(prusa_info "$work/dome.$format")
    printable "the README's dome.$format" "$info"
    for want in "size_x 99.418594" "size_y 100.000000" "size_z 50.000000" "min_z 0.000000" \
      "max_z 50.000000"; do
      set -- $want
      [ "$(field "$1" "$info")" = "$2" ] ||
        echo "FAILED: prusa-slicer: the README's dome.$format: $1 = $(field "$1" "$info"), not $2"
    done
  done >>"$work/prusa.log"
  # --open asks for the open surface, which no slicer prints.
  "$program" -b icosahedron -f 6 -F stl --open --object=dome -o "$work/open.stl"
  [ "$(field manifold "$(prusa_info "$work/open.stl")")" = no ] ||
    echo "FAILED: prusa-slicer: --open gives a closed dome" >>"$work/prusa.log"
  cat "$work/prusa.log"
  grep -q FAILED "$work/prusa.log" && failures=$((failures + 1))
fi

if command -v f3d >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1; then
  tried=1
  # draw FILE PICTURE [OPTION]: f3d's picture of FILE.
  draw() {
    xvfb-run -a f3d --output="$2" --resolution=320,240 ${3:+"$3"} "$1" >/dev/null 2>&1
  }
  "$program" -b icosahedron -f 8 -s -o "$work/sphere.obj"
  "$program" -b icosahedron -f 8 --object=dome -o "$work/dome.stl"
  printf 'not a model\n' >"$work/broken.obj"
  draw "$work/sphere.obj" "$work/sphere.png"
  draw "$work/dome.stl" "$work/dome.png" --up=+Z
  draw "$work/broken.obj" "$work/broken.png" || true
  sphere=$(python3 "$pixels" "$work/sphere.png")
  set -- $(python3 "$pixels" "$work/dome.png" --rows)
  dome=$1 dome_top=$2 dome_bottom=$3
  broken=$([ -f "$work/broken.png" ] && python3 "$pixels" "$work/broken.png" || echo 0)
  echo "f3d: the sphere covers $sphere pixels, the dome $dome (its top rows $dome_top wide, its bottom $dome_bottom), a broken file $broken"
  # The sphere fills some 14,000 pixels of 76,800 at 320x240.
  [ "$sphere" -gt 8000 ] || fail "f3d: the sphere shows $sphere pixels"
  [ "$dome" -gt 3000 ] || fail "f3d: the dome shows $dome pixels"
  [ "$broken" -lt 100 ] || fail "f3d: a broken file shows $broken pixels"
  # Standing on its base: its bottom rows far wider than its top (lying on
  # its side, as without --up=+Z, they are as wide: 58 and 58).
  [ "$dome_bottom" -gt $((2 * dome_top)) ] || fail "f3d: the dome does not stand on its base"
fi

[ "$tried" -eq 1 ] || { echo "no reader installed: assimp-utils, admesh, prusa-slicer, f3d"; exit 77; }
[ "$failures" -eq 0 ]
