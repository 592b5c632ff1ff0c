// Two domes of their own names in one scene, each set on the floor by its
// base height: a 3V shed and a 6V hall 1.6 times its size. POV-Ray 3.7.
// Generate the includes, then render:
//   build/brevane-mesh2 -b icosahedron -f 3 --name=shed > shed.inc
//   build/brevane-mesh2 -b icosahedron -f 6 --radius=1.6 --name=hall > hall.inc
//   povray +Iexamples/site.pov +Osite.png +W480 +H360 +A0.3 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }
#include "shed.inc"
#include "hall.inc"

// Both domes in the frame: the shed from x = -3.4 to -1.4, the hall from
// -0.4 to 2.8.
camera { location <-0.3, 3.6, -10.5> look_at <-0.3, 0.8, 0> angle 40 }
light_source { <-6, 9, -10> color rgb 1 }
light_source { <6, 4, -6> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }
plane { y, 0 pigment { color rgb 0.5 } }
object { shed_hemisphere translate <-2.4, -shed_base_height, 0> pigment { color rgb <0.9, 0.6, 0.3> } }
object { hall_hemisphere translate <1.2, -hall_base_height, 0> pigment { color rgb 0.9 } }
