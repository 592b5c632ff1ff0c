// The closed sphere as a subtracted object: a block with a spherical cavity
// and a hollow shell, both cut open at the front. A solid that is taken
// away, or whose inside is seen, must be one closed mesh2 (-c, whole by
// default): the pieces of --solid=placed would show their shared walls
// here as fins. POV-Ray 3.7. Generate the include, then render:
//   build/brevane-mesh2 -b icosahedron -f 6 -c -s > brevane.inc
//   povray +Iexamples/hollow.pov +Ohollow.png +W480 +H360 +A0.3 -D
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

camera { location <0, 2.2, -6.5> look_at <0, 0, 0> angle 44 }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, 3, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

#declare Clay = texture {
    pigment { color rgb <0.95, 0.62, 0.18> }
    finish { ambient 0.08 diffuse 0.8 phong 0.4 }
}

// A block with the sphere taken out, its front cut away.
difference {
    box { -1.1, 1.1 }
    object { Ball }
    plane { z, -0.2 }
    texture { Clay }
    translate -1.3 * x
}

// A shell: the sphere less a smaller one, its front cut away.
difference {
    object { Ball }
    object { Ball scale 0.85 }
    plane { z, -0.2 }
    texture { Clay }
    translate 1.3 * x
}
