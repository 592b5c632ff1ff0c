// The finest splits a run may ask for: those whose meshes keep their
// counts and indices within the 32-bit integers of POV-Ray and of the
// common readers of the other formats, whatever the format.
#pragma once

#include <cstdint>

#include "geometry/base.h"
#include "surface/dual.h"

namespace brevane::surface {

// The most faces a mesh may have.
inline constexpr std::uint64_t most_faces = (std::uint64_t{1} << 31) - 1;

// The deepest split and the highest frequency of base whose every mesh
// has its counts and indices within the 32-bit integers of POV-Ray and of
// the common readers of the other formats, 2^31 - 1:
// n^2 faces in the face unit, and when closed F n^2 in the sphere, with
// F faces in the base.
int deepest_split(geometry::base_kind base, bool closed);
std::uint64_t highest_frequency(geometry::base_kind base, bool closed);

// The same for a pattern (b, c) of class II or III: the largest T = b^2 +
// bc + c^2, T faces in the face unit (and in each part of the dome), and F T
// in the whole sphere.
std::uint64_t largest_pattern(geometry::base_kind base, bool closed);

// The same for a dual of form form, of any split: the largest T (n^2 of
// class I, 4^depth of the recursive split) whose dual's mesh keeps its
// counts within 2^31 - 1: 2 F T - 4 triangles flat (F T corners), 3 F T on
// the sphere, fanned from their centres (F T + F T / 2 + 2 vertices).
std::uint64_t largest_dual(geometry::base_kind base, dual_form form);

// The largest mesh a run writes, whose counts its split's limits keep
// within 2^31 - 1: the face unit, the whole sphere (or its dome), or one of
// them as a frame's closed struts and hubs (frame_solids.h) or as
// a hollow shell (shell.h).
enum class largest_mesh { face, sphere, face_frame, sphere_frame, face_shell, sphere_shell };

// The faces of that mesh of base with n triangles' sides along each side of
// a face, at most (the dome's shell's band is counted as long as its rim
// can be): n^2 and F n^2 for the face unit and the sphere, with F faces in
// the base; 44 for each strut and 180 for each hub of the frame, 3 n (n + 1)
// / 2 and (n + 1) (n + 2) / 2 of them in the face unit, 3 F n^2 / 2 and F
// n^2 / 2 + 2 in the sphere; twice the faces and two for each edge of the
// shell, 3 n of them along the face unit and at most 8 F n + 64 along the
// dome's rim.
std::uint64_t largest_faces(geometry::base_kind base, largest_mesh what, std::uint64_t n);

// The deepest split and the highest frequency whose largest mesh what has
// at most 2^31 - 1 faces (and so fewer vertices).
int deepest_split(geometry::base_kind base, largest_mesh what);
std::uint64_t highest_frequency(geometry::base_kind base, largest_mesh what);

}  // namespace brevane::surface
