// A sphere with a picture wrapped round it: brevane-mesh2's uv with
// uv_mapping (left), and POV-Ray's spherical map on a true sphere (right).
// Any 2:1 picture will do; examples/map.pov makes one. POV-Ray 3.7.
// Generate the include and the map, then render:
//   build/brevane-mesh2 -b icosahedron -f 16 -s -u > brevane.inc
//   povray +Iexamples/map.pov +Omap.png +W720 +H360 -D
//   povray +Iexamples/mapped.pov +Omapped.png +W640 +H320 +A0.3 -D
// With Declare=Mesh_alone=1 or Declare=Sphere_alone=1 it draws one alone,
// in the middle.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#ifndef (Sphere_alone)
    #include "brevane.inc"
#end

camera { location <0, 0, -9> look_at <0, 0, 0> angle 30 right x * image_width / image_height }
light_source { <-4, 6, -8> color rgb 1 }
light_source { <6, -2, -4> color rgb 0.3 shadowless }
background { color rgb <0.05, 0.07, 0.12> }

#declare Finish = finish { ambient 0.15 diffuse 0.85 }
#ifndef (Sphere_alone)
    #declare Mapped = object {
        brevane
        texture { uv_mapping pigment { image_map { png "map.png" interpolate 2 } } finish { Finish } }
    }
#end
#declare Sphere = sphere {
    0, 1
    texture { pigment { image_map { png "map.png" map_type 1 interpolate 2 } } finish { Finish } }
}
#ifdef (Mesh_alone)
    object { Mapped rotate <-25, 30, 0> }
#else
    #ifdef (Sphere_alone)
        object { Sphere rotate <-25, 30, 0> }
    #else
        object { Mapped rotate <-25, 30, 0> translate <-1.2, 0, 0> }
        object { Sphere rotate <-25, 30, 0> translate <1.2, 0, 0> }
    #end
#end
