#!/usr/bin/env python3
"""A plain model of the patterns of classes II and III and of the duals,
worked out afresh for the tests, sharing no code with the program.

pattern_sphere(base, b, c) lays the plane's triangular lattice on each face
of the base, in the face's own plane as complex numbers: from corner A,
corner B lies b steps along u and c along u turned 60 degrees; a lattice
point outside the face is folded onto the face across the side it lies
beyond (its barycentric coordinates in the unfolded neighbour). A point is
named by its base corners and whole weights, so that every face that meets
it names it alike; a triangle belongs to the face its centre lies in (on a
side, to the face that runs the side from the corner the centre lies
nearer). Returns points and triangles wound outwards, as
cut_list_model.sphere does, so that cut_list_model.table_of makes its cut
list.

dual(points, triangles, form, kept) is the dual: a corner for each
triangle, the pole of its plane (form "flat", found as
(b x c + c x a + a x b) / det(a, b, c)) or that pole pushed onto the sphere
(form "sphere"); a face for each point (of those kept), its triangles' corners
sorted by their angle about the point. dual_table(...) is its cut list:
struts by length, hubs by their three struts and the angles between them,
panels by their sides with corner angles, area and the bevels at their
sides. Run as a program it prints counts: pattern_model.py BASE B C
"""
import cmath
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cut_list_model as house  # noqa: E402  (the bases and the table of triangles)

OMEGA = cmath.exp(1j * math.pi / 3)
EPS = 1e-9


# The house's vector arithmetic.
add, sub, scale, dot, cross, norm = house.add, house.sub, house.scale, house.dot, house.cross, house.norm
unit = house.normalize


# ------------------------------------------------------------- patterns

def barycentric(z, p, q, r):
    """The weights of z on the triangle p, q, r of the complex plane, by
    Cramer's rule: z - p = s (q - p) + t (r - p)."""
    a, b = (q - p).real, (r - p).real
    c, e = (q - p).imag, (r - p).imag
    det = a * e - b * c
    x, y = (z - p).real, (z - p).imag
    s = (x * e - b * y) / det
    t = (a * y - c * x) / det
    return (1.0 - s - t, s, t)


def pattern_sphere(base, b, c):
    corners = house.base_corners(base)
    faces = house.base_faces(corners)
    T = b * b + b * c + c * c
    # The face across each side: the face holding both ends the other way.
    across = {}
    for f, face in enumerate(faces):
        for k in range(3):
            across[(face[k], face[(k + 1) % 3])] = f

    index, points, triangles, claimed = {}, [], [], {}

    def name(weights):
        """A point by its corners' whole weights (summing to T), each corner once."""
        key = tuple(sorted((v, w) for v, w in weights if w > 0))
        if key not in index:
            p = (0.0, 0.0, 0.0)
            for v, w in key:
                p = add(p, scale(corners[v], w / T))
            index[key] = len(points)
            points.append(unit(p))
        return index[key]

    for face in faces:
        A, B, C = (corners[v] for v in face)
        length = norm(sub(B, A))
        u = length / (b + c * OMEGA)
        flat = (0j, complex(length, 0), length * OMEGA)

        def fold(z):
            """The point z of the face's plane, folded onto the base."""
            w = barycentric(z, *flat)
            below = [m for m in range(3) if w[m] < -EPS]
            if not below:
                return name([(face[m], round(w[m] * T)) for m in range(3)])
            assert len(below) == 1, "a point beyond a corner"
            m = below[0]
            p, q = (m + 1) % 3, (m + 2) % 3
            g = faces[across[(face[q], face[p])]]
            d = [v for v in g if v not in (face[p], face[q])][0]
            w2 = barycentric(z, flat[p], flat[q], flat[p] + flat[q] - flat[m])
            return name([(face[p], round(w2[0] * T)), (face[q], round(w2[1] * T)),
                         (d, round(w2[2] * T))])

        def belongs(z):
            w = barycentric(z, *flat)
            if min(w) < -EPS:
                return False
            for m in range(3):
                if abs(w[m]) < EPS:
                    # On the side from corner m + 1 to m + 2.
                    return w[(m + 1) % 3] > w[(m + 2) % 3]
            return True

        for i in range(-c - 2, b + 3):
            for j in range(-3, b + c + 4):
                for tri in (((i, j), (i + 1, j), (i, j + 1)),
                            ((i + 1, j), (i + 1, j + 1), (i, j + 1))):
                    zs = [(x + y * OMEGA) * u for x, y in tri]
                    if not belongs(sum(zs) / 3):
                        continue
                    t = tuple(fold(z) for z in zs)
                    key = frozenset(t)
                    assert key not in claimed, "a triangle claimed twice"
                    claimed[key] = True
                    triangles.append(t)
    return points, [house.outward(points, t) for t in triangles]


# ----------------------------------------------------------------- duals

def pole(a, b, c):
    """The point p with p.a = p.b = p.c = 1: the pole of the plane through a, b, c."""
    n = add(add(cross(b, c), cross(c, a)), cross(a, b))
    return scale(n, 1.0 / dot(a, cross(b, c)))


def fans_by_angle(points, triangles):
    """Each point's triangles sorted counterclockwise about it, seen from outside."""
    around = [[] for _ in points]
    for t, tri in enumerate(triangles):
        for v in tri:
            around[v].append(t)
    fans = []
    for v, ts in enumerate(around):
        axis = points[v]
        ref = None
        keyed = []
        for t in ts:
            centre = unit(add(add(*(points[i] for i in triangles[t][:2])), points[triangles[t][2]]))
            d = sub(centre, scale(axis, dot(centre, axis)))
            if ref is None:
                ref = d
            angle = math.atan2(dot(cross(ref, d), axis), dot(ref, d))
            keyed.append((angle % (2 * math.pi), t))
        keyed.sort()
        order = [t for _, t in keyed]
        # From the triangle numbered lowest.
        first = order.index(min(order))
        fans.append(order[first:] + order[:first])
    return fans


class Dual:
    """The dual of a closed sphere of triangles (or of the faces of the points kept)."""

    def __init__(self, points, triangles, form="flat", kept=None):
        self.form = form
        fans = fans_by_angle(points, triangles)
        kept = set(range(len(points))) if kept is None else set(kept)
        self.centres = sorted(kept)
        self.faces = [fans[v] for v in self.centres]
        used = sorted({t for f in self.faces for t in f})
        number = {t: k for k, t in enumerate(used)}
        self.faces = [[number[t] for t in f] for f in self.faces]
        self.corners = []
        for t in used:
            p = pole(*(points[i] for i in triangles[t]))
            self.corners.append(unit(p) if form == "sphere" else p)
        self.centre_points = [points[v] for v in self.centres]
        self.edges = {}
        for f, face in enumerate(self.faces):
            for k in range(len(face)):
                u, v = face[k], face[(k + 1) % len(face)]
                self.edges.setdefault((min(u, v), max(u, v)), []).append(f)

    def rim_loop(self):
        """The rim: the corners of its edges that one face alone has, as the faces run them."""
        step = {}
        for face in self.faces:
            for k in range(len(face)):
                u, v = face[k], face[(k + 1) % len(face)]
                if len(self.edges[(min(u, v), max(u, v))]) == 1:
                    assert u not in step, "the rim passes a corner twice"
                    step[u] = v
        if not step:
            return []
        start = min(step)
        loop = [start]
        while step[loop[-1]] != start:
            loop.append(step[loop[-1]])
        assert len(loop) == len(step), "the rim is more than one loop"
        return loop

    def fan(self):
        """Triangles by the fan rule: from each face's first corner (flat), or
        from its centre, numbered after the corners (sphere)."""
        out = []
        for f, face in enumerate(self.faces):
            if self.form == "flat":
                out += [(face[0], face[k], face[k + 1]) for k in range(1, len(face) - 1)]
            else:
                centre = len(self.corners) + f
                out += [(centre, face[k], face[(k + 1) % len(face)]) for k in range(len(face))]
        return out

    def fan_points(self):
        return self.corners + ([] if self.form == "flat" else self.centre_points)


def closed_dual_dome(dual):
    """The dome's faces, its walls straight down from each rim edge to the plane
    of the rim's lowest corner, and the base fanned from its centre on the y axis:
    points and triangles. The walls' and the base's points follow the dome's."""
    pts = list(dual.fan_points())
    tris = list(dual.fan())
    loop = dual.rim_loop()
    low = min(dual.corners[k][1] for k in loop)
    foot = {}
    for k in loop:
        p = dual.corners[k]
        if p[1] - low <= EPS:
            foot[k] = k
        else:
            foot[k] = len(pts)
            pts.append((p[0], low, p[2]))
    centre = len(pts)
    pts.append((0.0, low, 0.0))
    for m, p in enumerate(loop):
        q = loop[(m + 1) % len(loop)]
        if foot[p] != p and foot[q] != q:
            tris += [(q, p, foot[p]), (q, foot[p], foot[q])]
        elif foot[p] != p:
            tris.append((q, p, foot[p]))
        elif foot[q] != q:
            tris.append((q, p, foot[q]))
        tris.append((centre, foot[q], foot[p]))
    return pts, tris, low, loop


# ------------------------------------------------------------ the table

def angle_between(a, b):
    return math.degrees(math.atan2(norm(cross(a, b)), dot(a, b)))


def turn(axis, d1, d2):
    """The angle counterclockwise about axis, seen from outside, from d1 to d2,
    both projected onto the plane across the axis."""
    axis = unit(axis)
    d1 = sub(d1, scale(axis, dot(d1, axis)))
    d2 = sub(d2, scale(axis, dot(d2, axis)))
    a = math.degrees(math.atan2(dot(cross(d1, d2), axis), dot(d1, d2)))
    return a + 360.0 if a < 0 else a


def first_rotation(letters, values):
    """The rotation of a ring of letters (and its values) that puts the name
    first in the alphabet, ties to the smaller values."""
    best = None
    n = len(letters)
    for r in range(n):
        name = tuple(letters[r:] + letters[:r])
        vals = values[r:] + values[:r]
        if best is None or name < best[0] or (name == best[0] and house.less_angles(vals, best[1])):
            best = (name, vals, r)
    return best


def panel_plane_normal(dual, f):
    """The face's normal: its centre's direction (every flat face lies across it)."""
    return unit(dual.centre_points[f])


def dual_table(dual):
    """Struts, hubs and panels of a dual (kinds and counts)."""
    c = dual.corners
    lengths = [(norm(sub(c[u], c[v])), (u, v)) for (u, v) in dual.edges]
    kind_of = {}
    kinds = []
    for k, run in enumerate(house.rows_of(lengths, house.LENGTH_TOLERANCE)):
        kinds.append(sum(x for x, _ in run) / len(run))
        for _, e in run:
            kind_of[e] = k

    def kind(u, v):
        return kind_of[(min(u, v), max(u, v))]

    def face_normal(f):
        face = dual.faces[f]
        if dual.form == "flat":
            return panel_plane_normal(dual, f)
        return None

    lines = []
    # Struts with the bevel between the faces at them: the angle between the
    # faces' planes, 180 for one plane.
    for k, chord in enumerate(kinds):
        struts = [e for e in dual.edges if kind_of[e] == k]
        bevels = []
        for e in struts:
            fs = dual.edges[e]
            if len(fs) == 2 and dual.form == "flat":
                bevels.append(180.0 - angle_between(face_normal(fs[0]), face_normal(fs[1])))
        lines.append({"kind": "strut", "name": house.letter(k), "chord": chord,
                      "count": len(struts), "bevels": sorted(set(round(b, 6) for b in bevels))})
    # Hubs: each corner's struts counterclockwise about it.
    neighbours = {}
    for (u, v) in dual.edges:
        neighbours.setdefault(u, []).append(v)
        neighbours.setdefault(v, []).append(u)
    hubs = []
    for u, ns in neighbours.items():
        axis = c[u]
        ref = sub(c[ns[0]], c[u])
        ns = sorted(ns, key=lambda v: turn(axis, ref, sub(c[v], c[u])) % 360.0)
        letters = [kind(u, v) for v in ns]
        angles = [turn(axis, sub(c[ns[m]], c[u]), sub(c[ns[(m + 1) % len(ns)]], c[u]))
                  for m in range(len(ns))]
        name, vals, _ = first_rotation(letters, angles)
        hubs.append((name, vals, u))
    for name, angles, members in sorted(house.group_by_angles(hubs), key=lambda g: (g[0], g[1])):
        lines.append({"kind": "hub", "name": house.name_of(name), "angles": angles,
                      "count": len(members)})
    # Panels: sides counterclockwise, their letters, corner angles, area.
    panels = []
    for f, face in enumerate(dual.faces):
        n = len(face)
        letters = [kind(face[m], face[(m + 1) % n]) for m in range(n)]
        # The corner angle at the start of each side.
        angles = [angle_between(sub(c[face[(m + 1) % n]], c[face[m]]),
                                sub(c[face[m - 1]], c[face[m]])) for m in range(n)]
        name, vals, _ = first_rotation(letters, angles)
        if dual.form == "flat":
            area = 0.0
            for m in range(1, n - 1):
                area += norm(cross(sub(c[face[m]], c[face[0]]), sub(c[face[m + 1]], c[face[0]]))) / 2
        else:
            o = dual.centre_points[f]
            area = sum(norm(cross(sub(c[face[m]], o), sub(c[face[(m + 1) % n]], o))) / 2
                       for m in range(n))
        panels.append((name, vals, (f, area)))
    for name, angles, members in sorted(house.group_by_angles(panels), key=lambda g: (g[0], g[1])):
        lines.append({"kind": "panel", "name": house.name_of(name), "angles": angles,
                      "sides": len(name), "area": members[0][1], "count": len(members)})
    return lines


def dual_cut_list(base, b, c, form="flat", cut=0.0, radius=1.0, allowance=0.0):
    """The dual's cut list as the program's CSV has it: a dict for each line,
    keyed by its columns. The dome is the faces of the points at or above
    the cut; a strut is the dome's where one of its faces is, a hub where
    all three of its faces are (else, with one or two, a rim hub)."""
    points, triangles = pattern_sphere(base, b, c)
    kept_points = {v for v, p in enumerate(points) if p[1] >= cut - EPS}
    d = Dual(points, triangles, form)
    kept = [d.centres[f] in kept_points for f in range(len(d.faces))]
    corners = d.corners
    lengths = [(norm(sub(corners[u], corners[v])), (u, v)) for (u, v) in d.edges]
    kind_of = {}
    chords = []
    for k, run in enumerate(house.rows_of(lengths, house.LENGTH_TOLERANCE)):
        chords.append(min(x for x, _ in run))
        for _, e in run:
            kind_of[e] = k

    def kind(u, v):
        return kind_of[(min(u, v), max(u, v))]

    def bevel(e):
        f, g = d.edges[e]
        u, v = e
        if form == "flat":
            return 180.0 - angle_between(d.centre_points[f], d.centre_points[g])
        # The fan triangles at the edge, each from its face's centre.
        def normal(face, a, b2):
            o = d.centre_points[face]
            return cross(sub(corners[a], o), sub(corners[b2], o))
        # Each face runs the edge its own way: find the order in face f.
        face = d.faces[f]
        i = face.index(u)
        a, b2 = (u, v) if face[(i + 1) % len(face)] == v else (v, u)
        return 180.0 - angle_between(normal(f, a, b2), normal(g, b2, a))

    lines = []
    for k, chord in enumerate(chords):
        struts = [e for e in d.edges if kind_of[e] == k]
        in_dome = [e for e in struts if any(kept[f] for f in d.edges[e])]
        runs = []
        for run in house.rows_of([(bevel(e), e) for e in struts], 1e-6):
            runs.append((sum(x for x, _ in run) / len(run),
                         sum(1 for _, e in run if e in in_dome), len(run)))
        lines.append({"kind": "strut", "name": house.letter(k), "chord": chord,
                      "length": chord * radius, "cut_length": chord * radius - 2 * allowance,
                      "bevels": runs, "dome": len(in_dome), "sphere": len(struts)})
    # Panels: letters counterclockwise, corner angles, area, bevels.
    panels = []
    for f, face in enumerate(d.faces):
        n = len(face)
        letters = [kind(face[m], face[(m + 1) % n]) for m in range(n)]
        angles = [angle_between(sub(corners[face[(m + 1) % n]], corners[face[m]]),
                                sub(corners[face[m - 1]], corners[face[m]])) for m in range(n)]
        bevels = [bevel((min(face[m], face[(m + 1) % n]), max(face[m], face[(m + 1) % n])))
                  for m in range(n)]
        if form == "flat":
            area = sum(norm(cross(sub(corners[face[m]], corners[face[0]]),
                                  sub(corners[face[m + 1]], corners[face[0]]))) / 2
                       for m in range(1, n - 1))
        else:
            o = d.centre_points[f]
            area = sum(norm(cross(sub(corners[face[m]], o), sub(corners[face[(m + 1) % n]], o))) / 2
                       for m in range(n))
        name, vals, r = first_rotation(letters, angles)
        panels.append((name, vals, (f, area, bevels[r:] + bevels[:r])))
    for name, angles, members in sorted(house.group_by_angles(panels), key=lambda g: (len(g[0]), g[0], g[1])):
        f, area, bevels = members[0]
        lines.append({"kind": "panel", "name": house.name_of(name), "sides": len(name),
                      "angles": angles, "area": area * radius * radius, "bevels": bevels,
                      "dome": sum(kept[m[0]] for m in members), "sphere": len(members)})
    # Hubs: a corner's struts counterclockwise about it.
    around = {}
    for f, face in enumerate(d.faces):
        for m, v in enumerate(face):
            around.setdefault(v, []).append(f)
    neighbours = {}
    for (u, v) in d.edges:
        neighbours.setdefault(u, []).append(v)
        neighbours.setdefault(v, []).append(u)
    hubs, rim_hubs, rim_heights = [], [], []
    for u in range(len(corners)):
        axis = corners[u]
        ref = sub(corners[neighbours[u][0]], corners[u])
        ns = sorted(neighbours[u], key=lambda v: turn(axis, ref, sub(corners[v], corners[u])) % 360.0)
        letters = [kind(u, v) for v in ns]
        angles = [turn(axis, sub(corners[ns[m]], corners[u]), sub(corners[ns[(m + 1) % 3]], corners[u]))
                  for m in range(3)]
        name, vals, _ = first_rotation(letters, angles)
        faces_kept = sum(kept[f] for f in around[u])
        hubs.append((name, vals, faces_kept == 3))
        if faces_kept in (1, 2):
            rim_heights.append(corners[u][1])
            # The face between ns[m] and ns[m + 1].
            def between_kept(m):
                a, b2 = ns[m], ns[(m + 1) % 3]
                common = set(d.edges[(min(u, a), max(u, a))]) & set(d.edges[(min(u, b2), max(u, b2))])
                return kept[common.pop()]
            start = [m for m in range(3) if between_kept(m) and not between_kept((m + 2) % 3)][0]
            listed = [ns[start]]
            m = start
            while between_kept(m % 3) and len(listed) < 4:
                listed.append(ns[(m + 1) % 3])
                m += 1
            rim_hubs.append((tuple(kind(u, v) for v in listed),
                             [turn(axis, sub(corners[listed[i]], corners[u]),
                                   sub(corners[listed[i + 1]], corners[u]))
                              for i in range(len(listed) - 1)], u))
    for name, angles, members in sorted(house.group_by_angles(hubs), key=lambda g: (g[0], g[1])):
        lines.append({"kind": "hub", "name": house.name_of(name), "angles": angles,
                      "dome": sum(members), "sphere": len(members)})
    for name, angles, members in sorted(house.group_by_angles(rim_hubs), key=lambda g: (len(g[0]), g[0], g[1])):
        lines.append({"kind": "rim_hub", "name": house.name_of(name), "angles": angles,
                      "dome": len(members), "sphere": 0})
    rows = house.rows_of([(y, None) for y in rim_heights], house.HEIGHT_TOLERANCE)
    for run in rows:
        lines.append({"kind": "rim", "height": run[0][0] * radius,
                      "step": (run[0][0] - rows[0][0][0]) * radius, "dome": len(run), "sphere": 0})
    dome_edges = [e for e in d.edges if any(kept[f] for f in d.edges[e])]
    dome_corners = {v for f, face in enumerate(d.faces) if kept[f] for v in face}
    panel_area = {f: l for f, l in ((f, None) for f in range(len(d.faces)))}
    del panel_area
    areas = {}
    for name, vals, (f, area, bevels) in panels:
        areas[f] = area
    ys = [p[1] for p in corners]
    dome_ys = [corners[v][1] for v in dome_corners]
    totals = [
        ("struts", len(dome_edges), len(d.edges)),
        ("hubs", len(dome_corners), len(corners)),
        ("panels", sum(kept), len(d.faces)),
        ("strut_length", sum(norm(sub(corners[u], corners[v])) for u, v in dome_edges) * radius,
         sum(norm(sub(corners[u], corners[v])) for u, v in d.edges) * radius),
        ("area", sum(areas[f] for f in range(len(d.faces)) if kept[f]) * radius ** 2,
         sum(areas.values()) * radius ** 2),
        ("height", (max(dome_ys) - min(dome_ys)) * radius if dome_ys else 0.0,
         (max(ys) - min(ys)) * radius),
    ]
    for name, dome, sphere in totals:
        lines.append({"kind": "total", "name": name, "dome": dome, "sphere": sphere})
    return lines


def counts(base, b, c):
    points, triangles = pattern_sphere(base, b, c)
    edges = {(min(u, v), max(u, v)) for t in triangles for u, v in zip(t, t[1:] + t[:1])}
    return len(points), len(edges), len(triangles)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) != 3:
        raise SystemExit(__doc__)
    base, b, c = args[0], int(args[1]), int(args[2])
    print("vertices %d edges %d triangles %d" % counts(base, b, c))
    points, triangles = pattern_sphere(base, b, c)
    for line in dual_table(Dual(points, triangles)):
        print(line)
