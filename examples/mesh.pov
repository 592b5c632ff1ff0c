// The pipe mesh: joints and pipes, with the background showing through.
// Generate the include with thicker pipes than the default, then render:
//   build/brevane -m -r 3 -p 0.02 -j 0.035 > brevane.inc
//   povray +Iexamples/mesh.pov +Omesh.png +W480 +H360 +A0.3 -D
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
        pigment { color rgb <0.55, 0.75, 0.95> }
        finish { ambient 0.08 diffuse 0.7 specular 0.5 roughness 0.02 }
    }
}
