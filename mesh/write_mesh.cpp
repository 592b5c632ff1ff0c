#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::mesh {

void write_mesh() {
    scene::write_joints_heading();
    while (first_joint != nullptr) {
        joint* j = first_joint;
        first_joint = j->next;
        scene::write_sphere(j->v, joint_radius);
        delete j;
    }
    scene::write_edges_heading();
    while (first_edge != nullptr) {
        edge* e = first_edge;
        first_edge = e->next;
        scene::write_cone(e->a, e->b, pipe_radius);
        delete e;
    }
    // The lists are empty now; this drops the indexes that pointed into them.
    release_lists();
}

}  // namespace brevane::mesh
