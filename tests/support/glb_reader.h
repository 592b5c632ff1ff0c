// A reader of glTF 2.0 binary files (.glb) of the tests' own, sharing no
// code with the program: the header and its two chunks as the
// format lays them out, the JSON read into plain values, and the
// accessors the meshes name checked against their buffer views, their
// indices against their vertices and their declared bounds against their
// floats. The scene's nodes are placed by their matrices.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::test {

// A JSON value.
struct json {
    enum class kind { null, boolean, number, string, array, object };
    kind is = kind::null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<json> items;              // of an array
    std::map<std::string, json> members;  // of an object

    // The member named, or a null value.
    const json& operator[](const std::string& name) const;
    const json& operator[](std::size_t k) const;
    bool has(const std::string& name) const { return members.count(name) != 0; }
};

// Reads a JSON text; error names what went wrong where.
json parse_json(std::string_view text, std::string* error);

// A mesh as the file holds it, and where its nodes place it.
struct glb_mesh {
    std::string name;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<std::uint32_t> indices;
};

struct glb_placement {
    std::size_t mesh;
    std::array<double, 16> matrix;  // column-major, as glTF writes it
    std::string node;
};

struct glb_read_result {
    json doc;
    std::vector<glb_mesh> meshes;
    std::vector<glb_placement> placed;  // every node with a mesh, under the scene
    std::size_t nodes = 0;
    std::string error;

    bool ok() const { return error.empty(); }
};

glb_read_result read_glb(std::string_view bytes);

// p placed by a column-major matrix.
std::array<double, 3> place_point(const std::array<double, 16>& m, const std::array<float, 3>& p);

}  // namespace brevane::test
