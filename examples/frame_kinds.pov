// A frame coloured by strut kind, as a builder's plan colours it: the 3V
// 5/8 dome (frequency 3, cut at y = -0.19), each kind of strut in the
// colour of its letter in the cut list's plan (A blue, B vermillion, C
// bluish green), the hubs in brass. POV-Ray 3.7.
// Generate the include, then render:
//   build/brevane-mesh2 --frame -b icosahedron -f 3 --cut=-0.19 > brevane.inc
//   povray +Iexamples/frame_kinds.pov +Oframe_kinds.png +W480 +H360 +A0.3 -D
// A frame's struts of kind L take brevane_strut_L_texture, where the scene
// declares it before the include, else brevane_strut_texture; its hubs
// brevane_hub_texture. The frame is set down on the floor by its own base
// height, its balls' lowest point.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#macro Strut(Colour)
    texture { pigment { color srgb Colour } finish { ambient 0.08 diffuse 0.75 phong 0.3 } }
#end
#declare brevane_strut_A_texture = Strut(<0, 0.447, 0.698>)
#declare brevane_strut_B_texture = Strut(<0.835, 0.369, 0>)
#declare brevane_strut_C_texture = Strut(<0, 0.620, 0.451>)
#declare brevane_hub_texture = texture {
    pigment { color rgb <0.75, 0.55, 0.2> }
    finish { ambient 0.08 diffuse 0.7 phong 0.6 }
}
#include "brevane.inc"

camera { location <1.2, 2.6, -5.5> look_at <0, 0.45, 0> angle 32 }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, 3, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

plane {
    y, 0
    texture {
        pigment { checker color rgb 0.55 color rgb 0.35 scale 0.5 }
        finish { ambient 0.1 diffuse 0.7 }
    }
}

object { brevane_hemisphere translate -brevane_frame_base_height * y }
