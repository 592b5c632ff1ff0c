#include "tests/support/glb_reader.h"

#include <cstring>
#include <functional>

namespace brevane::test {

namespace {

const json& null_value() {
    static const json null;
    return null;
}

// A recursive descent over the text, as RFC 8259 has it.
class json_parser {
  public:
    explicit json_parser(std::string_view text) : text_(text) {}

    json value(int depth) {
        space();
        if (depth > 64) return fail("nested too deep");
        if (at_ >= text_.size()) return fail("a value missing");
        const char c = text_[at_];
        json v;
        if (c == '{') {
            v.is = json::kind::object;
            at_++;
            space();
            if (take('}')) return v;
            do {
                space();
                json key = string();
                space();
                if (!take(':')) return fail("':' missing");
                v.members[key.string] = value(depth + 1);
                space();
            } while (take(','));
            if (!take('}')) return fail("'}' missing");
        } else if (c == '[') {
            v.is = json::kind::array;
            at_++;
            space();
            if (take(']')) return v;
            do {
                v.items.push_back(value(depth + 1));
                space();
            } while (take(','));
            if (!take(']')) return fail("']' missing");
        } else if (c == '"') {
            v = string();
        } else if (text_.substr(at_, 4) == "true" || text_.substr(at_, 5) == "false") {
            v.is = json::kind::boolean;
            v.boolean = c == 't';
            at_ += v.boolean ? 4 : 5;
        } else if (text_.substr(at_, 4) == "null") {
            at_ += 4;
        } else {
            v = number();
        }
        return v;
    }

    bool done() {
        space();
        return at_ == text_.size();
    }
    std::string error;

  private:
    json fail(const char* what) {
        if (error.empty()) error = std::string(what) + " at byte " + std::to_string(at_);
        at_ = text_.size();
        return {};
    }
    void space() {
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) != nullptr) at_++;
    }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            at_++;
            return true;
        }
        return false;
    }
    json string() {
        json v;
        v.is = json::kind::string;
        if (!take('"')) return fail("'\"' missing");
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character in a string");
            if (c == '\\') {
                if (at_ >= text_.size()) return fail("an escape cut short");
                const char e = text_[at_++];
                const char* from = "\"\\/bfnrt";
                const char* to = "\"\\/\b\f\n\r\t";
                const char* k = std::strchr(from, e);
                if (e == 'u') {
                    if (at_ + 4 > text_.size()) return fail("a \\u cut short");
                    at_ += 4;  // the names written are never escaped so
                    c = '?';
                } else if (k == nullptr) {
                    return fail("an unknown escape");
                } else {
                    c = to[k - from];
                }
            }
            v.string += c;
        }
        if (!take('"')) return fail("a string not closed");
        return v;
    }
    json number() {
        const std::size_t start = at_;
        if (take('-')) {
        }
        auto digits = [&] {
            const std::size_t d = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') at_++;
            return at_ > d;
        };
        if (!digits()) return fail("not a value");
        if (text_[start] == '0' || (text_[start] == '-' && text_[start + 1] == '0')) {
            if (at_ - start > (text_[start] == '-' ? 2u : 1u)) return fail("a leading zero");
        }
        if (take('.') && !digits()) return fail("no digits after '.'");
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return fail("no digits in an exponent");
        }
        json v;
        v.is = json::kind::number;
        v.number = std::stod(std::string(text_.substr(start, at_ - start)));
        return v;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::uint32_t u32_at(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; k--) v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}

float f32_at(std::string_view b, std::size_t at) {
    const std::uint32_t bits = u32_at(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

const json& json::operator[](const std::string& name) const {
    const auto k = members.find(name);
    return k == members.end() ? null_value() : k->second;
}

const json& json::operator[](std::size_t k) const {
    return k < items.size() ? items[k] : null_value();
}

json parse_json(std::string_view text, std::string* error) {
    json_parser p(text);
    json v = p.value(0);
    if (p.error.empty() && !p.done()) p.error = "text after the value";
    *error = p.error;
    return v;
}

std::array<double, 3> place_point(const std::array<double, 16>& m, const std::array<float, 3>& p) {
    std::array<double, 3> r{};
    for (int i = 0; i < 3; i++) {
        r[i] = m[i] * p[0] + m[4 + i] * p[1] + m[8 + i] * p[2] + m[12 + i];
    }
    return r;
}

glb_read_result read_glb(std::string_view b) {
    glb_read_result r;
    auto fail = [&](const std::string& what) {
        if (r.error.empty()) r.error = what;
        return r;
    };
    if (b.size() < 28 || u32_at(b, 0) != 0x46546C67 || u32_at(b, 4) != 2) {
        return fail("not a glTF 2.0 binary");
    }
    if (u32_at(b, 8) != b.size()) return fail("the header's length is not the file's");
    const std::uint32_t json_length = u32_at(b, 12);
    if (u32_at(b, 16) != 0x4E4F534A || json_length % 4 != 0 || 20 + json_length + 8 > b.size()) {
        return fail("no JSON chunk of whole words first");
    }
    const std::size_t bin_at = 20 + json_length;
    const std::uint32_t bin_length = u32_at(b, bin_at);
    if (u32_at(b, bin_at + 4) != 0x004E4942 || bin_at + 8 + bin_length != b.size()) {
        return fail("no BIN chunk to the file's end after it");
    }
    const std::string_view bin = b.substr(bin_at + 8, bin_length);
    std::string error;
    r.doc = parse_json(b.substr(20, json_length), &error);
    if (!error.empty()) return fail("the JSON: " + error);
    const json& d = r.doc;
    if (d["asset"]["version"].string != "2.0") return fail("no asset of version 2.0");
    if (d["buffers"][0]["byteLength"].number != bin_length) {
        return fail("the buffer's length is not the BIN chunk's");
    }
    // An accessor's values, checked against its view, the buffer and its
    // bounds.
    auto values = [&](const json& index, int width, bool floats, auto&& each) {
        const json& a = d["accessors"][static_cast<std::size_t>(index.number)];
        if (a.is != json::kind::object) return false;
        const json& view = d["bufferViews"][static_cast<std::size_t>(a["bufferView"].number)];
        const auto count = static_cast<std::size_t>(a["count"].number);
        const auto offset = static_cast<std::size_t>(view["byteOffset"].number);
        const auto length = static_cast<std::size_t>(view["byteLength"].number);
        if (a["componentType"].number != (floats ? 5126 : 5125) || 4 * width * count > length ||
            offset + length > bin.size() || offset % 4 != 0) {
            return false;
        }
        for (std::size_t k = 0; k < count * width; k++) {
            each(k, offset + 4 * k);
        }
        return true;
    };
    for (const json& m : d["meshes"].items) {
        glb_mesh mesh;
        mesh.name = m["name"].string;
        const json& p = m["primitives"][0];
        const json& attributes = p["attributes"];
        bool read = values(attributes["POSITION"], 3, true, [&](std::size_t k, std::size_t at) {
            if (k % 3 == 0) mesh.positions.push_back({});
            mesh.positions.back()[k % 3] = f32_at(bin, at);
        });
        if (attributes.has("NORMAL")) {
            read =
                read && values(attributes["NORMAL"], 3, true, [&](std::size_t k, std::size_t at) {
                    if (k % 3 == 0) mesh.normals.push_back({});
                    mesh.normals.back()[k % 3] = f32_at(bin, at);
                });
        }
        if (attributes.has("TEXCOORD_0")) {
            read = read &&
                   values(attributes["TEXCOORD_0"], 2, true, [&](std::size_t k, std::size_t at) {
                       if (k % 2 == 0) mesh.uvs.push_back({});
                       mesh.uvs.back()[k % 2] = f32_at(bin, at);
                   });
        }
        read = read && values(p["indices"], 1, false, [&](std::size_t, std::size_t at) {
                   mesh.indices.push_back(u32_at(bin, at));
               });
        if (!read) return fail("mesh " + mesh.name + ": an accessor past its view or the buffer");
        if (mesh.indices.size() % 3 != 0) return fail("mesh " + mesh.name + ": not triangles");
        for (std::uint32_t i : mesh.indices) {
            if (i >= mesh.positions.size()) return fail("mesh " + mesh.name + ": an index past");
        }
        // The bounds declared are the floats' own.
        const json& a = d["accessors"][static_cast<std::size_t>(attributes["POSITION"].number)];
        for (int c = 0; c < 3; c++) {
            float low = mesh.positions.empty() ? 0 : mesh.positions[0][c], high = low;
            for (const auto& q : mesh.positions) {
                low = std::min(low, q[c]);
                high = std::max(high, q[c]);
            }
            if (a["min"][c].number != low || a["max"][c].number != high) {
                return fail("mesh " + mesh.name + ": its bounds are not its floats'");
            }
        }
        r.meshes.push_back(std::move(mesh));
    }
    // The nodes under the scene, each placed by its parents' matrices.
    r.nodes = d["nodes"].items.size();
    std::vector<bool> met(r.nodes, false);
    std::function<bool(std::size_t, const std::array<double, 16>&, int)> walk =
        [&](std::size_t n, const std::array<double, 16>& parent, int depth) {
            if (n >= r.nodes || met[n] || depth > 64) return false;
            met[n] = true;
            const json& node = d["nodes"][n];
            std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            if (node.has("matrix")) {
                for (int k = 0; k < 16; k++) m[k] = node["matrix"][k].number;
            }
            std::array<double, 16> world{};
            for (int col = 0; col < 4; col++) {
                for (int row = 0; row < 4; row++) {
                    double sum = 0;
                    for (int k = 0; k < 4; k++) sum += parent[4 * k + row] * m[4 * col + k];
                    world[4 * col + row] = sum;
                }
            }
            if (node.has("mesh")) {
                const auto mesh = static_cast<std::size_t>(node["mesh"].number);
                if (mesh >= r.meshes.size()) return false;
                r.placed.push_back({mesh, world, node["name"].string});
            }
            for (const json& c : node["children"].items) {
                if (!walk(static_cast<std::size_t>(c.number), world, depth + 1)) return false;
            }
            return true;
        };
    const std::array<double, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const json& n : d["scenes"][static_cast<std::size_t>(d["scene"].number)]["nodes"].items) {
        if (!walk(static_cast<std::size_t>(n.number), identity, 0)) {
            return fail("a node met twice, or naming no mesh or node");
        }
    }
    return r;
}

}  // namespace brevane::test
