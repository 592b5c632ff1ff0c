#!/usr/bin/env python3
"""brevane-mesh2's glTF binary read back by a plain reader of its own, which
shares no code with the program: the GLB's header and chunks as the
format lays them out, every accessor within its buffer view and its
declared bounds those of its floats, and the scene's nodes placed by their
matrices. For a table of cases over the bases, splits, objects and options:

- the vertices, placed by the nodes, are the OBJ's of the same command as a
  set, within 1e-6 of the radius (both are right-handed, y up);
- every triangle is wound outward seen from outside (its normal points away
  from the centre; a closed solid's signed volume is that of the OBJ);
- every normal has unit length, and with uv every face's uv triangle is
  wound as the face (glTF's v runs down the picture: positive area in
  (u, 1 - v));
- an object made of copies holds one mesh of its face unit and a node for
  each copy: the icosahedron's sphere at frequency 64 in at most a tenth of
  the bytes of the same sphere as one flat mesh.

Usage: gltf_test.py BREVANE-MESH2
"""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
failures = []


def fail(case, what):
    failures.append(f"{case}: {what}")


def run(args, path):
    r = subprocess.run([PROGRAM, *args, "-o", path], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: status {r.returncode}: {r.stderr}")


def read_glb(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2, "not a glTF 2.0 binary"
    assert length == len(data), f"header's length {length}, file's {len(data)}"
    json_length, json_type = struct.unpack_from("<II", data, 12)
    assert json_type == 0x4E4F534A and json_length % 4 == 0
    doc = json.loads(data[20:20 + json_length].decode("utf-8"))
    at = 20 + json_length
    bin_length, bin_type = struct.unpack_from("<II", data, at)
    assert bin_type == 0x004E4942 and at + 8 + bin_length == len(data)
    assert doc["buffers"][0]["byteLength"] == bin_length
    return doc, data[at + 8:]


def accessor(doc, binary, k):
    a = doc["accessors"][k]
    view = doc["bufferViews"][a["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3}[a["type"]]
    code = {5126: "f", 5125: "I"}[a["componentType"]]
    size = 4 * width * a["count"]
    assert size <= view["byteLength"], "an accessor past its view"
    start = view["byteOffset"] + a.get("byteOffset", 0)
    values = struct.unpack_from(f"<{width * a['count']}{code}", binary, start)
    items = [values[i:i + width] for i in range(0, len(values), width)]
    if "min" in a:
        for c in range(width):
            assert min(v[c] for v in items) == a["min"][c], "min is not the floats' own"
            assert max(v[c] for v in items) == a["max"][c], "max is not the floats' own"
    return items


def matrix_of(node):
    m = node.get("matrix")
    if m is None:
        return [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return [[m[col * 4 + row] for col in range(4)] for row in range(4)]


def times(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def apply(m, p):
    return tuple(sum(m[i][k] * p[k] for k in range(3)) + m[i][3] for i in range(3))


def placed_meshes(doc):
    """Each mesh index with the world matrix of every node that places it."""
    out = []

    def walk(n, world):
        node = doc["nodes"][n]
        w = times(world, matrix_of(node))
        if "mesh" in node:
            out.append((node["mesh"], w))
        for c in node.get("children", []):
            walk(c, w)

    identity = matrix_of({})
    for n in doc["scenes"][doc["scene"]]["nodes"]:
        walk(n, identity)
    return out


def obj_mesh(path):
    v, faces = [], []
    for line in open(path):
        w = line.split()
        if w and w[0] == "v":
            v.append(tuple(float(x) for x in w[1:4]))
        elif w and w[0] == "f":
            faces.append([int(c.split("/")[0]) - 1 for c in w[1:4]])
    return v, faces


class Welded:
    """Points, each kept once: a point within the tolerance of one kept is
    that one."""

    def __init__(self, tolerance):
        self.tolerance = tolerance
        self.cells = {}
        self.points = []

    def near(self, p):
        k = [math.floor(x / self.tolerance) for x in p]
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    for q in self.cells.get((k[0] + dx, k[1] + dy, k[2] + dz), ()):
                        if max(abs(q[i] - p[i]) for i in range(3)) <= self.tolerance:
                            return q
        return None

    def add(self, p):
        if self.near(p) is None:
            k = tuple(math.floor(x / self.tolerance) for x in p)
            self.cells.setdefault(k, []).append(p)
            self.points.append(p)


def signed_volume(triangles):
    return sum(a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]) for a, b, c in triangles) / 6


def check(case, args, radius=1.0, closed=False):
    with tempfile.TemporaryDirectory() as d:
        glb, obj = os.path.join(d, "m.glb"), os.path.join(d, "m.obj")
        run(args, glb)
        run(args, obj)
        doc, binary = read_glb(glb)
        world = []
        triangles = []
        for mesh, m in placed_meshes(doc):
            prim = doc["meshes"][mesh]["primitives"][0]
            attributes = prim["attributes"]
            points = accessor(doc, binary, attributes["POSITION"])
            indices = [i[0] for i in accessor(doc, binary, prim["indices"])]
            placed = [apply(m, p) for p in points]
            world.extend(placed)
            if "NORMAL" in attributes:
                for n in accessor(doc, binary, attributes["NORMAL"]):
                    if abs(math.sqrt(sum(x * x for x in n)) - 1) > 1e-6:
                        fail(case, f"a normal of length {math.sqrt(sum(x * x for x in n))}")
                        break
            uv = accessor(doc, binary, attributes["TEXCOORD_0"]) if "TEXCOORD_0" in attributes else None
            for t in range(0, len(indices), 3):
                a, b, c = (placed[indices[t + k]] for k in range(3))
                e1 = [b[i] - a[i] for i in range(3)]
                e2 = [c[i] - a[i] for i in range(3)]
                n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                     e1[0] * e2[1] - e1[1] * e2[0])
                centre = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
                triangles.append((a, b, c))
                if not closed and sum(n[i] * centre[i] for i in range(3)) <= 0:
                    fail(case, f"triangle {t // 3} of mesh {mesh} wound inward")
                    break
                if uv is not None:
                    (u0, v0), (u1, v1), (u2, v2) = (uv[indices[t + k]] for k in range(3))
                    v0, v1, v2 = 1 - v0, 1 - v1, 1 - v2
                    if (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0) <= 0:
                        fail(case, f"triangle {t // 3}'s uv wound against it, or of no area")
                        break
        # The same points as the OBJ's, as a set, within 1e-6 of the radius:
        # each placed point welded to one within that, every OBJ vertex near
        # one, and as many of them.
        theirs, faces = obj_mesh(obj)
        if closed:
            volume = signed_volume(triangles)
            expected = signed_volume([[theirs[i] for i in f] for f in faces])
            if not volume > 0 or abs(volume - expected) > 1e-6 * abs(expected):
                fail(case, f"a solid of volume {volume}, the OBJ's {expected}")
        ours = Welded(1e-6 * radius)
        for p in world:
            ours.add(p)
        for p in theirs:
            if ours.near(p) is None:
                fail(case, f"the OBJ's vertex {p} is no placed vertex")
                break
        mine = Welded(1e-6 * radius)
        for p in theirs:
            mine.add(p)
        if len(ours.points) != len(mine.points):
            fail(case, f"{len(ours.points)} placed vertices, the OBJ has {len(mine.points)}")
        return doc, os.path.getsize(glb)


cases = [
    ("icosahedron sphere", ["-b", "icosahedron", "-f", "4"]),
    ("icosahedron smooth", ["-b", "icosahedron", "-f", "5", "-s"]),
    ("icosahedron mapped", ["-b", "icosahedron", "-f", "4", "-u"]),
    ("icosahedron closed", ["-b", "icosahedron", "-f", "4", "-c"], 1.0, True),
    ("3V 5/8 dome", ["-b", "icosahedron", "-f", "3", "--object=dome", "--cut=-0.19"]),
    ("octahedron turned", ["-r", "3"]),
    ("octahedron dome", ["-r", "3", "--object=dome", "-s"]),
    ("octahedron face", ["-r", "3", "--object=face"]),
    ("octahedron cut", ["-b", "octahedron", "-f", "3", "--cut=0.3", "--object=dome"]),
    ("tetrahedron mapped", ["-b", "tetrahedron", "-f", "5", "-u"]),
    ("tetrahedron dome", ["-b", "tetrahedron", "-f", "5", "--object=dome"]),
    ("a dome of 50 m", ["-b", "icosahedron", "-f", "6", "--object=dome", "--radius=50"], 50.0),
]
for c in cases:
    try:
        check(*c)
    except (AssertionError, RuntimeError, KeyError) as e:
        fail(c[0], f"{type(e).__name__}: {e}")

# The sphere of copies: one mesh of the face unit and 20 nodes, against the
# same sphere as one flat mesh (the closed sphere is its own triangles).
try:
    doc, placed_bytes = check("icosahedron 64", ["-b", "icosahedron", "-f", "64"])
    if len(doc["meshes"]) != 1 or len(placed_meshes(doc)) != 20:
        fail("icosahedron 64", f"{len(doc['meshes'])} meshes placed {len(placed_meshes(doc))} times")
    with tempfile.TemporaryDirectory() as d:
        flat = os.path.join(d, "flat.glb")
        run(["-b", "icosahedron", "-f", "64", "-c"], flat)
        ratio = placed_bytes / os.path.getsize(flat)
        if ratio > 0.1:
            fail("icosahedron 64", f"{ratio:.3f} of the flat mesh's bytes")
except (AssertionError, RuntimeError, KeyError) as e:
    fail("icosahedron 64", f"{type(e).__name__}: {e}")

# A frame: a prism mesh for each kind of strut, in its own material, and the
# ball, placed by a node for each strut and hub; the cut list's 165 struts of
# three kinds and 61 hubs for the 3V 5/8 dome, every strut's prism from the
# centre of one hub to another's, as its kind's length says.
try:
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "frame.glb")
        run(["--frame", "-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=3"], path)
        doc, binary = read_glb(path)
        kinds = [m for m in doc["meshes"] if "_strut_" in m["name"]]
        hubs = [n for n in doc["nodes"] if "_hub_" in n["name"]]
        struts = [n for n in doc["nodes"] if "_strut_" in n["name"]]
        if (len(kinds), len(struts), len(hubs)) != (3, 165, 61):
            fail("3V frame", f"{len(kinds)} kinds, {len(struts)} struts, {len(hubs)} hubs")
        if len({p["primitives"][0]["material"] for p in doc["meshes"]}) != len(doc["meshes"]):
            fail("3V frame", "the kinds and the hubs share a material")
        centres = Welded(1e-6 * 3)
        for n in hubs:
            centres.add(tuple(n["translation"]))
        for n in struts:
            m = matrix_of(n)
            prism = doc["meshes"][n["mesh"]]["primitives"][0]["attributes"]["POSITION"]
            length = doc["accessors"][prism]["max"][2]
            ends = [apply(m, (0, 0, 0)), apply(m, (0, 0, length))]
            if any(centres.near(e) is None for e in ends):
                fail("3V frame", f"strut {n['name']} ends at no hub")
                break
except (AssertionError, RuntimeError, KeyError) as e:
    fail("3V frame", f"{type(e).__name__}: {e}")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
