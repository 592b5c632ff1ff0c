// A solid dome, carved: brevane-mesh2's closed icosahedral dome, hollowed
// out, with a doorway, and cut open at the side to show its wall. CSG
// needs the solids of -c: without it the dome is an open shell, which
// POV-Ray refuses in an intersection. POV-Ray 3.7. Generate the include,
// then render:
//   build/brevane-mesh2 -b icosahedron -f 8 -c -s > brevane.inc
//   povray +Iexamples/carved.pov +Ocarved.png +W480 +H360 +A0.3 -D
// The dome is set down on the floor by its base height, its lowest
// corner's. With Declare=True_dome=1 on POV-Ray's command line the scene
// uses a true half sphere instead, for comparison; with Declare=True_base=H
// as well, a true sphere cut at y = H and set down likewise, as the closed
// dome of an odd frequency is.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#ifdef (True_dome)
    #ifndef (True_base)
        #declare True_base = 0;
    #end
    #declare Dome = intersection { sphere { 0, 1 } plane { -y, -True_base } translate -True_base * y }
#else
    #include "brevane.inc"
    #declare Dome = object { brevane_hemisphere translate -brevane_base_height * y }
#end

camera { location <1.8, 2.2, -5.2> look_at <0, 0.35, 0> angle 30 }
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

difference {
    object { Dome }
    sphere { 0, 0.88 }                        // hollowed out
    box { <-0.22, -0.1, -1.1>, <0.22, 0.5, 0> }  // a doorway
    plane { -x, -0.35 }                       // the right side cut away
    texture {
        pigment { color rgb <0.92, 0.9, 0.84> }
        finish { ambient 0.08 diffuse 0.8 phong 0.3 }
    }
}
