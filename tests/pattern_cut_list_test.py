#!/usr/bin/env python3
"""brevane-mesh2's cut list (--struts) of the patterns of classes II and III
against the plain model of them (pattern_model.py), at three cuts, and the
counts by hand.

  pattern_cut_list_test.py PROGRAM patterns   every figure of the CSV of a
                                              table of patterns and cuts
                                              against the model's sphere
                                              put through the house's
                                              table (cut_list_model)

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


def main():
    try:
        count = test_patterns()
    except RuntimeError as e:
        check.fail("run", str(e))
        count = 0
    for f in check.failures:
        print("FAILED:", f)
    print(f"pattern_cut_list_test: {count} cases, {len(check.failures)} failures")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
