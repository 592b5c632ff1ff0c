// A geodesic dome on a floor: brevane-mesh2's icosahedral dome, the
// triangles with no corner below y = 0, at frequency 4. POV-Ray 3.7.
// Generate the include, then render:
//   build/brevane-mesh2 -b icosahedron -f 4 > brevane.inc
//   povray +Iexamples/dome.pov +Odome.png +W480 +H360 +A0.3 -D
// With --frame as well, the dome as a frame of struts and hubs, the hubs
// in brass: a frame's hubs take brevane_hub_texture, and its struts
// brevane_strut_texture, where the scene declares them before the include.
// The dome is set down on the floor by its base height, its lowest
// corner's (above 0 at odd frequencies).
// With Declare=True_dome=1 on POV-Ray's command line the scene uses a true
// half sphere instead, for comparison; with Declare=True_base=H as well, a
// true sphere cut at y = H and set down likewise, as a dome whose lowest
// corners lie above y = 0 is.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#declare Paint = texture {
    pigment { color rgb <0.92, 0.9, 0.84> }
    finish { ambient 0.08 diffuse 0.8 phong 0.3 }
}
#declare Brass = texture {
    pigment { color rgb <0.75, 0.55, 0.2> }
    finish { ambient 0.08 diffuse 0.7 phong 0.6 }
}

#ifdef (True_dome)
    #ifndef (True_base)
        #declare True_base = 0;
    #end
    #declare Dome = intersection {
        sphere { 0, 1 } plane { -y, -True_base }
        translate -True_base * y
        texture { Paint }
    }
#else
    #declare brevane_hub_texture = Brass
    #include "brevane.inc"
    #declare Dome = object {
        brevane_hemisphere
        translate -brevane_base_height * y
        texture { Paint }
    }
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

object { Dome }
