#!/usr/bin/env python3
"""brevane-mesh2's cut list (--struts) of the patterns of classes II and III
against the plain model of them (pattern_model.py), at three cuts, and the
counts by hand.

  pattern_cut_list_test.py PROGRAM patterns   every figure of the CSV of a
                                              table of patterns and cuts
                                              against the model's sphere
                                              put through the house's
                                              table (cut_list_model), and
                                              of their duals, flat and on
                                              the sphere, against the
                                              model's cut list of a dual

PROGRAM may also come from the environment as BREVANE_MESH2.
Exit status 0 when all holds, 1 with each failure listed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cut_list_model as house  # noqa: E402
import cut_list_test as check  # noqa: E402  (the program's runs and the comparison of lines)
import pattern_model as model  # noqa: E402

BASES = ("octahedron", "icosahedron", "tetrahedron")
PATTERNS = [(1, 1), (2, 2), (3, 3), (2, 1), (1, 2), (3, 1), (3, 2), (4, 1)]
CUTS = [0.0, -0.3, 0.35]


def pattern_args(base, b, c, cut):
    return ["-b", base, "-f", f"{b},{c}", f"--cut={cut!r}"]


def counts(rows, kind):
    return [(r[1], int(r[16])) for r in rows if r[0] == kind]


def test_patterns():
    cases = 0
    for base in BASES:
        for b, c in PATTERNS:
            points, triangles = model.pattern_sphere(base, b, c)
            for cut in CUTS:
                args = pattern_args(base, b, c, cut)
                label = " ".join(args)
                lines = house.table_of(points, triangles, cut)
                if not any(line["kind"] == "triangle" and line["dome"] for line in lines):
                    continue  # a cut that keeps nothing, refused
                cases += 1
                try:
                    out = check.run(args)
                except RuntimeError as e:
                    check.fail(label, str(e))
                    continue
                rows = check.compare(label, out, lines)
                if rows is None:
                    continue
                check.euler(label, rows, lines)
    # By hand: the 2V class II icosahedral sphere, the pentakis dodecahedron
    # on the sphere, has 30 struts from its pentagons' centres to their
    # corners' neighbours and 60 more; -f 2 --class=II is the same.
    for args in (["-b", "icosahedron", "-f", "1,1"],
                 ["-b", "icosahedron", "-f", "2", "--class=II"]):
        cases += 1
        label = " ".join(args)
        rows = check.csv_rows(check.run(args))[1]
        struts = sorted(n for _, n in counts(rows, "strut"))
        if struts != [30, 60]:
            check.fail(label, f"strut kinds of {struts}, not 30 and 60")
        total = {r[1]: r[16] for r in rows if r[0] == "total"}
        if (total.get("struts"), total.get("hubs"), total.get("triangles")) != ("90", "32", "60"):
            check.fail(label, f"totals {total}")
    return cases


DUAL_COLUMNS = ["kind", "name", "chord", "length", "cut_length", "bend", "bevels", "sides",
                "angles", "area", "height", "step", "dome", "sphere"]


def dual_rows(args):
    out = check.run(args)
    rows = check.csv_rows(out)
    if rows[0] != DUAL_COLUMNS:
        raise RuntimeError(f"the dual's columns are {rows[0]}")
    return [dict(zip(DUAL_COLUMNS, r)) for r in rows[1]]


def same_list(printed, values):
    parts = printed.split(",") if printed else []
    return len(parts) == len(values) and all(check.close(p, v) for p, v in zip(parts, values))


def compare_dual(label, rows, lines):
    if len(rows) != len(lines):
        check.fail(label, f"{len(rows)} lines, the model's {len(lines)}: "
                          f"{[r['kind'] + ' ' + r['name'] for r in rows]} against "
                          f"{[l['kind'] + ' ' + str(l.get('name', '')) for l in lines]}")
        return
    for r, l in zip(rows, lines):
        what = f"{r['kind']} {r['name']}"
        if r["kind"] != l["kind"]:
            check.fail(label, f"{what}: the model's {l['kind']}")
            continue
        if "name" in l and r["kind"] != "total" and r["name"] != str(l["name"]):
            check.fail(label, f"{what}: named {l['name']} in the model")
        if r["kind"] == "total" and r["name"] != l["name"]:
            check.fail(label, f"{what}: the model's total {l['name']}")
        for column in ("chord", "length", "cut_length", "area", "height", "step"):
            if column in l and not check.close(r[column], l[column]):
                check.fail(label, f"{what}: {column} {r[column]}, the model's {l[column]}")
        if "sides" in l and r["sides"] != str(l["sides"]):
            check.fail(label, f"{what}: {r['sides']} sides, the model's {l['sides']}")
        if "angles" in l and not same_list(r["angles"], l["angles"]):
            check.fail(label, f"{what}: angles {r['angles']}, the model's {l['angles']}")
        if r["kind"] == "panel" and not same_list(r["bevels"], l["bevels"]):
            check.fail(label, f"{what}: bevels {r['bevels']}, the model's {l['bevels']}")
        if r["kind"] == "strut":
            runs = check.parse_dihedrals(r["bevels"])
            if len(runs) != len(l["bevels"]) or any(
                    not check.close(a, b) or d != e or s != t
                    for (a, d, s), (b, e, t) in zip(runs, l["bevels"])):
                check.fail(label, f"{what}: bevels {r['bevels']}, the model's {l['bevels']}")
        for column in ("dome", "sphere"):
            want = l[column]
            got = r[column]
            if isinstance(want, int):
                ok = got == str(want)
            else:
                ok = check.close(got, want)
            if not ok:
                check.fail(label, f"{what}: {column} {got}, the model's {want}")


def test_duals():
    cases = 0
    for base in BASES:
        for b, c in [(1, 0), (2, 0), (3, 0), (1, 1), (2, 2), (2, 1), (1, 2), (3, 1)]:
            if base == "tetrahedron" and (b, c) == (1, 1):
                continue  # two of its triangles in one plane: refused
            for form in ("flat", "sphere"):
                for cut in CUTS:
                    lines = model.dual_cut_list(base, b, c, form, cut)
                    if not any(line["kind"] == "panel" and line["dome"] for line in lines):
                        continue
                    args = ["-b", base, "-f", f"{b},{c}", f"--dual={form}", f"--cut={cut!r}"]
                    label = " ".join(args)
                    try:
                        rows = [r for r in dual_rows(args) if r["name"] != "volume"]
                    except RuntimeError as e:
                        check.fail(label, str(e))
                        continue
                    cases += 1
                    compare_dual(label, rows, lines)
    # By hand: the truncated icosahedron of the 2V class II sphere: 12
    # pentagons, 20 hexagons, 90 struts.
    rows = dual_rows(["-b", "icosahedron", "-f", "1,1", "--dual"])
    panels = sorted((r["sides"], r["sphere"]) for r in rows if r["kind"] == "panel")
    total = {r["name"]: r["sphere"] for r in rows if r["kind"] == "total"}
    if panels != [("5", "12"), ("6", "20")] or total.get("struts") != "90":
        check.fail("the truncated icosahedron", f"panels {panels}, totals {total}")
    return cases + 1


def main():
    try:
        count = test_patterns() + test_duals()
    except RuntimeError as e:
        check.fail("run", str(e))
        count = 0
    for f in check.failures:
        print("FAILED:", f)
    print(f"pattern_cut_list_test: {count} cases, {len(check.failures)} failures")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
