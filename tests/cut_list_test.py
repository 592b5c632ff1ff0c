#!/usr/bin/env python3
"""brevane-mesh2's cut list (--struts) against a plain model and by hand.

  cut_list_test.py PROGRAM model [K N]
                                   every figure of the CSV for a table of
                                   cases against cut_list_model.py, the
                                   charts' counts and hand-worked values,
                                   Euler's formula, and every cut passed
                                   back as --cut; with K and N, the K-th of
                                   N parts of the cases (the hand-worked
                                   values in the first), each sphere's in
                                   one part
  cut_list_test.py PROGRAM text    the CSV read back with the csv module
                                   against the text table, field by field
  cut_list_test.py PROGRAM plan    the cut plan (--stock): every strut once,
                                   with its spares; no piece over its stock;
                                   pieces between the lower bound and a
                                   plain first fit decreasing's count
  cut_list_test.py PROGRAM long    fine splits, whose lists are long: every
                                   dihedral list adds up to its strut's
                                   counts, and a cut's rim of more than 32
                                   rows lists its lowest and highest 16
                                   heights, as the rim lines of that cut's
                                   own dome have them

PROGRAM may also come from the environment as BREVANE_MESH2.
Exit status 0 when all holds, 1 with each failure listed.
"""
import csv
import io
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cut_list_model as model  # noqa: E402

COLUMNS = ["kind", "name", "chord", "length", "cut_length", "bend", "dihedrals", "angles",
           "area", "height", "rim_heights", "step", "struts", "hubs", "triangles", "dome",
           "sphere", "x", "z", "riser", "hub", "spares", "cuts", "pieces", "used", "waste",
           "unit", "length_ftin", "cut_length_ftin", "x_ftin", "z_ftin", "height_ftin",
           "riser_ftin", "step_ftin", "used_ftin", "waste_ftin"]

# The columns each kind of line fills, in the CSV's order; the text table
# writes the same fields in the same order.
FIELDS = {
    "strut": ["name", "chord", "length", "cut_length", "bend", "dihedrals", "dome", "sphere"],
    "triangle": ["name", "angles", "area", "dome", "sphere"],
    "hub": ["name", "angles", "dome", "sphere"],
    "rim_hub": ["name", "angles", "dome", "sphere"],
    "rim": ["height", "step", "dome", "sphere"],
    "footing": ["name", "hub", "x", "z", "height", "riser"],
    "cut": ["name", "height", "rim_heights", "step", "struts", "hubs", "triangles"],
    "cutting": ["name", "cut_length", "struts", "spares", "cuts"],
    "stock": ["name", "pieces", "used", "waste"],
    "total": ["name", "dome", "sphere"],
}
LISTS = {"angles", "rim_heights"}
KIND_ORDER = ["strut", "triangle", "hub", "rim_hub", "rim", "footing", "cut", "cutting", "stock",
              "total"]

failures = []


def fail(label, message):
    failures.append(f"{label}: {message}")


# ------------------------------------------------------------- the program

def program_path():
    if len(sys.argv) > 1 and sys.argv[1] not in ("model", "text", "long", "plan"):
        return sys.argv[1]
    return os.environ.get("BREVANE_MESH2", "brevane-mesh2")


PROGRAM = program_path()


def run(args, text=False):
    command = [PROGRAM, "--struts"] + args + ([] if text else ["--format=csv"])
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: status {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def split_args(split):
    how, n = split
    return ["-" + how, str(n)]


def program_args(base, split, cut=None, radius=None, allowance=None):
    args = ["-b", base] + split_args(split)
    if cut is not None:
        args.append(f"--cut={cut!r}" if isinstance(cut, float) else f"--cut={cut}")
    if radius is not None:
        args.append(f"--radius={radius}")
    if allowance is not None:
        args.append(f"--allowance={allowance}")
    return args


def csv_rows(out):
    rows = list(csv.reader(io.StringIO(out, newline="")))
    return rows[0], rows[1:]


# ------------------------------------------------------------ the numbers

def tolerance(printed):
    """Half a unit of the printed number's last decimal, and a little more."""
    decimals = len(printed.split(".")[1]) if "." in printed else 0
    return 0.5 * 10.0 ** -decimals * 1.001 + 1e-9


def close(printed, value):
    try:
        return abs(float(printed) - value) <= tolerance(printed)
    except ValueError:
        return False


def parse_dihedrals(field):
    """'165.54(10/30),168.64(30/60)' -> [('165.54', 10, 30), ...]"""
    runs = []
    for part in field.split(","):
        angle, rest = part.split("(")
        dome, sphere = rest.rstrip(")").split("/")
        runs.append((angle, int(dome), int(sphere)))
    return runs


def check_field(label, column, printed, expected):
    """One field of the CSV against the model's value."""
    if column in ("kind", "hub") or (column == "name" and isinstance(expected, str)):
        if printed != expected:
            fail(label, f"{column} {printed!r}, the model's {expected!r}")
    elif column == "name":  # a cut's --cut value
        if not close(printed, expected):
            fail(label, f"cut value {printed}, the model's {expected:.9f}")
    elif column in LISTS:
        parts = printed.split(",")
        if len(parts) != len(expected) or not all(close(p, v) for p, v in zip(parts, expected)):
            fail(label, f"{column} {printed}, the model's "
                        + ",".join(f"{v:.6f}" for v in expected))
    elif column == "dihedrals":
        try:
            runs = parse_dihedrals(printed)
        except ValueError:
            fail(label, f"dihedrals {printed!r} unreadable")
            return
        ok = len(runs) == len(expected) and all(
            close(a, e[0]) and d == e[1] and s == e[2] for (a, d, s), e in zip(runs, expected))
        if not ok:
            fail(label, f"dihedrals {printed}, the model's "
                        + ",".join(f"{a:.6f}({d}/{s})" for a, d, s in expected))
    elif isinstance(expected, int):
        if printed != str(expected):
            fail(label, f"{column} {printed}, the model's {expected}")
    elif isinstance(expected, str):  # "-"
        if printed != expected:
            fail(label, f"{column} {printed!r}, the model's {expected!r}")
    else:
        if not close(printed, expected):
            fail(label, f"{column} {printed}, the model's {expected:.9f}")


def angles_of(row):
    return [float(a) for a in row[COLUMNS.index("angles")].split(",")]


def pair_lines(label, kind, rows, lines):
    """The program's lines of one kind matched with the model's: struts, rims,
    cuts and totals in their order; triangles and hubs by name, lines of one
    name by their angles."""
    if len(rows) != len(lines):
        fail(label, f"{len(rows)} {kind} lines, the model has {len(lines)}: "
                    + " ".join(r[1] for r in rows) + " / "
                    + " ".join(str(l.get("name", "")) for l in lines))
        return []
    if kind not in ("triangle", "hub", "rim_hub"):
        return list(zip(rows, lines))
    pairs = []
    by_name = {}
    for r in rows:
        by_name.setdefault(r[1], []).append(r)
    model_by_name = {}
    for l in lines:
        model_by_name.setdefault(l["name"], []).append(l)
    if sorted(by_name) != sorted(model_by_name):
        fail(label, f"{kind} names {sorted(by_name)}, the model's {sorted(model_by_name)}")
        return []
    for name, group in by_name.items():
        theirs = model_by_name[name]
        if len(group) != len(theirs):
            fail(label, f"{len(group)} {kind} lines {name}, the model has {len(theirs)}")
            continue
        pairs += zip(sorted(group, key=angles_of), sorted(theirs, key=lambda l: l["angles"]))
    return pairs


def distinct(label, rows):
    """Kinds that differ print differently: more decimals where needed."""
    seen = {}
    for r in rows:
        kind = r[0]
        if kind == "strut":
            key = (kind, r[COLUMNS.index("chord")])
            runs = [a for a, _, _ in parse_dihedrals(r[COLUMNS.index("dihedrals")])]
            if len(set(runs)) != len(runs):
                fail(label, f"strut {r[1]}: two dihedral runs print alike: {runs}")
        elif kind in ("hub", "rim_hub"):
            key = (kind, r[1], r[COLUMNS.index("angles")])
        elif kind == "cut":
            key = (kind, r[1])
        else:
            continue
        if key in seen:
            fail(label, f"two {kind} lines print alike: {key[1:]}")
        seen[key] = True


def compare(label, out, lines):
    """Every figure of the program's CSV against the model's lines."""
    header, rows = csv_rows(out)
    if header != COLUMNS:
        fail(label, f"header {header}")
        return None
    for r in rows:
        if len(r) != len(COLUMNS):
            fail(label, f"{len(r)} fields: {r}")
            return None
        kind = r[0]
        if kind not in FIELDS:
            fail(label, f"a line of kind {kind!r}")
            continue
        for c, value in zip(COLUMNS, r):
            if c != "kind" and c not in FIELDS[kind] and value != "":
                fail(label, f"{kind} {r[1]}: {c} is {value!r}, where it has no figure")
    kinds = [r[0] for r in rows]
    if kinds != sorted(kinds, key=KIND_ORDER.index):
        fail(label, "the kinds of lines are not in the order " + ",".join(KIND_ORDER))
    distinct(label, rows)
    for kind in KIND_ORDER:
        theirs = [r for r in rows if r[0] == kind]
        ours = [l for l in lines if l["kind"] == kind]
        for r, l in pair_lines(label, kind, theirs, ours):
            where = f"{label}: {kind} {r[1] or r[COLUMNS.index('height')]}"
            for c in FIELDS[kind]:
                check_field(where, c, r[COLUMNS.index(c)], l[c])
    return rows


def totals_of(rows):
    return {r[1]: (r[COLUMNS.index("dome")], r[COLUMNS.index("sphere")])
            for r in rows if r[0] == "total"}


def euler(label, rows, lines):
    """V - E + F: 2 on the sphere, 1 on a dome that is one disc."""
    t = totals_of(rows)
    try:
        v, e, f = (tuple(int(x) for x in t[n]) for n in ("hubs", "struts", "triangles"))
    except (KeyError, ValueError):
        fail(label, "the totals of hubs, struts and triangles are missing")
        return
    if v[1] - e[1] + f[1] != 2:
        fail(label, f"sphere: {v[1]} - {e[1]} + {f[1]} is not 2")
    has_rim = any(l["kind"] == "rim" for l in lines)
    if has_rim and v[0] - e[0] + f[0] != 1:
        fail(label, f"dome: {v[0]} - {e[0]} + {f[0]} is not 1")
    for r in rows:
        if r[0] == "cut":
            c = [int(r[COLUMNS.index(n)]) for n in ("hubs", "struts", "triangles")]
            if c[0] - c[1] + c[2] != 1:
                fail(label, f"cut {r[1]}: {c[0]} - {c[1]} + {c[2]} is not 1")


def risers(label, rows):
    """The footings' risers add up to the rim's rows, each row's hubs times
    its step above the lowest; one footing for each rim hub."""
    feet = [r for r in rows if r[0] == "footing"]
    rim = [r for r in rows if r[0] == "rim"]
    total = sum(float(r[COLUMNS.index("riser")]) for r in feet)
    implied = sum(int(r[COLUMNS.index("dome")]) * float(r[COLUMNS.index("step")]) for r in rim)
    if abs(total - implied) > 1e-6 * (len(feet) + 1):
        fail(label, f"the risers add up to {total:.6f}, the rim's rows to {implied:.6f}")
    if len(feet) != sum(int(r[COLUMNS.index("dome")]) for r in rim):
        fail(label, f"{len(feet)} footings, the rim's rows have "
                    f"{sum(int(r[COLUMNS.index('dome')]) for r in rim)} hubs")


def cuts_passed_back(label, args, rows):
    """Each cut line's value as --cut gives a dome of that line's counts."""
    plain = [a for a in args if not a.startswith("--cut=")]
    for r in rows:
        if r[0] != "cut":
            continue
        try:
            t = totals_of(csv_rows(run(plain + ["--cut=" + r[1]]))[1])
        except RuntimeError as e:
            fail(label, str(e))
            continue
        got = [t.get(n, ("?",))[0] for n in ("struts", "hubs", "triangles")]
        want = [r[COLUMNS.index(n)] for n in ("struts", "hubs", "triangles")]
        if got != want:
            fail(label, f"--cut={r[1]} gives struts, hubs, triangles {got}, the line {want}")


# ------------------------------------------------------------- the cases

def model_cases():
    """(base, split, cut, radius, allowance): None leaves the program's
    default (cut 0, radius 1, allowance 0)."""
    cases = []
    for base in ("octahedron", "icosahedron", "tetrahedron"):
        for split in (("f", 1), ("f", 2), ("f", 3), ("f", 4), ("r", 1), ("r", 2)):
            cases.append((base, split, None, None, None))
    cases += [
        ("octahedron", ("r", 3), None, None, None),
        ("icosahedron", ("f", 5), None, None, None),
        ("icosahedron", ("f", 5), -0.2, None, None),
        ("icosahedron", ("f", 3), -0.19, None, None),
        ("icosahedron", ("f", 1), -0.5, None, None),
        ("icosahedron", ("f", 6), 0.3, None, None),
        # Enough strut kinds for two-letter names past Z; lengths, dihedral
        # angles and rows so near that they need more decimals.
        ("icosahedron", ("f", 12), None, None, None),
        ("icosahedron", ("f", 16), None, None, None),
        ("icosahedron", ("r", 4), None, None, None),
        ("octahedron", ("r", 4), -0.1, None, None),
        ("tetrahedron", ("f", 6), -0.5, None, None),
        # The whole sphere as the dome (no corner below -0.58): no rim.
        ("tetrahedron", ("f", 2), -0.9, None, None),
        ("tetrahedron", ("f", 1), -0.5, None, None),
        ("tetrahedron", ("f", 7), 0.25, None, None),
        ("octahedron", ("f", 5), -0.45, None, None),
        # Radius and allowance.
        ("icosahedron", ("f", 3), None, 3.0, 0.05),
        ("octahedron", ("r", 2), 0.2, 2.5, 0.1),
        ("tetrahedron", ("f", 4), -0.1, 10.0, 0.2),
        ("icosahedron", ("r", 2), -0.3, 0.75, 0.01),
    ]
    # Cuts at rows of hubs and between them, on every base.
    for base, split in (("octahedron", ("f", 4)), ("icosahedron", ("f", 3)),
                        ("tetrahedron", ("f", 5)), ("octahedron", ("r", 2)),
                        ("icosahedron", ("r", 1)), ("tetrahedron", ("r", 2))):
        heights = [h for h in model.row_heights(base, split) if -1 < h < 1]
        for m, h in enumerate(heights):
            # A cut exactly at a row keeps it, as one a little above it does
            # (within 1e-9); one 2e-9 above it leaves the row out (but for
            # the highest row under the top, where that leaves no dome).
            cases.append((base, split, h, None, None))
            if m % 2 == 0:
                cases.append((base, split, h + 5e-10, None, None))
                if m > 0:
                    cases.append((base, split, h + 2e-9, None, None))
            if m + 1 < len(heights):
                cases.append((base, split, (h + heights[m + 1]) / 2, None, None))
    return cases


# Hand-worked figures: (program arguments, [(kind, name, column, value)]).
# A value is a string compared within half a unit of its last decimal and
# of the program's; a (dome, sphere) pair of counts; or, for dihedrals, a
# list of (angle, sphere count).
#
# 2V icosahedron: A (corner to an edge's midpoint) = 2 sin(31.7175/2) =
# 0.546533, B (midpoint to midpoint) = 1/golden ratio = 0.618034; bends
# asin(A/2) = 15.86, asin(B/2) = 18.00. The corner triangle AAB: angle
# opposite B 2 asin(B/2A) = 68.86, the others 55.57, area
# B/2 sqrt(A^2 - B^2/4) = 0.139300; the middle one BBB 60s, area
# B^2 sqrt(3)/4 = 0.165396. Worked out on the corner (0,1,0) and its ring:
# A lies between two corner triangles at 157.54, B between a corner and a
# middle triangle at 161.97. The dome: 30 A, 35 B, 26 hubs, 40 triangles.
#
# 3V icosahedron (charts): A 0.348615 (1.045846 at radius 3), B 0.403548,
# C 0.412411; bend asin(A/2) = 10.04; B at 168.64 for 60 struts of the
# sphere and 165.54 for 30; AAB: 2 asin(B/2A) = 70.73 and 54.63 twice,
# area 0.057362 (0.516259 at radius 3); BCC: 58.58 and 60.71 twice, area
# 0.072574. Five A struts at 72 degrees round each of the 12 base corners.
# The six C struts from a face's centre: the points at thirds of the
# face's sides make a regular hexagon about its centre, and pushing them out
# along rays from the sphere's centre keeps their directions about the
# face's axis, so 60 degrees each. The dome at y = 0: 10 rim hubs at
# y = 0.171639 and 5 at 0.187592.
#
# The octahedron itself: struts sqrt(2) = 1.414214, bend 45, dihedral
# acos(-1/3) = 109.47, faces of area sqrt(3)/2 = 0.866025; the dome is the
# upper pyramid on the square of corners at y = 0: floor 2, perimeter
# 4 sqrt(2) = 5.656854, volume 2/3, the whole 4/3; rim hubs with three
# struts 90 degrees apart. The tetrahedron: struts sqrt(8/3) = 1.632993,
# bend asin(sqrt(2/3)) = 54.74, dihedral acos(1/3) = 70.53, faces of area
# 2/sqrt(3) = 1.154701, volume (8/3)^(3/2)/(6 sqrt(2)) = 0.513200; no face
# lies above y = 0.
HAND = [
    # The 3V 5/8 dome at 3 m: its footprint, the ring of its 15 rim hubs
    # (five at azimuths 0, 72, ... at the lowest row, 2.946741 from the
    # axis, and between each two, two more at 2.963065), 26.5927 m2 and
    # 18.416 m round; the base of the closed dome, the pentagon of its five
    # lowest hubs, (5/2) 2.946741^2 sin 72 = 20.6457 m2 and 10 2.946741
    # sin 36 = 17.3205 m.
    (["-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=3"], [
        ("total", "footprint_area", "dome", "26.5927"),
        ("total", "footprint_perimeter", "dome", "18.416"),
        ("total", "base_area", "dome", "20.6457"),
        ("total", "base_perimeter", "dome", "17.3205"),
        ("footing", "1", "x", "2.946741"), ("footing", "1", "z", "0.000000"),
        ("footing", "1", "riser", "0.000000"), ("footing", "2", "riser", "0.047860"),
        ("footing", "4", "riser", "0.000000"),
    ]),
    # The 3V dome at a radius of 10 ft: its chords (charts) times 120 in,
    # A 41.8338 in = 669.34/16 in, 3'5-13/16"; B 48.4258 in = 774.81/16,
    # 4'0-7/16"; C 49.4893 in = 791.83/16, 4'1-1/2"; and in inches alone at
    # 120 in the same.
    (["-b", "icosahedron", "-f", "3", "--radius=10", "--units=ft"], [
        ("strut", "A", "length", "3.486155"), ("strut", "A", "length_ftin", "3'5-13/16\""),
        ("strut", "B", "length_ftin", "4'0-7/16\""), ("strut", "C", "length_ftin", "4'1-1/2\""),
        ("strut", "C", "cut_length_ftin", "4'1-1/2\""), ("strut", "A", "unit", "ft"),
        ("total", "area", "unit", "ft2"), ("total", "volume", "unit", "ft3"),
        ("total", "struts", "unit", ""),
    ]),
    (["-b", "icosahedron", "-f", "3", "--radius=120", "--units=in", "--allowance=0.5"], [
        ("strut", "A", "length_ftin", "41-13/16\""), ("strut", "A", "cut_length_ftin", "40-13/16\""),
        ("strut", "C", "length_ftin", "49-1/2\""),
    ]),
    (["-b", "icosahedron", "-f", "2"], [
        ("strut", "A", "chord", "0.546533"), ("strut", "B", "chord", "0.618034"),
        ("strut", "A", "bend", "15.86"), ("strut", "B", "bend", "18.00"),
        ("strut", "A", "dihedrals", [("157.54", 60)]),
        ("strut", "B", "dihedrals", [("161.97", 60)]),
        ("strut", "A", "count", (30, 60)), ("strut", "B", "count", (35, 60)),
        ("triangle", "AAB", "angles", "55.57,55.57,68.86"),
        ("triangle", "AAB", "area", "0.139300"),
        ("triangle", "BBB", "angles", "60.00,60.00,60.00"),
        ("triangle", "BBB", "area", "0.165396"),
        ("hub", "AAAAA", "angles", "72.00,72.00,72.00,72.00,72.00"),
        ("hub", "AAAAA", "count", (6, 12)),
        ("total", "struts", "count", (65, 120)), ("total", "hubs", "count", (26, 42)),
        ("total", "triangles", "count", (40, 80)),
    ]),
    (["-b", "icosahedron", "-f", "3", "--radius=3", "--allowance=0.05"], [
        ("strut", "A", "chord", "0.348615"), ("strut", "B", "chord", "0.403548"),
        ("strut", "C", "chord", "0.412411"),
        ("strut", "A", "length", "1.0458"), ("strut", "A", "cut_length", "0.9458"),
        ("strut", "A", "bend", "10.04"),
        ("strut", "B", "dihedrals", [("165.54", 30), ("168.64", 60)]),
        ("triangle", "AAB", "angles", "54.63,54.63,70.73"),
        ("triangle", "AAB", "area", "0.516259"),
        ("triangle", "BCC", "angles", "58.58,60.71,60.71"),
        ("triangle", "BCC", "area", "0.653169"),
        ("hub", "AAAAA", "angles", "72.00,72.00,72.00,72.00,72.00"),
        ("hub", "CCCCCC", "angles", "60.00,60.00,60.00,60.00,60.00,60.00"),
        ("rim", "0.514918", "count", (10, 0)), ("rim", "0.562777", "count", (5, 0)),
        ("rim", "0.562777", "step", "0.047859"),
    ]),
    (["-b", "octahedron", "-f", "1"], [
        ("strut", "A", "chord", "1.414214"), ("strut", "A", "bend", "45.00"),
        ("strut", "A", "dihedrals", [("109.47", 12)]), ("strut", "A", "count", (8, 12)),
        ("triangle", "AAA", "area", "0.866025"), ("triangle", "AAA", "count", (4, 8)),
        ("hub", "AAAA", "angles", "90.00,90.00,90.00,90.00"), ("hub", "AAAA", "count", (1, 6)),
        ("rim_hub", "AAA", "angles", "90.00,90.00"), ("rim_hub", "AAA", "count", (4, 0)),
        ("total", "base_area", "dome", "2.000000"),
        ("total", "base_perimeter", "dome", "5.656854"),
        ("total", "footprint_area", "dome", "2.000000"),
        ("total", "footprint_perimeter", "dome", "5.656854"),
        ("footing", "1", "x", "1.000000"), ("footing", "1", "z", "0.000000"),
        ("footing", "2", "x", "0.000000"), ("footing", "2", "z", "1.000000"),
        ("footing", "3", "x", "-1.000000"), ("footing", "4", "z", "-1.000000"),
        ("footing", "4", "riser", "0.000000"),
        ("total", "volume", "dome", "0.666667"), ("total", "volume", "sphere", "1.333333"),
    ]),
    (["-b", "tetrahedron", "-f", "1"], [
        ("strut", "A", "chord", "1.632993"), ("strut", "A", "bend", "54.74"),
        ("strut", "A", "dihedrals", [("70.53", 6)]), ("strut", "A", "count", (0, 6)),
        ("triangle", "AAA", "area", "1.154701"), ("triangle", "AAA", "count", (0, 4)),
        ("hub", "AAA", "angles", "120.00,120.00,120.00"),
        ("total", "volume", "sphere", "0.513200"),
    ]),
    (["-b", "icosahedron", "-f", "3"], [
        ("strut", "A", "count", (30, 60)), ("strut", "B", "count", (40, 90)),
        ("strut", "C", "count", (50, 120)), ("total", "hubs", "count", (46, 92)),
        ("total", "triangles", "count", (75, 180)),
        ("rim", "0.171639", "count", (10, 0)), ("rim", "0.187592", "count", (5, 0)),
    ]),
    (["-b", "icosahedron", "-f", "3", "--cut=-0.19"], [
        ("strut", "A", "count", (30, 60)), ("strut", "B", "count", (55, 90)),
        ("strut", "C", "count", (80, 120)), ("total", "hubs", "count", (61, 92)),
        ("total", "triangles", "count", (105, 180)),
    ]),
    (["-b", "icosahedron", "-f", "1", "--cut=-0.5"], [
        ("total", "struts", "count", (25, 30)), ("total", "hubs", "count", (11, 12)),
        ("total", "triangles", "count", (15, 20)),
    ]),
    (["-b", "icosahedron", "-f", "4"], [
        ("total", "struts", "count", (250, 480)), ("total", "hubs", "count", (91, 162)),
        ("total", "triangles", "count", (160, 320)),
    ]),
    (["-b", "icosahedron", "-f", "5"], [
        ("total", "struts", "count", (350, 750)), ("total", "hubs", "count", (126, 252)),
        ("total", "triangles", "count", (225, 500)),
    ]),
    (["-b", "icosahedron", "-f", "5", "--cut=-0.2"], [
        ("total", "struts", "count", (425, 750)), ("total", "hubs", "count", (151, 252)),
        ("total", "triangles", "count", (275, 500)),
    ]),
]


def check_hand(args, expected):
    label = " ".join(args)
    try:
        rows = csv_rows(run(args))[1]
    except RuntimeError as e:
        fail(label, str(e))
        return
    for kind, name, column, value in expected:
        if kind == "rim":
            found = [r for r in rows if r[0] == kind and close(r[COLUMNS.index("height")],
                                                                float(name))]
        else:
            found = [r for r in rows if r[0] == kind and r[1] == name]
        if len(found) != 1:
            fail(label, f"{len(found)} {kind} lines {name}")
            continue
        r = found[0]
        where = f"{label}: {kind} {name} {column}"
        if column.endswith("_ftin") or column == "unit":
            if r[COLUMNS.index(column)] != value:
                fail(where, f"{r[COLUMNS.index(column)]!r}, by hand {value!r}")
        elif column == "count":
            got = (r[COLUMNS.index("dome")], r[COLUMNS.index("sphere")])
            if got != tuple(str(v) for v in value):
                fail(where, f"{got}, by hand {value}")
        elif column == "dihedrals":
            runs = parse_dihedrals(r[COLUMNS.index(column)])
            ok = len(runs) == len(value) and all(
                abs(float(a) - float(e)) <= tolerance(a) + tolerance(e) and s == n
                for (a, _, s), (e, n) in zip(runs, value))
            if not ok:
                fail(where, f"{r[COLUMNS.index(column)]}, by hand {value}")
        else:
            printed = r[COLUMNS.index(column)].split(",")
            wanted = value.split(",")
            ok = len(printed) == len(wanted) and all(
                abs(float(p) - float(w)) <= tolerance(p) + tolerance(w)
                for p, w in zip(printed, wanted))
            if not ok:
                fail(where, f"{r[COLUMNS.index(column)]}, by hand {value}")


def label_of(case):
    base, split, cut, radius, allowance = case
    return " ".join(program_args(base, split, cut, radius, allowance))


def test_model(part=0, parts=1):
    # A part takes every case of the spheres it is given, so that each
    # sphere's cuts are passed back once.
    spheres = sorted({(c[0], c[1], c[3]) for c in model_cases()}, key=repr)
    mine = set(spheres[part::parts])
    cases = [c for c in model_cases() if (c[0], c[1], c[3]) in mine]
    passed_back = set()
    for case in cases:
        base, split, cut, radius, allowance = case
        args = program_args(base, split, cut, radius, allowance)
        label = label_of(case)
        lines = model.cut_list(base, split, 0.0 if cut is None else cut,
                               1.0 if radius is None else radius,
                               0.0 if allowance is None else allowance)
        try:
            out = run(args)
        except RuntimeError as e:
            fail(label, str(e))
            continue
        rows = compare(label, out, lines)
        if rows is None:
            continue
        euler(label, rows, lines)
        risers(label, rows)
        # The cut lines are the sphere's: pass them back once a sphere.
        if (base, split, radius) not in passed_back:
            passed_back.add((base, split, radius))
            cuts_passed_back(label, args, rows)
    hand = HAND if part == 0 else []
    for args, expected in hand:
        check_hand(args, expected)
    return len(cases) + len(hand)


# ----------------------------------------------------- the text and the CSV

TEXT_CASES = [
    ["-b", "icosahedron", "-f", "3", "--radius=3", "--allowance=0.05"],
    ["-b", "icosahedron", "-f", "12"],
    ["-b", "icosahedron", "-r", "4", "--radius=4"],
    ["-b", "octahedron", "-r", "3", "--cut=-0.3", "--radius=2.5"],
    ["-b", "tetrahedron", "-f", "1"],
    ["-b", "tetrahedron", "-f", "6", "--cut=-0.5"],
    ["-b", "icosahedron", "-f", "5", "--cut=-0.2", "--radius=7", "--allowance=0.125"],
    ["-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=10", "--units=ft", "--stock=20",
     "--kerf=0.01", "--spares=2"],
    ["-b", "octahedron", "-r", "2", "--radius=3000", "--units=mm", "--stock=6000",
     "--spares=10%"],
]

# The builder's forms that the text shows beside their figures, with feet
# and inches; the totals' unit, with any unit.
TEXT_FEET = {
    "strut": {"length": "length_ftin", "cut_length": "cut_length_ftin"},
    "rim": {"height": "height_ftin", "step": "step_ftin"},
    "footing": {"x": "x_ftin", "z": "z_ftin", "height": "height_ftin", "riser": "riser_ftin"},
    "cutting": {"cut_length": "cut_length_ftin"},
    "stock": {"used": "used_ftin", "waste": "waste_ftin"},
}


def text_fields(kind, args):
    fields = []
    feet = any(a in ("--units=ft", "--units=in") for a in args)
    for c in FIELDS.get(kind, []):
        fields.append(c)
        if feet and c in TEXT_FEET.get(kind, {}):
            fields.append(TEXT_FEET[kind][c])
    if kind == "total" and any(a.startswith("--units=") for a in args):
        fields.append("unit")
    return fields


def test_text():
    for args in TEXT_CASES:
        label = " ".join(args)
        try:
            rows = csv_rows(run(args))[1]
            text = [line.split() for line in run(args, text=True).splitlines()
                    if line.strip() and not line.startswith("#")]
        except RuntimeError as e:
            fail(label, str(e))
            continue
        if len(text) != len(rows):
            fail(label, f"{len(text)} lines of figures in the text, {len(rows)} in the CSV")
            continue
        for n, (words, r) in enumerate(zip(text, rows), 1):
            kind = r[0]
            want = [kind] + [r[COLUMNS.index(c)] for c in text_fields(kind, args)
                             if r[COLUMNS.index(c)] != ""]
            if words != want:
                fail(label, f"line {n} of figures: the text's {words}, the CSV's {want}")
    return len(TEXT_CASES)


# Splits whose strut kinds have many dihedral angles, and whose cuts' rims
# have more rows than a list holds.
LONG_CASES = [
    (["-b", "tetrahedron", "-r", "6"], False),
    (["-b", "icosahedron", "-f", "70", "--radius=2"], True),
]
MOST_RIM_HEIGHTS = 32


def test_long():
    for args, long_rims in LONG_CASES:
        label = " ".join(args)
        try:
            rows = csv_rows(run(args))[1]
        except RuntimeError as e:
            fail(label, str(e))
            continue
        for r in rows:
            if r[0] != "strut":
                continue
            runs = parse_dihedrals(r[COLUMNS.index("dihedrals")])
            sums = (str(sum(d for _, d, _ in runs)), str(sum(s for _, _, s in runs)))
            if sums != (r[COLUMNS.index("dome")], r[COLUMNS.index("sphere")]):
                fail(label, f"strut {r[1]}: its dihedrals add up to {sums}")
        elided = [r for r in rows if r[0] == "cut" and "..." in r[COLUMNS.index("rim_heights")]]
        if long_rims and not elided:
            fail(label, "no cut's rim has more rows than a list holds")
        for r in rows:
            if r[0] != "cut":
                continue
            heights = r[COLUMNS.index("rim_heights")].split(",")
            if "..." in heights and (len(heights) != MOST_RIM_HEIGHTS + 1
                                     or heights[MOST_RIM_HEIGHTS // 2] != "..."):
                fail(label, f"cut {r[1]}: rim heights {heights}")
            if "..." not in heights and len(heights) > MOST_RIM_HEIGHTS:
                fail(label, f"cut {r[1]}: {len(heights)} rim heights listed")
        # The first, a middle and the last of the long rims against the rim
        # lines of the dome that their --cut makes.
        for r in elided[:1] + elided[len(elided) // 2:len(elided) // 2 + 1] + elided[-1:]:
            plain = [a for a in args if not a.startswith("--cut=")]
            try:
                dome = csv_rows(run(plain + ["--cut=" + r[1]]))[1]
            except RuntimeError as e:
                fail(label, str(e))
                continue
            rim = [d[COLUMNS.index("height")] for d in dome if d[0] == "rim"]
            half = MOST_RIM_HEIGHTS // 2
            want = rim[:half] + ["..."] + rim[-half:]
            if r[COLUMNS.index("rim_heights")].split(",") != want:
                fail(label, f"cut {r[1]}: rim heights {r[COLUMNS.index('rim_heights')]}, "
                            f"its dome's rim lines {want}")
    return len(LONG_CASES)


# Cut plans: (program arguments, pieces by hand or None).
# The octahedron's dome: 8 struts of 1.414214. Two fit stock of 3 (2.828428
# with no kerf): 4 pieces; with a kerf of 0.05 one strut takes 1.464214 and
# two (2.928428) no longer fit 2.9: 8 pieces.
PLAN_CASES = [
    (["-b", "octahedron", "-f", "1", "--stock=3"], 4),
    (["-b", "octahedron", "-f", "1", "--stock=2.9", "--kerf=0.05"], 8),
    (["-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=3", "--allowance=0.025",
      "--stock=6", "--kerf=0.003", "--spares=2"], None),
    (["-b", "icosahedron", "-f", "2", "--radius=2.5", "--stock=2.4", "--kerf=0.004",
      "--spares=10%"], None),
    (["-b", "icosahedron", "-f", "6", "--radius=4", "--stock=3.66", "--kerf=0.003",
      "--spares=5%"], None),
    (["-b", "tetrahedron", "-f", "5", "--cut=-0.5", "--radius=5", "--stock=7.3"], None),
    (["-b", "octahedron", "-r", "3", "--radius=10", "--units=ft", "--stock=16", "--kerf=0.0104"],
     None),
    (["-b", "icosahedron", "-f", "4", "--radius=3", "--stock=1.04"], None),
]


def first_fit_decreasing(cuts, stock):
    """The pieces a plain first fit decreasing uses: each cut, longest first,
    into the first piece with room, else a new one."""
    room = []
    for c in sorted(cuts, reverse=True):
        for k, r in enumerate(room):
            if c <= r + 1e-12 * stock:
                room[k] = r - c
                break
        else:
            room.append(stock - c)
    return len(room)


def option(args, name, default):
    for a in args:
        if a.startswith(name + "="):
            return a.split("=", 1)[1]
    return default


def test_plan():
    for args, by_hand in PLAN_CASES:
        label = " ".join(args)
        try:
            rows = csv_rows(run(args))[1]
        except RuntimeError as e:
            fail(label, str(e))
            continue
        stock = float(option(args, "--stock", "0"))
        kerf = float(option(args, "--kerf", "0"))
        spares = option(args, "--spares", "0")
        dome = {r[1]: int(r[COLUMNS.index("dome")]) for r in rows if r[0] == "strut"}
        cut = {r[1]: float(r[COLUMNS.index("cut_length")]) for r in rows if r[0] == "strut"}
        cutting = {r[1]: r for r in rows if r[0] == "cutting"}
        # Every kind of the dome, with its spares.
        wanted = {}
        for letter, n in dome.items():
            if n == 0:
                continue
            extra = (math.ceil(n * float(spares[:-1]) / 100 - 1e-9) if spares.endswith("%")
                     else int(spares))
            wanted[letter] = n + extra
            r = cutting.get(letter)
            if r is None:
                fail(label, f"strut {letter} is not in the cut plan")
                continue
            got = [int(r[COLUMNS.index(c)]) for c in ("struts", "spares", "cuts")]
            if got != [n, extra, n + extra]:
                fail(label, f"cutting {letter}: struts, spares, cuts {got}, wanted "
                            f"{[n, extra, n + extra]}")
        # Every cut once in the pieces; no piece over its stock.
        cut_in_pieces = {}
        pieces = 0
        for r in (r for r in rows if r[0] == "stock"):
            letters = r[1].split(".") if "." in r[1] else list(r[1])
            n = int(r[COLUMNS.index("pieces")])
            pieces += n
            for letter in letters:
                cut_in_pieces[letter] = cut_in_pieces.get(letter, 0) + n
            # The cut lengths as printed, each within half a unit of its
            # sixth decimal.
            used = sum(cut[letter] + kerf for letter in letters)
            slack = (len(letters) + 1) * 0.5e-6 * 1.001
            printed_used = float(r[COLUMNS.index("used")])
            if abs(printed_used - used) > slack:
                fail(label, f"stock {r[1]}: used {r[COLUMNS.index('used')]}, its cuts {used:.6f}")
            if printed_used > stock + 0.5e-6:
                fail(label, f"stock {r[1]}: its cuts and kerfs, {printed_used}, are over {stock}")
            if abs(float(r[COLUMNS.index("waste")]) - (stock - printed_used)) > 1.001e-6:
                fail(label, f"stock {r[1]}: waste {r[COLUMNS.index('waste')]}, "
                            f"not {stock - used:.6f}")
        if cut_in_pieces != wanted:
            fail(label, f"the pieces cut {cut_in_pieces}, the dome and spares {wanted}")
        t = totals_of(rows)
        if t.get("stock_pieces", ("?",))[0] != str(pieces):
            fail(label, f"stock_pieces {t.get('stock_pieces')}, the patterns' {pieces}")
        cuts = [cut[letter] + kerf for letter, n in wanted.items() for _ in range(n)]
        fewest = math.ceil(sum(cuts) / stock - 1e-9)
        ffd = first_fit_decreasing(cuts, stock)
        if not fewest <= pieces <= ffd:
            fail(label, f"{pieces} pieces, not from {fewest} (the total over the stock) to "
                        f"{ffd} (first fit decreasing)")
        if by_hand is not None and pieces != by_hand:
            fail(label, f"{pieces} pieces, by hand {by_hand}")
    return len(PLAN_CASES)


def main():
    modes = {"model": test_model, "text": test_text, "long": test_long, "plan": test_plan}
    # The mode, and for the model a part of its cases: "model K N".
    part = []
    if len(sys.argv) > 3 and sys.argv[-3] == "model":
        part = [int(sys.argv[-2]), int(sys.argv[-1])]
        mode = "model"
    else:
        mode = sys.argv[-1] if len(sys.argv) > 1 and sys.argv[-1] in modes else "model"
    try:
        count = modes[mode](*part)
    except RuntimeError as e:
        fail("run", str(e))
        count = 0
    for f in failures:
        print("FAILED:", f)
    print(f"cut_list_test {mode}: {count} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
