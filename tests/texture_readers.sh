#!/bin/sh
# A picture wrapped round the sphere by -u reads the same, not mirrored, in
# POV-Ray (the POV-Ray text, POV-Ray's left-handed axes) and in f3d (the OBJ,
# right-handed with y up, under xvfb-run): a map with a red mark left of the
# front, a blue one right of it and a green one above, each looked at from
# the front of the sphere, shows red left of green left of blue, and green
# above the others, in both. A mirrored map shows blue left of red. Skipped
# (status 77) where povray, f3d, xvfb-run or python3 is not installed.
# Usage: texture_readers.sh BREVANE-MESH2 PICTURE_PIXELS.PY
set -eu
program=$1
pixels=$2
for tool in povray f3d xvfb-run python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d /tmp/brevane_texture_XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The map, 2:1: u to the right, v up, grey but for the marks, each round on
# the sphere (twice as tall as wide in the map). The front of the sphere,
# POV-Ray's -z, is u = 0.75 at v = 0.5.
cat >marks.pov <<'END'
#version 3.7;
global_settings { assumed_gamma 1.0 }
camera { orthographic location <0.5, 0.5, -1> direction z right x up y }
background { color rgb 0.5 }
#macro Mark(U, V, Colour)
  cylinder { <0, 0, -0.1>, <0, 0, 0.1>, 0.03 scale <1, 2, 1> translate <U, V, 0>
             pigment { color rgb Colour } finish { ambient 1 diffuse 0 } }
#end
Mark(0.68, 0.50, <1, 0, 0>)
Mark(0.82, 0.50, <0, 0, 1>)
Mark(0.75, 0.66, <0, 1, 0>)
END
povray +Imarks.pov +Omarks.png +W400 +H200 -D -P -GS -GR >/dev/null 2>&1

# POV-Ray: the mesh2 with uv_mapping, seen from the front, -z.
"$program" -b icosahedron -f 16 -s -u >brevane.inc
cat >sphere.pov <<'END'
#version 3.7;
global_settings { assumed_gamma 1.0 }
#include "brevane.inc"
camera { location <0, 0, -4> look_at <0, 0, 0> angle 40 right x * image_width / image_height }
background { color rgb 0 }
object { brevane texture { uv_mapping pigment { image_map { png "marks.png" } }
                           finish { ambient 1 diffuse 0 } } }
END
povray +Isphere.pov +Opov.png +W200 +H200 -D -P -GS -GR >/dev/null 2>&1

# f3d: the OBJ with a material that takes the map, seen from the same front,
# +z in the OBJ's right-handed axes, y up.
"$program" -b icosahedron -f 16 -s -u -o plain.obj
printf 'newmtl map\nKa 1 1 1\nKd 1 1 1\nmap_Kd marks.png\n' >sphere.mtl
awk 'BEGIN { print "mtllib sphere.mtl" } /^f / && !done { print "usemtl map"; done = 1 } { print }' \
  plain.obj >sphere.obj
xvfb-run -a f3d --output=f3d.png --resolution=200,200 --camera-position=0,0,4 \
  --camera-focal-point=0,0,0 --camera-view-up=0,1,0 sphere.obj >/dev/null 2>&1

for picture in pov.png f3d.png; do
  marks=$(python3 "$pixels" "$picture" --marks)
  echo "$picture: $(echo "$marks" | tr '\n' ' ')"
  echo "$marks" | grep -q none && { fail "$picture: a mark is not shown"; continue; }
  echo "$marks" | awk -v picture="$picture" '
    { x[$1] = $2; y[$1] = $3 }
    END {
      if (!(x["red"] < x["green"] && x["green"] < x["blue"])) print "FAILED: " picture ": mirrored, red is not left of green left of blue"
      if (!(y["green"] < y["red"] && y["green"] < y["blue"])) print "FAILED: " picture ": green is not above red and blue"
    }' >checks.txt
  cat checks.txt
  grep -q FAILED checks.txt && failures=$((failures + 1))
done
[ "$failures" -eq 0 ]
