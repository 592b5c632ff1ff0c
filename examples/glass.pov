// A glass dome on a floor: brevane-mesh2's closed dome (-c), set down by
// its base height and lifted a thousandth of its radius. A seen-through
// solid must not share its base with the floor's plane: where two surfaces
// coincide, rays find one or the other by rounding, and the base speckles
// with the floor's checks. POV-Ray 3.7. Generate the include, then render:
//   build/brevane-mesh2 -b icosahedron -f 8 -c -s > brevane.inc
//   povray +Iexamples/glass.pov +Oglass.png +W480 +H360 +A0.3 -D
// With Declare=True_dome=1 on POV-Ray's command line the scene uses a true
// half sphere instead, for comparison; with Declare=Lift=0 the dome stands
// on the plane itself.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 10 }

#ifndef (Lift)
    #declare Lift = 0.001;
#end

#ifdef (True_dome)
    #declare Dome = intersection { sphere { 0, 1 } plane { -y, 0 } }
#else
    #include "brevane.inc"
    #declare Dome = object { brevane_hemisphere translate -brevane_base_height * y }
#end

camera { location <1.2, 2.4, -5.5> look_at <0, 0.35, 0> angle 30 }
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

object {
    Dome
    translate Lift * y
    texture {
        pigment { color rgbf <0.9, 0.95, 1, 0.85> }
        finish { ambient 0 diffuse 0.1 reflection 0.1 phong 0.8 }
    }
    interior { ior 1.45 }
}
