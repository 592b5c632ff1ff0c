// A hollow dome for printing, standing on a floor and cut open across the
// front so that its wall and its inside show: brevane-mesh2 --shell writes
// the dome and a copy of it inside, closed along the rim by a band, as one
// closed mesh2 that CSG cuts like any solid. POV-Ray 3.7. Generate the
// include, then render:
//   build/brevane-mesh2 -b icosahedron -f 8 --object=dome --shell=0.08 > brevane.inc
//   povray +Iexamples/shell.pov +Oshell.png +W480 +H360 +A0.3 -D
// With Declare=True_shell=1 on POV-Ray's command line the scene uses a true
// half shell instead, between the unit sphere and one of radius Inner
// (Declare=Inner=..., 0.92 unless given), for comparison.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#ifdef (True_shell)
    #ifndef (Inner)
        #declare Inner = 0.92;
    #end
    #declare Shell = difference {
        sphere { 0, 1 }
        sphere { 0, Inner }
        plane { y, 0 }
    }
#else
    #include "brevane.inc"
    #declare Shell = object { brevane_hemisphere }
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

difference {
    object { Shell }
    plane { z, -0.3 }
    texture {
        pigment { color rgb <0.95, 0.62, 0.18> }
        finish { ambient 0.08 diffuse 0.8 phong 0.4 }
    }
}
