// The smallest scene that shows the dome, as the manual page gives it:
//   brevane > brevane.inc
//   povray +Iscene.pov +Oscene.png
#version 3.7;
global_settings { assumed_gamma 1.0 }
#include "brevane.inc"
camera { location <0, 0, -6> look_at <0, 0, 0> angle 30 }
light_source { <-4, 6, -8> color rgb 1 }
object { brevane pigment { color rgb <1, 0.6, 0.2> } }
