// A map for examples/mapped.pov: a 2:1 picture with a meridian every 30
// degrees and a parallel every 30, on bands of colour, to wrap round a
// sphere. POV-Ray 3.7. Render it at twice its height in width:
//   povray +Iexamples/map.pov +Omap.png +W720 +H360 -D
#version 3.7;
global_settings { assumed_gamma 1.0 }

camera { orthographic location <0.5, 0.5, -1> direction z right x up y }

plane {
    z, 0
    texture {
        pigment {
            gradient x
            color_map {
                [0.00 color rgb <0.85, 0.25, 0.20>]
                [0.33 color rgb <0.95, 0.80, 0.25>]
                [0.66 color rgb <0.20, 0.60, 0.85>]
                [1.00 color rgb <0.85, 0.25, 0.20>]
            }
        }
        finish { ambient 1 diffuse 0 }
    }
    // Meridians and parallels, dark lines 30 degrees apart.
    texture {
        pigment {
            gradient x frequency 12
            color_map { [0.00 color rgbt <0, 0, 0, 0>] [0.04 color rgbt <0, 0, 0, 0>] [0.04 color rgbt 1] [1 color rgbt 1] }
        }
        finish { ambient 1 diffuse 0 }
    }
    texture {
        pigment {
            gradient y frequency 6
            color_map { [0.00 color rgbt <0, 0, 0, 0>] [0.04 color rgbt <0, 0, 0, 0>] [0.04 color rgbt 1] [1 color rgbt 1] }
        }
        finish { ambient 1 diffuse 0 }
    }
}
