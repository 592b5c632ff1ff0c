// Icosahedral domes at frequencies 2, 3, 4 and 6, left to right: the
// triangles with no corner below y = 0, a half at even frequencies and less
// at 3V, each set on the floor by its base height. POV-Ray 3.7. Generate
// the four includes, each with names of its own, then render:
//   for f in 2 3 4 6; do build/brevane-mesh2 -b icosahedron -f $f --name=dome$f > dome$f.inc; done
//   povray +Iexamples/domes.pov +Odomes.png +W800 +H240 +A0.3 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }

#include "dome2.inc"
#include "dome3.inc"
#include "dome4.inc"
#include "dome6.inc"

camera {
    location <0, 3.5, -13> look_at <0, 0.3, 0> angle 40
    right x * image_width / image_height
}
light_source { <-6, 9, -10> color rgb 1 }
light_source { <8, 4, -6> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

plane {
    y, 0
    texture {
        pigment { checker color rgb 0.55 color rgb 0.35 scale 0.5 }
        finish { ambient 0.1 diffuse 0.7 }
    }
}

#declare Paint = texture {
    pigment { color rgb <0.92, 0.9, 0.84> }
    finish { ambient 0.08 diffuse 0.8 phong 0.3 }
}
object { dome2_hemisphere texture { Paint } translate <-3.3, -dome2_base_height, 0> }
object { dome3_hemisphere texture { Paint } translate <-1.1, -dome3_base_height, 0> }
object { dome4_hemisphere texture { Paint } translate <1.1, -dome4_base_height, 0> }
object { dome6_hemisphere texture { Paint } translate <3.3, -dome6_base_height, 0> }
