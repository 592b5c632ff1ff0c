// A solid dome standing on a floor: brevane-mesh2's closed sphere cut by two
// planes, the floor's and one across the front, whose cut faces show that
// the mesh is a solid. POV-Ray 3.7. Generate the include, then render:
//   build/brevane-mesh2 -c -s -r 5 > brevane.inc
//   povray +Iexamples/solid.pov +Osolid.png +W480 +H360 +A0.3 -D
// With Declare=True_sphere=1 on POV-Ray's command line the scene uses a true
// sphere instead, for comparison.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#ifdef (True_sphere)
    #declare Ball = sphere { 0, 1 }
#else
    #include "brevane.inc"
    #declare Ball = object { brevane }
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

intersection {
    object { Ball }
    plane { -y, 0 }
    plane { -z, 0.3 }
    texture {
        pigment { color rgb <0.95, 0.62, 0.18> }
        finish { ambient 0.08 diffuse 0.8 phong 0.4 }
    }
}
