// The triangle dome, faceted. Generate the include, then render:
//   build/brevane -r 3 > brevane.inc
//   povray +Iexamples/triangles.pov +Otriangles.png +W480 +H360 +A0.3 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }

#include "brevane.inc"

camera { location <0, 0, -6> look_at <0, 0, 0> angle 30 }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, -2, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

object {
    brevane
    rotate <-25, 30, 0>
    texture {
        pigment { color rgb <0.95, 0.62, 0.18> }
        finish { ambient 0.08 diffuse 0.8 phong 0.4 }
    }
}
