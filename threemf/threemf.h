// One mesh of the surface (surface/mesh.h) as a 3MF package, the 3D
// Manufacturing Format's core package: a zip archive (text/zip.h),
// every part stored, of
//
//   [Content_Types].xml   the parts' content types
//   _rels/.rels           the package's start part: the model
//   3D/3dmodel.model      the model, in millimetres:
//
//   <model unit="millimeter" ...>
//   <resources>
//   <object id="1" type="model" name="NAME">
//   <mesh>
//   <vertices>
//   <vertex x="..." y="..." z="..."/>       each vertex, numbered from 0
//   </vertices>
//   <triangles>
//   <triangle v1="a" v2="b" v3="c"/>        each face, wound outwards
//   </triangles>
//   </mesh>
//   </object>
//   </resources>
//   <build>
//   <item objectid="1" transform="1 0 0 0 1 0 0 0 1 x y z"/>
//   </build>
//   </model>
//
// Every coordinate with ten decimals, as the POV-Ray text writes it, times
// the radius, in the mesh's frame (3MF's is right-handed, z up); the build
// item moves the object by whole translation alone into the positive
// octant, its lowest corner of the box at the origin, as 3MF's readers
// expect, standing on the build plate. An object of type model is a closed
// solid: 3MF's type for an open surface, "surface", is one a build may not
// hold in the slicers tried (PrusaSlicer reads no model at all), so the
// open surface is not written. 3MF keeps no normals and no uv.
#pragma once

#include <cstdint>

#include "surface/mesh.h"
#include "text/coordinate_texts.h"
#include "text/mesh_style.h"
#include "text/sink.h"
#include "text/zip.h"

namespace brevane::threemf {

class threemf_writer {
  public:
    // Takes the zip writer's block, and for a mesh whose vertices are moves
    // of kept points (kept_points of them, 0 for any other) the table of the
    // kept points' coordinates' texts, 36 bytes a point, before any text.
    // ready() is false when they cannot be had.
    explicit threemf_writer(std::uint64_t kept_points) : texts_(kept_points) {}
    threemf_writer(const threemf_writer&) = delete;
    threemf_writer& operator=(const threemf_writer&) = delete;

    bool ready() const { return texts_.ready() && zip_.ready(); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return texts_.table_bytes() + zip_.table_bytes(); }

    // Writes m, a solid. Stops working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    text::coordinate_texts texts_;
    text::zip_writer zip_;
};

}  // namespace brevane::threemf
