#!/usr/bin/env python3
"""brevane-mesh2's drawings of the cut list read back.

  drawings_test.py PROGRAM plan     the plan (--struts --format=svg) parsed as
                                    XML and read back: as many strut lines of
                                    each kind as the dome's struts of it, as
                                    many hub marks as hubs, each at its hub's
                                    place in the projection, worked out here
                                    from the plain model (cut_list_model.py),
                                    and each strut's ends at its hubs' places
  drawings_test.py PROGRAM hubs     the hub templates (--hubs): the angles
                                    between their rays, measured from the
                                    drawing, the cut list's within 0.05
                                    degrees; a sheet of true size, its scale
                                    bar of the length it says
  drawings_test.py PROGRAM render   both drawings rendered by rsvg-convert and
                                    by headless Chromium, where installed
                                    (exit 77 where neither is): pictures of
                                    the page's size, with the strut kinds'
                                    colours in them

PROGRAM may also come from the environment as BREVANE_MESH2.
Exit status 0 when all holds, 1 with each failure listed.
"""
import csv
import io
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cut_list_model as model  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
PLAN = "{urn:brevane:plan}"
MODES = ("plan", "hubs", "render")
failures = []


def fail(label, message):
    failures.append(f"{label}: {message}")


def program_path():
    if len(sys.argv) > 1 and sys.argv[1] not in MODES:
        return sys.argv[1]
    return os.environ.get("BREVANE_MESH2", "brevane-mesh2")


PROGRAM = program_path()


def run(args):
    done = subprocess.run([PROGRAM] + args, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: status {done.returncode}: "
                           f"{done.stderr.decode().strip()}")
    return done.stdout


def csv_rows(args):
    text = run(["--struts", "--format=csv"] + args).decode()
    rows = list(csv.reader(io.StringIO(text, newline="")))
    header = rows[0]
    return [dict(zip(header, r)) for r in rows[1:]]


def model_args(args):
    """(base, split, cut, radius) of a command line of the cases."""
    base, split, cut, radius = "octahedron", ("r", 3), 0.0, 1.0
    k = 0
    while k < len(args):
        a = args[k]
        if a == "-b":
            base = args[k + 1]
            k += 1
        elif a in ("-f", "-r"):
            split = (a[1], int(args[k + 1]))
            k += 1
        elif a.startswith("--cut="):
            cut = float(a.split("=")[1])
        elif a.startswith("--radius="):
            radius = float(a.split("=")[1])
        k += 1
    return base, split, cut, radius


# -------------------------------------------------------------- the plan

PLAN_CASES = [
    ["-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=3", "--units=m"],
    ["-b", "icosahedron", "-f", "2"],
    ["-b", "octahedron", "-r", "2", "--cut=-0.3"],
    ["-b", "tetrahedron", "-f", "4", "--cut=-0.5", "--radius=10", "--units=ft"],
    ["-b", "icosahedron", "-f", "6", "--cut=0.2"],
    # More kinds than colours: the dashed second round.
    ["-b", "icosahedron", "-f", "12"],
]


def projected(point, centre, per_degree):
    """The azimuthal equidistant projection from the top, seen from above:
    x to the right, z up the page (SVG's y down)."""
    x, y, z = point
    across = math.hypot(x, z)
    rho = math.degrees(math.atan2(across, y)) * per_degree
    if across == 0:
        return centre
    return (centre[0] + rho * x / across, centre[1] - rho * z / across)


def near(p, q, tolerance=0.002):
    return abs(p[0] - q[0]) <= tolerance and abs(p[1] - q[1]) <= tolerance


def test_plan():
    for args in PLAN_CASES:
        label = " ".join(args)
        try:
            svg = run(["--struts", "--format=svg"] + args)
            rows = csv_rows(args)
        except RuntimeError as e:
            fail(label, str(e))
            continue
        try:
            root = ET.fromstring(svg)
        except ET.ParseError as e:
            fail(label, f"not XML: {e}")
            continue
        meta = root.find(f"{SVG}metadata/{PLAN}plan")
        if meta is None:
            fail(label, "no plan in the metadata")
            continue
        centre = (float(meta.get("centre-x")), float(meta.get("centre-y")))
        per_degree = float(meta.get("mm-per-degree"))
        # The model's dome: its hubs' places, the rim's apart.
        base, split, cut, _ = model_args(args)
        points, triangles = model.sphere(base, split)
        mesh = model.Mesh(points, triangles)
        dome = model.dome_of(mesh, cut)
        hubs = model.dome_points(mesh, dome)
        rim = set(model.rim_of(mesh, dome))
        places = {v: projected(points[v], centre, per_degree) for v in hubs}
        # Strut lines by kind: the CSV's dome counts.
        struts_group = next(g for g in root.iter(f"{SVG}g") if g.get("id") == "struts")
        lines = struts_group.findall(f"{SVG}line")
        wanted = {r["name"]: int(r["dome"]) for r in rows if r["kind"] == "strut"
                  and int(r["dome"]) != 0}
        got = {}
        for line in lines:
            kind = line.get("class", "")[len("kind_"):]
            got[kind] = got.get(kind, 0) + 1
        if got != wanted:
            fail(label, f"strut lines by kind {got}, the dome's struts {wanted}")
        # The 3V 5/8 dome by the charts: 30 A, 55 B and 80 C, 61 hubs.
        if args[:5] == ["-b", "icosahedron", "-f", "3", "--cut=-0.19"]:
            if got != {"A": 30, "B": 55, "C": 80}:
                fail(label, f"strut lines by kind {got}, the charts' 30 A, 55 B and 80 C")
        # Hub marks: every hub of the model's dome once, the rim's as squares.
        marks = [((float(c.get("cx")), float(c.get("cy"))), False)
                 for c in root.iter(f"{SVG}circle") if c.get("class") == "hub"]
        marks += [((float(r.get("x")) + float(r.get("width")) / 2,
                    float(r.get("y")) + float(r.get("height")) / 2), True)
                  for r in root.iter(f"{SVG}rect") if r.get("class") == "rim_hub"]
        total_hubs = int(next(r["dome"] for r in rows if r["kind"] == "total"
                              and r["name"] == "hubs"))
        if args[:5] == ["-b", "icosahedron", "-f", "3", "--cut=-0.19"] and len(marks) != 61:
            fail(label, f"{len(marks)} hub marks, the charts' 61")
        if len(marks) != len(hubs) or len(marks) != total_hubs:
            fail(label, f"{len(marks)} hub marks, the model's dome {len(hubs)} hubs, "
                        f"the table's {total_hubs}")
        unmatched = 0
        for v, p in places.items():
            found = [m for m in marks if near(m[0], p)]
            if len(found) != 1 or found[0][1] != (v in rim):
                unmatched += 1
        if unmatched:
            fail(label, f"{unmatched} hubs of the model with no mark of their kind at their place")
        # Each strut's ends at its hubs' places: a strut of the model's dome
        # for every line, and a line for every strut.
        struts = {tuple(sorted(e)) for e in model.dome_edges(mesh, dome)}
        by_place = {}
        for v, p in places.items():
            by_place.setdefault((round(p[0], 2), round(p[1], 2)), []).append(v)

        def hub_at(p):
            for v in by_place.get((round(p[0], 2), round(p[1], 2)), []) + list(places):
                if near(places[v], p):
                    return v
            return None

        drawn = set()
        for line in lines:
            a = hub_at((float(line.get("x1")), float(line.get("y1"))))
            b = hub_at((float(line.get("x2")), float(line.get("y2"))))
            if a is None or b is None:
                fail(label, f"a strut line ends away from every hub: {line.attrib}")
                continue
            drawn.add(tuple(sorted((a, b))))
        if drawn != struts:
            fail(label, f"{len(drawn)} struts drawn between hubs, {len(struts & drawn)} of them "
                        f"the model's {len(struts)}")
        # Rim hub 1, and the numbers counterclockwise seen from above.
        numbers = [(t.text, (float(t.get("x")), float(t.get("y"))))
                   for g in root.iter(f"{SVG}g") if g.get("id") == "rim_numbers"
                   for t in g.findall(f"{SVG}text")]
        if rim and [n for n, _ in numbers] != [str(k + 1) for k in range(len(rim))]:
            fail(label, f"rim numbers {[n for n, _ in numbers]}")
        if len(numbers) >= 3:
            angles = [math.atan2(-(p[1] - centre[1]), p[0] - centre[0]) % (2 * math.pi)
                      for _, p in numbers]
            turns = sum(((angles[(k + 1) % len(angles)] - angles[k]) % (2 * math.pi))
                        for k in range(len(angles)))
            if abs(turns - 2 * math.pi) > 1e-6:
                fail(label, f"the rim's numbers turn {math.degrees(turns):.1f} degrees, not "
                            "once counterclockwise")
            if min(angles) != angles[0] and angles[0] < 2 * math.pi - 1e-6:
                fail(label, "rim hub 1 is not the first counterclockwise from +x")
    return len(PLAN_CASES)


# ------------------------------------------------------- the hub templates

HUB_CASES = [
    ["-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=3", "--units=m"],
    ["-b", "icosahedron", "-f", "4", "--radius=12", "--units=ft", "--plate=2.5"],
    ["-b", "octahedron", "-r", "2", "--cut=-0.3", "--plate=40"],
    ["-b", "tetrahedron", "-f", "5", "--radius=2000", "--units=mm", "--plate=60"],
]
MILLIMETRES = {"m": 1000.0, "cm": 10.0, "mm": 1.0, "ft": 304.8, "in": 25.4}


def test_hubs():
    for args in HUB_CASES:
        label = " ".join(args)
        try:
            svg = run(["--hubs"] + args)
            rows = csv_rows([a for a in args if not a.startswith("--plate")])
        except RuntimeError as e:
            fail(label, str(e))
            continue
        root = ET.fromstring(svg)
        # One user unit a millimetre: the width in millimetres is the
        # view box's.
        box = [float(v) for v in root.get("viewBox").split()]
        width = root.get("width")
        if not width.endswith("mm") or abs(float(width[:-2]) - box[2]) > 1e-3:
            fail(label, f"width {width} over a view box {box[2]} wide")
        unit = next((a.split("=")[1] for a in args if a.startswith("--units=")), None)
        per_unit = MILLIMETRES[unit] if unit else 1.0
        # The scale bar: of the length it says.
        scale = next(g for g in root.iter(f"{SVG}g") if g.get("id") == "scale")
        bar = next(line for line in scale.iter(f"{SVG}line") if line.get("class") == "scale_bar")
        length = math.hypot(float(bar.get("x2")) - float(bar.get("x1")),
                            float(bar.get("y2")) - float(bar.get("y1")))
        says = float(scale.get("data-length")) * MILLIMETRES[scale.get("data-unit")]
        if abs(length - says) > 0.002 or scale.get("data-unit") != (unit or "mm"):
            fail(label, f"the scale bar is {length:.3f} mm long and says {says:.3f} "
                        f"{scale.get('data-unit')}")
        plate = next((float(a.split("=")[1]) for a in args if a.startswith("--plate=")), None)
        # Each hub and rim hub kind of the dome a template; its rays' angles
        # the table's.
        wanted = {}
        for r in rows:
            if r["kind"] == "hub" and int(r["dome"]) != 0 or r["kind"] == "rim_hub":
                wanted[(r["name"], r["kind"] == "rim_hub")] = [float(a) for a in
                                                               r["angles"].split(",")]
        templates = [g for g in root.iter(f"{SVG}g") if g.get("class") == "template"]
        found = {(g.get("data-name"), g.get("data-rim") == "yes"): g for g in templates}
        if sorted(found) != sorted(wanted) or len(templates) != len(wanted):
            fail(label, f"templates {sorted(found)}, the dome's hubs {sorted(wanted)}")
            continue
        for key, g in found.items():
            rays = [line for line in g.iter(f"{SVG}line") if line.get("class") == "ray"]
            directions = []
            for ray in rays:
                dx = float(ray.get("x2")) - float(ray.get("x1"))
                dy = float(ray.get("y2")) - float(ray.get("y1"))
                directions.append(math.degrees(math.atan2(-dy, dx)))
                if plate is not None and abs(math.hypot(dx, dy) - plate * per_unit) > 0.002:
                    fail(label, f"{key}: a ray {math.hypot(dx, dy):.3f} mm long on a plate of "
                                f"{plate * per_unit} mm")
            between = [(directions[k + 1] - directions[k]) % 360
                       for k in range(len(directions) - 1)]
            if not key[1]:
                between.append((directions[0] - directions[-1]) % 360)
            expected = wanted[key]
            if len(between) != len(expected) or any(abs(a - b) > 0.05
                                                    for a, b in zip(between, expected)):
                fail(label, f"{key}: angles measured {[round(a, 3) for a in between]}, the "
                            f"table's {expected}")
    return len(HUB_CASES)


# ------------------------------------------------------------- rendering

def png_size_and_colours(data):
    """The width, height and set of colours of a PNG of 8-bit RGB or RGBA,
    read with zlib alone."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IDAT":
            idat += body
        else:
            chunks.setdefault(kind, body)
        pos += 12 + n
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None:
        raise ValueError(f"a PNG of depth {depth}, colour type {colour}")
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    pos = 0
    for _ in range(height):
        f = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for i in range(0, stride, channels * 3):
            colours.add(bytes(line[i:i + 3]))
        previous = line
    return width, height, colours


def has_colour(colours, hex_colour, tolerance=40):
    target = bytes.fromhex(hex_colour.lstrip("#"))
    return any(all(abs(c[k] - target[k]) <= tolerance for k in range(3)) for c in colours)


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def test_render():
    rsvg = shutil.which("rsvg-convert")
    browser = chromium()
    if rsvg is None and browser is None:
        print("drawings_test render: neither rsvg-convert nor Chromium is installed")
        sys.exit(77)
    cases = [
        ("plan", ["--struts", "--format=svg", "-b", "icosahedron", "-f", "3", "--cut=-0.19",
                  "--radius=3", "--units=m"], 210, 297, ["#0072B2", "#D55E00", "#009E73"]),
        ("hubs", ["--hubs", "-b", "icosahedron", "-f", "3", "--radius=3", "--plate=30"], 210, 297,
         ["#0072B2", "#D55E00", "#009E73"]),
    ]
    with tempfile.TemporaryDirectory(prefix="brevane_drawings_") as tmp:
        for name, args, width_mm, height_mm, colours in cases:
            label = name
            try:
                svg = run(args)
            except RuntimeError as e:
                fail(label, str(e))
                continue
            path = os.path.join(tmp, name + ".svg")
            with open(path, "wb") as f:
                f.write(svg)
            root = ET.fromstring(svg)
            height_mm = float(root.get("height")[:-2])
            # 4 pixels a millimetre: a page of 840 pixels across.
            if rsvg is not None:
                png = os.path.join(tmp, name + "_rsvg.png")
                done = subprocess.run([rsvg, "-w", str(4 * width_mm), "-o", png, path],
                                      capture_output=True)
                if done.returncode != 0 or done.stderr:
                    fail(label, f"rsvg-convert: status {done.returncode}: {done.stderr!r}")
                else:
                    check_picture(label + " by rsvg-convert", png, 4 * width_mm,
                                  round(4 * height_mm), colours)
            if browser is not None:
                png = os.path.join(tmp, name + "_chromium.png")
                profile = tempfile.mkdtemp(prefix="profile_", dir=tmp)
                command = [browser, "--headless", "--disable-gpu", "--no-first-run",
                           "--disable-background-networking", "--disable-component-update",
                           "--disable-sync", f"--user-data-dir={profile}",
                           f"--screenshot={png}", "--hide-scrollbars",
                           f"--window-size={round(210 * 96 / 25.4)},{round(240 * 96 / 25.4)}",
                           "file://" + path]
                if os.geteuid() == 0:
                    command.insert(1, "--no-sandbox")
                try:
                    done = subprocess.run(command, capture_output=True, timeout=120)
                except subprocess.TimeoutExpired:
                    fail(label, "Chromium took over 120 s")
                    continue
                if done.returncode != 0 or not os.path.exists(png):
                    fail(label, f"Chromium: status {done.returncode}: {done.stderr[-400:]!r}")
                else:
                    check_picture(label + " by Chromium", png, round(210 * 96 / 25.4),
                                  round(240 * 96 / 25.4), colours)
    return len(cases)


def check_picture(label, png, width, height, colours):
    with open(png, "rb") as f:
        data = f.read()
    try:
        w, h, found = png_size_and_colours(data)
    except (ValueError, KeyError, zlib.error) as e:
        fail(label, f"unreadable picture: {e}")
        return
    if (w, h) != (width, height):
        fail(label, f"a picture of {w} x {h}, not {width} x {height}")
    missing = [c for c in colours if not has_colour(found, c)]
    if missing:
        fail(label, f"no pixel of the kinds' colours {missing}")
    if len(found) < 3:
        fail(label, f"a picture of {len(found)} colours")


def main():
    mode = sys.argv[-1] if len(sys.argv) > 1 and sys.argv[-1] in MODES else "plan"
    try:
        count = {"plan": test_plan, "hubs": test_hubs, "render": test_render}[mode]()
    except RuntimeError as e:
        fail("run", str(e))
        count = 0
    for f in failures:
        print("FAILED:", f)
    print(f"drawings_test {mode}: {count} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
