// Two spheres of about the same number of flat triangles: the octahedron
// split three levels deep (512, left) and the icosahedron at frequency 5
// (500, right). The icosahedron's are more even. POV-Ray 3.7. Generate both
// includes, then render:
//   build/brevane-mesh2 -r 3 > octahedron.inc
//   build/brevane-mesh2 -b icosahedron -f 5 > icosahedron.inc
//   povray +Iexamples/bases.pov +Obases.png +W640 +H320 +A0.3 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }

// Each include declares brevane anew; keep a copy of the first.
#include "octahedron.inc"
#declare Octahedral = object { brevane }
#include "icosahedron.inc"
#declare Icosahedral = object { brevane }

camera { location <0, 0, -9> look_at <0, 0, 0> angle 30 right x * image_width / image_height }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, -2, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

#declare Paint = texture {
    pigment { color rgb <0.95, 0.62, 0.18> }
    finish { ambient 0.08 diffuse 0.8 phong 0.4 }
}
object { Octahedral texture { Paint } rotate <-25, 30, 0> translate <-1.2, 0, 0> }
object { Icosahedral texture { Paint } rotate <-25, 30, 0> translate <1.2, 0, 0> }
