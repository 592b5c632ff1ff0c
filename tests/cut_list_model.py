#!/usr/bin/env python3
"""A plain model of brevane-mesh2's cut list (--struts), worked out afresh.

cut_list(base, split, cut, radius, allowance) builds the geodesic sphere
from its base polyhedron, picks the dome, and returns the lines of the
table as dicts keyed by the CSV's columns:

  kind, name       strings
  numbers          floats (lengths, angles in degrees, heights, areas)
  angles           a list of floats
  rim_heights      a list of floats
  dihedrals        a list of (angle, dome count, sphere count)
  counts           ints
  the sphere's base and footprint figures   the string "-"
  columns a line has no figure for are left out.

split is ("f", N) for class I frequency N or ("r", D) for D levels of
recursive midpoint splits. Only the standard library is used.
Run as a program it prints the lines: cut_list_model.py BASE f|r N [CUT [R [A]]]
"""
import math
import sys

# Lengths closer than this are one strut kind; heights closer than this
# are one row; a corner this near the cut plane lies on it.
LENGTH_TOLERANCE = 1e-9
HEIGHT_TOLERANCE = 1e-9
# Dihedral angles of one strut kind closer than this (degrees) are one run.
DIHEDRAL_TOLERANCE = 1e-6
# Hubs (and rim hubs) whose angles differ less than this are one kind.
HUB_ANGLE_TOLERANCE = 1e-4


# ---------------------------------------------------------------- vectors

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    return scale(a, 1.0 / norm(a))


def angle_between(a, b):
    """The angle between two vectors in degrees, by atan2 for accuracy near 0 and 180."""
    return math.degrees(math.atan2(norm(cross(a, b)), dot(a, b)))


# ------------------------------------------------------------------ bases

def base_corners(base):
    """The corners of the base, all on the unit sphere, the first at the top."""
    if base == "octahedron":
        return [(0.0, 1.0, 0.0), (0.0, 0.0, 1.0), (1.0, 0.0, 0.0),
                (0.0, 0.0, -1.0), (-1.0, 0.0, 0.0), (0.0, -1.0, 0.0)]
    if base == "icosahedron":
        y = 1.0 / math.sqrt(5.0)
        r = 2.0 / math.sqrt(5.0)
        corners = [(0.0, 1.0, 0.0)]
        for i in range(5):
            a = math.radians(72.0 * i)
            corners.append((r * math.cos(a), y, r * math.sin(a)))
        for i in range(5):
            a = math.radians(36.0 + 72.0 * i)
            corners.append((r * math.cos(a), -y, r * math.sin(a)))
        corners.append((0.0, -1.0, 0.0))
        return corners
    if base == "tetrahedron":
        r = math.sqrt(8.0) / 3.0
        corners = [(0.0, 1.0, 0.0)]
        for i in range(3):
            a = math.radians(120.0 * i)
            corners.append((r * math.cos(a), -1.0 / 3.0, r * math.sin(a)))
        return corners
    raise ValueError("no such base: " + base)


def outward(points, triangle):
    """The triangle's corners reordered, if need be, to run counterclockwise
    seen from outside (its normal pointing away from the centre)."""
    a, b, c = (points[i] for i in triangle)
    centre = add(add(a, b), c)
    if dot(cross(sub(b, a), sub(c, a)), centre) < 0:
        return (triangle[0], triangle[2], triangle[1])
    return tuple(triangle)


def base_faces(corners):
    """The faces of the convex polyhedron on these corners: every triple of
    corners with all the others on the inner side of its plane."""
    faces = []
    n = len(corners)
    for i in range(n):
        for j in range(i + 1, n):
            for k in range(j + 1, n):
                a, b, c = corners[i], corners[j], corners[k]
                normal = cross(sub(b, a), sub(c, a))
                sides = [dot(normal, sub(corners[m], a)) for m in range(n) if m not in (i, j, k)]
                if all(s < -1e-9 for s in sides) or all(s > 1e-9 for s in sides):
                    faces.append(outward(corners, (i, j, k)))
    return faces


# ----------------------------------------------------------------- splits

def class_one(corners, faces, n):
    """Each face's grid points (i*A + j*B + k*C)/n pushed onto the sphere,
    and its n^2 triangles. A grid point is named by the base corners it is
    made of with their weights, so that a point on an edge or a corner is
    one point for every face that has it."""
    index = {}
    points = []
    triangles = []

    def point(face, weights):
        key = tuple(sorted((face[m], w) for m, w in enumerate(weights) if w > 0))
        if key not in index:
            p = (0.0, 0.0, 0.0)
            for corner, w in key:
                p = add(p, scale(corners[corner], w / n))
            index[key] = len(points)
            points.append(normalize(p))
        return index[key]

    for face in faces:
        # Triangles pointing like the face: corners (i+1,j,k), (i,j+1,k),
        # (i,j,k+1) with i+j+k = n-1; and the others: (i,j+1,k+1),
        # (i+1,j,k+1), (i+1,j+1,k) with i+j+k = n-2.
        for i in range(n):
            for j in range(n - i):
                k = n - 1 - i - j
                triangles.append((point(face, (i + 1, j, k)), point(face, (i, j + 1, k)),
                                  point(face, (i, j, k + 1))))
        for i in range(n - 1):
            for j in range(n - 1 - i):
                k = n - 2 - i - j
                triangles.append((point(face, (i, j + 1, k + 1)), point(face, (i + 1, j, k + 1)),
                                  point(face, (i + 1, j + 1, k))))
    return points, [outward(points, t) for t in triangles]


def recursive(corners, faces, depth):
    """Each triangle split into four by its sides' midpoints pushed onto the
    sphere, depth times. A midpoint is named by the two points it halves."""
    points = list(corners)
    triangles = list(faces)
    for _ in range(depth):
        midpoints = {}

        def middle(u, v):
            key = (min(u, v), max(u, v))
            if key not in midpoints:
                midpoints[key] = len(points)
                points.append(normalize(add(points[u], points[v])))
            return midpoints[key]

        split = []
        for a, b, c in triangles:
            ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
            split += [(a, ab, ca), (ab, b, bc), (ca, bc, c), (ab, bc, ca)]
        triangles = split
    return points, [outward(points, t) for t in triangles]


def sphere(base, split):
    corners = base_corners(base)
    faces = base_faces(corners)
    how, n = split
    if how == "f":
        return class_one(corners, faces, n)
    if how == "r":
        return recursive(corners, faces, n)
    raise ValueError("no such split: " + how)


# ------------------------------------------------------------------ names

def letter(kind):
    """0 -> A, 25 -> Z, 26 -> AA, 27 -> AB, ..."""
    s = ""
    kind += 1
    while kind > 0:
        kind, r = divmod(kind - 1, 26)
        s = chr(ord("A") + r) + s
    return s


def name_of(kinds):
    letters = [letter(k) for k in kinds]
    if all(len(x) == 1 for x in letters):
        return "".join(letters)
    return ".".join(letters)


def rows_of(values, tolerance):
    """Values sorted and cut into runs closer than tolerance one to the next:
    a list of runs, each a list of (value, item) in increasing value."""
    runs = []
    for value, item in sorted(values, key=lambda vi: vi[0]):
        if runs and value - runs[-1][-1][0] < tolerance:
            runs[-1].append((value, item))
        else:
            runs.append([(value, item)])
    return runs


def less_angles(a, b):
    """Is the angle list a smaller than b, taking angles closer than 1e-6 as equal?"""
    for x, y in zip(a, b):
        if abs(x - y) > 1e-6:
            return x < y
    return False


def same_angles(a, b):
    return len(a) == len(b) and all(abs(x - y) < HUB_ANGLE_TOLERANCE for x, y in zip(a, b))


def group_by_angles(items):
    """items: (name kinds tuple, angles, payload). Kinds: the same name and
    the same angles. Returns a list of [kinds, angles, [payloads]]."""
    groups = []
    for kinds, angles, payload in items:
        for g in groups:
            if g[0] == kinds and same_angles(g[1], angles):
                g[2].append(payload)
                break
        else:
            groups.append([kinds, angles, [payload]])
    return groups


# --------------------------------------------------------------- the mesh

class Mesh:
    """The sphere's points, triangles, edges and the fan around each point."""

    def __init__(self, points, triangles):
        self.points = points
        self.triangles = triangles
        self.edge_faces = {}
        for t, (a, b, c) in enumerate(triangles):
            for u, v in ((a, b), (b, c), (c, a)):
                self.edge_faces.setdefault((min(u, v), max(u, v)), []).append(t)
        # Around point v, the triangle (v, p, q), counterclockwise seen from
        # outside, lies counterclockwise from the strut v-p to the strut v-q.
        following = [dict() for _ in points]
        for t, (a, b, c) in enumerate(triangles):
            for v, p, q in ((a, b, c), (b, c, a), (c, a, b)):
                following[v][p] = (q, t)
        self.fans = []
        for v, nxt in enumerate(following):
            start = min(nxt)
            neighbours, faces = [], []
            p = start
            while True:
                q, t = nxt[p]
                neighbours.append(p)
                faces.append(t)
                p = q
                if p == start:
                    break
            assert len(neighbours) == len(nxt), "a point's triangles are not one fan"
            self.fans.append((neighbours, faces))

    def length(self, edge):
        return norm(sub(self.points[edge[0]], self.points[edge[1]]))

    def normal(self, t):
        a, b, c = (self.points[i] for i in self.triangles[t])
        return normalize(cross(sub(b, a), sub(c, a)))

    def area(self, t):
        a, b, c = (self.points[i] for i in self.triangles[t])
        return norm(cross(sub(b, a), sub(c, a))) / 2.0

    def turn(self, v, p, q):
        """The angle, counterclockwise seen from outside, from the strut v-p to
        the strut v-q, both projected onto the tangent plane at v."""
        axis = self.points[v]
        d1 = sub(self.points[p], axis)
        d2 = sub(self.points[q], axis)
        d1 = sub(d1, scale(axis, dot(d1, axis)))
        d2 = sub(d2, scale(axis, dot(d2, axis)))
        a = math.degrees(math.atan2(dot(cross(d1, d2), axis), dot(d1, d2)))
        return a + 360.0 if a < 0 else a


def edge(u, v):
    return (min(u, v), max(u, v))


def sides(triangle):
    a, b, c = triangle
    return [edge(a, b), edge(b, c), edge(c, a)]


def dome_of(mesh, cut):
    """The triangles with no corner below y = cut (a corner within 1e-9 of
    the plane lies on it)."""
    return {t for t, tri in enumerate(mesh.triangles)
            if all(mesh.points[i][1] >= cut - HEIGHT_TOLERANCE for i in tri)}


def rim_of(mesh, dome):
    """The dome's rim hubs: points with triangles in the dome and out of it."""
    rim = []
    for v, (_, faces) in enumerate(mesh.fans):
        inside = [t in dome for t in faces]
        if any(inside) and not all(inside):
            rim.append(v)
    return rim


def dome_points(mesh, dome):
    return {i for t in dome for i in mesh.triangles[t]}


def dome_edges(mesh, dome):
    return {e for t in dome for e in sides(mesh.triangles[t])}


def rim_loop(mesh, dome):
    """The dome's rim as one loop of points, the dome lying on the left of
    each step (the direction of its triangles' sides)."""
    step = {}
    for t in dome:
        a, b, c = mesh.triangles[t]
        for u, v in ((a, b), (b, c), (c, a)):
            faces = mesh.edge_faces[edge(u, v)]
            if sum(f in dome for f in faces) == 1:
                assert u not in step, "the rim passes a point twice"
                step[u] = v
    if not step:
        return []
    start = min(step)
    loop = [start]
    while step[loop[-1]] != start:
        loop.append(step[loop[-1]])
    assert len(loop) == len(step), "the rim is more than one loop"
    return loop


def shoelace(polygon):
    """The signed area of a polygon of (x, y) corners: positive counterclockwise."""
    return sum(polygon[m - 1][0] * polygon[m][1] - polygon[m][0] * polygon[m - 1][1]
               for m in range(len(polygon))) / 2.0


def signed_volume(a, b, c, origin):
    return dot(sub(a, origin), cross(sub(b, origin), sub(c, origin))) / 6.0


def closed_sphere_volume(mesh):
    return sum(signed_volume(*(mesh.points[i] for i in tri), (0.0, 0.0, 0.0))
               for tri in mesh.triangles)


def floor_of(mesh, rim):
    """The rim's lowest hubs in order around the axis, as (x, z) at their height."""
    lowest = min(mesh.points[v][1] for v in rim)
    base = [v for v in rim if mesh.points[v][1] - lowest < HEIGHT_TOLERANCE]
    base.sort(key=lambda v: math.atan2(mesh.points[v][2], mesh.points[v][0]))
    return lowest, base


def closed_dome_volume(mesh, dome, rim):
    """The volume of the closed dome: its triangles, the flat base at the
    rim's lowest height (the floor polygon of the rim's lowest hubs), and
    between them a wall under each stretch of the rim that rises above
    the base: the pieces from the rim's path p0, p1, ..., pk (p0 and pk two
    lowest hubs one after the other around the rim) down to the base's side
    pk-p0, fanned out from p0, the first in the rim's direction. (Where the
    stretch is its own mirror image, as every class I dome's is, a fan from
    pk closes the same volume; a chiral pattern's is not.)

    By the divergence theorem, with the origin on the base's plane the
    base adds nothing, and every closing piece runs against the rim's
    direction (the dome lies on the left of each rim step)."""
    lowest = min(mesh.points[v][1] for v in rim)
    origin = (0.0, lowest, 0.0)
    volume = sum(signed_volume(*(mesh.points[i] for i in mesh.triangles[t]), origin) for t in dome)
    loop = rim_loop(mesh, dome)
    n = len(loop)
    on_base = [m for m, v in enumerate(loop) if mesh.points[v][1] - lowest < HEIGHT_TOLERANCE]
    for m, first in enumerate(on_base):
        last = on_base[(m + 1) % len(on_base)]
        steps = (last - first) % n or n
        stretch = [loop[(first + j) % n] for j in range(steps + 1)]
        wall = [mesh.points[v] for v in stretch]
        for j in range(1, len(wall) - 1):
            volume += signed_volume(wall[0], wall[j + 1], wall[j], origin)
    return volume


# -------------------------------------------------------------- the table

def cut_list(base, split, cut=0.0, radius=1.0, allowance=0.0):
    return table_of(*sphere(base, split), cut, radius, allowance)


def table_of(points, triangles, cut=0.0, radius=1.0, allowance=0.0):
    """The lines of the table of any closed sphere of triangles wound
    outwards: its points and triangles (as sphere() returns them)."""
    mesh = Mesh(points, triangles)
    R = radius
    y = [p[1] for p in points]
    dome = dome_of(mesh, cut)
    lines = []

    # Strut kinds: the lengths sorted, runs of nearly equal lengths.
    kind_of = {}
    kind_lengths = []
    for k, run in enumerate(rows_of([(mesh.length(e), e) for e in mesh.edge_faces],
                                    LENGTH_TOLERANCE)):
        kind_lengths.append(sum(v for v, _ in run) / len(run))
        for _, e in run:
            kind_of[e] = k
    the_dome_edges = dome_edges(mesh, dome)

    for k, chord in enumerate(kind_lengths):
        struts = [e for e in mesh.edge_faces if kind_of[e] == k]
        dihedrals = []
        for e in struts:
            f1, f2 = mesh.edge_faces[e]
            dihedrals.append((180.0 - angle_between(mesh.normal(f1), mesh.normal(f2)), e))
        runs = []
        for run in rows_of(dihedrals, DIHEDRAL_TOLERANCE):
            angle = sum(a for a, _ in run) / len(run)
            runs.append((angle, sum(e in the_dome_edges for _, e in run), len(run)))
        lines.append({
            "kind": "strut", "name": letter(k), "chord": chord, "length": chord * R,
            "cut_length": chord * R - 2.0 * allowance,
            "bend": math.degrees(math.asin(chord / 2.0)),
            "dihedrals": runs,
            "dome": sum(e in the_dome_edges for e in struts), "sphere": len(struts)})

    # Triangle kinds: the sorted letters of the sides; the angle opposite each.
    triangle_kinds = {}
    for t, tri in enumerate(triangles):
        corners = [points[i] for i in tri]
        opposite = []
        for m in range(3):
            # The side from corner m+1 to corner m+2 lies opposite corner m.
            u, v = tri[(m + 1) % 3], tri[(m + 2) % 3]
            a, b, c = corners[m], corners[(m + 1) % 3], corners[(m + 2) % 3]
            opposite.append((kind_of[edge(u, v)], angle_between(sub(b, a), sub(c, a))))
        opposite.sort()
        key = tuple(k for k, _ in opposite)
        triangle_kinds.setdefault(key, []).append((t, [a for _, a in opposite]))
    for key in sorted(triangle_kinds):
        members = triangle_kinds[key]
        lines.append({
            "kind": "triangle", "name": name_of(key), "angles": members[0][1],
            "area": mesh.area(members[0][0]) * R * R,
            "dome": sum(t in dome for t, _ in members), "sphere": len(members)})

    # Hub kinds: the letters around the hub from the rotation that comes
    # first, ties to the smallest angle list; the angles between neighbours.
    hubs = []
    for v, (neighbours, faces) in enumerate(mesh.fans):
        n = len(neighbours)
        letters = [kind_of[edge(v, p)] for p in neighbours]
        angles = [mesh.turn(v, neighbours[m], neighbours[(m + 1) % n]) for m in range(n)]
        best = None
        for r in range(n):
            name = tuple(letters[r:] + letters[:r])
            turned = angles[r:] + angles[:r]
            if best is None or name < best[0] or (name == best[0] and less_angles(turned, best[1])):
                best = (name, turned)
        inside = all(t in dome for t in faces)
        hubs.append((best[0], best[1], inside))
    for kinds, angles, members in sorted(group_by_angles(hubs), key=lambda g: (g[0], g[1])):
        lines.append({"kind": "hub", "name": name_of(kinds), "angles": angles,
                      "dome": sum(members), "sphere": len(members)})

    # Rim hubs: the struts in dome triangles, counterclockwise from the one
    # after a left-out triangle.
    rim = rim_of(mesh, dome)
    rim_hubs = []
    for v in rim:
        neighbours, faces = mesh.fans[v]
        n = len(neighbours)
        inside = [t in dome for t in faces]
        starts = [m for m in range(n) if inside[m] and not inside[m - 1]]
        assert len(starts) == 1, "a rim hub with more than one fan of dome triangles"
        m = starts[0]
        listed = [neighbours[m]]
        while inside[m % n]:
            m += 1
            listed.append(neighbours[m % n])
        kinds = tuple(kind_of[edge(v, p)] for p in listed)
        angles = [mesh.turn(v, listed[i], listed[i + 1]) for i in range(len(listed) - 1)]
        rim_hubs.append((kinds, angles, v))
    for kinds, angles, members in sorted(group_by_angles(rim_hubs), key=lambda g: (g[0], g[1])):
        lines.append({"kind": "rim_hub", "name": name_of(kinds), "angles": angles,
                      "dome": len(members), "sphere": 0})

    # Rim rows, from the lowest up.
    rim_rows = rows_of([(y[v], v) for v in rim], HEIGHT_TOLERANCE)
    for run in rim_rows:
        height = run[0][0]
        lines.append({"kind": "rim", "height": height * R,
                      "step": (height - rim_rows[0][0][0]) * R,
                      "dome": len(run), "sphere": 0})

    # The rim's hubs where they stand: around the rim loop, counterclockwise
    # seen from above with x to the right and z up (a positive area in
    # (x, z)), from the hub at the least angle from +x counterclockwise.
    rim_kind = {v: name_of(kinds) for kinds, _, v in rim_hubs}
    loop = rim_loop(mesh, dome)
    if loop:
        plan = [(points[v][0], points[v][2]) for v in loop]
        if shoelace(plan) < 0:
            loop.reverse()
        # A hub at +x but for rounding (a little below it) is at angle 0.
        azimuth = [a + 2 * math.pi if a < -1e-11 else a
                   for a in (math.atan2(points[v][2], points[v][0]) for v in loop)]
        first = azimuth.index(min(azimuth))
        loop = loop[first:] + loop[:first]
        lowest_rim = rim_rows[0][0][0]
        for k, v in enumerate(loop):
            lines.append({"kind": "footing", "name": str(k + 1), "hub": rim_kind[v],
                          "x": points[v][0] * R, "z": points[v][2] * R, "height": y[v] * R,
                          "riser": (y[v] - lowest_rim) * R})

    # Cuts: rows of hubs from the top; each row that is some triangle's
    # lowest, but for the one whose dome is the whole sphere.
    rows = rows_of([(-y[v], v) for v in range(len(points))], HEIGHT_TOLERANCE)
    row_of = {}
    row_height = []
    for k, run in enumerate(rows):
        row_height.append(-run[0][0])
        for _, v in run:
            row_of[v] = k
    lowest_rows = {max(row_of[i] for i in tri) for tri in triangles}
    for k in sorted(lowest_rows):
        if k == len(rows) - 1:
            continue
        value = (row_height[k] + row_height[k + 1]) / 2.0
        cut_dome = {t for t, tri in enumerate(triangles) if max(row_of[i] for i in tri) <= k}
        if len(cut_dome) == len(triangles):
            continue
        cut_rim_rows = rows_of([(y[v], v) for v in rim_of(mesh, cut_dome)], HEIGHT_TOLERANCE)
        heights = [run[0][0] * R for run in cut_rim_rows]
        lines.append({"kind": "cut", "name": value,
                      "height": (row_height[0] - row_height[k]) / 2.0,
                      "rim_heights": heights, "step": heights[-1] - heights[0],
                      "struts": len(dome_edges(mesh, cut_dome)),
                      "hubs": len(dome_points(mesh, cut_dome)), "triangles": len(cut_dome)})

    # Totals.
    the_dome_points = dome_points(mesh, dome)
    dome_heights = [y[v] for v in the_dome_points]
    if rim:
        lowest, base_hubs = floor_of(mesh, rim)
        corners = [(points[v][0], points[v][2]) for v in base_hubs]
        floor_area = abs(sum(corners[m][0] * corners[m - 1][1] - corners[m - 1][0] * corners[m][1]
                             for m in range(len(corners)))) / 2.0
        floor_perimeter = sum(math.dist(corners[m], corners[m - 1]) for m in range(len(corners)))
        dome_volume = closed_dome_volume(mesh, dome, rim)
        footprint = [(points[v][0], points[v][2]) for v in rim_loop(mesh, dome)]
        footprint_area = abs(shoelace(footprint))
        footprint_perimeter = sum(math.dist(footprint[m], footprint[m - 1])
                                  for m in range(len(footprint)))
    elif dome:
        # The whole sphere: no rim, no floor.
        floor_area = floor_perimeter = footprint_area = footprint_perimeter = 0.0
        dome_volume = closed_sphere_volume(mesh)
    else:
        floor_area = floor_perimeter = footprint_area = footprint_perimeter = 0.0
        dome_volume = 0.0
    totals = [
        ("struts", len(the_dome_edges), len(mesh.edge_faces)),
        ("hubs", len(the_dome_points), len(points)),
        ("triangles", len(dome), len(triangles)),
        ("strut_length", sum(mesh.length(e) for e in the_dome_edges) * R,
         sum(mesh.length(e) for e in mesh.edge_faces) * R),
        ("area", sum(mesh.area(t) for t in dome) * R * R,
         sum(mesh.area(t) for t in range(len(triangles))) * R * R),
        ("height", (max(dome_heights) - min(dome_heights)) * R if dome_heights else 0.0,
         (max(y) - min(y)) * R),
        ("base_area", floor_area * R * R, "-"),
        ("base_perimeter", floor_perimeter * R, "-"),
        ("footprint_area", footprint_area * R * R, "-"),
        ("footprint_perimeter", footprint_perimeter * R, "-"),
        ("volume", dome_volume * R ** 3, closed_sphere_volume(mesh) * R ** 3),
    ]
    for name, in_dome, in_sphere in totals:
        lines.append({"kind": "total", "name": name, "dome": in_dome, "sphere": in_sphere})
    return lines


def row_heights(base, split):
    """The heights of the sphere's rows of hubs, from the top down."""
    points, _ = sphere(base, split)
    return [-run[0][0] for run in rows_of([(-p[1], None) for p in points], HEIGHT_TOLERANCE)]


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) < 3:
        raise SystemExit(__doc__)
    base, how, n = args[0], args[1], int(args[2])
    extra = [float(a) for a in args[3:]]
    for line in cut_list(base, (how, n), *extra):
        print(line)
