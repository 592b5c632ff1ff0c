// Flat against smooth: brevane-mesh2's dome at depth 4 without normals (left)
// and with them (right). POV-Ray 3.7. Generate both includes, then render:
//   build/brevane-mesh2 -r 4 > flat.inc
//   build/brevane-mesh2 -s -r 4 > smooth.inc
//   povray +Iexamples/smooth.pov +Osmooth.png +W640 +H320 +A0.3 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }

// Each include declares brevane anew; keep a copy of the first.
#include "flat.inc"
#declare Flat = object { brevane }
#include "smooth.inc"
#declare Smooth = object { brevane }

camera { location <0, 0, -9> look_at <0, 0, 0> angle 30 right x * image_width / image_height }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, -2, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

#declare Paint = texture {
    pigment { color rgb <0.95, 0.62, 0.18> }
    finish { ambient 0.08 diffuse 0.8 phong 0.4 }
}
object { Flat texture { Paint } rotate <-25, 30, 0> translate -1.2 * x }
object { Smooth texture { Paint } rotate <-25, 30, 0> translate 1.2 * x }
