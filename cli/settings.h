// brevane's settings: process-wide values, written only while the options
// are read and read by the run driver after.
#pragma once

namespace brevane {

inline constexpr int triangle_mode = 1;
inline constexpr int mesh_mode = 2;

inline constexpr int default_rec_depth = 3;
inline constexpr double default_pipe_radius = 0.01;
inline constexpr double default_joint_radius = 0.015;

struct run_settings {
    // 1 writes flat triangles, 2 (mesh_mode) a framework of joints and pipes.
    int mode = triangle_mode;
    // Levels of four-way subdivision; never 0.
    int rec_depth = default_rec_depth;
    // Cone radius of every edge in mesh mode; positive and finite.
    double pipe_radius = default_pipe_radius;
    // Sphere radius of every joint in mesh mode; positive and finite.
    double joint_radius = default_joint_radius;
};

// The settings of this run; settings = {} restores the defaults.
inline run_settings settings;

}  // namespace brevane
