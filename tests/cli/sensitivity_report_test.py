"""Every point of veltarok --sensitivity against --report of the same
variant, on the example and on a random plant: for each driver and each
point, `--report DATA --scale NAME=FACTOR` gives the point's cost price
per tonne (costPrice.perUnit of its json), refuses a point out of range
(64), logs errors where the point is marked so, and gives the figure of
the point before for a whole number the step does not move.
Usage: python3 sensitivity_report_test.py BINDIR RANDOM_PLANT"""
import json
import sys

from plant import Workdir, check, finish


def main():
    with Workdir(sys.argv[1]) as w:
        w.random_plant(sys.argv[2], "RANDOM.DAT", 11)
        checked = 0
        for plant in ("DEFAULT.DAT", "RANDOM.DAT"):
            data = json.loads(w.output("--sensitivity", plant, "--format", "json"))
            base = data["costPrice"]["perUnit"]
            for d in data["drivers"]:
                points = d["points"]
                for i, p in enumerate(points):
                    where = f"{plant} --scale {d['name']}={p['factor']!r}"
                    status, out, err = w.run("--report", plant, "--scale", f"{d['name']}={p['factor']!r}",
                                             "--format", "json")
                    if p["status"] == "outOfRange":
                        check(status == 64, f"{where}: status {status}, not refused: {err}")
                        continue
                    report = json.loads(out)
                    if p["status"] == "errors":
                        check(status == 1 and not report["complete"] and report["errors"] == p["errors"],
                              f"{where}: status {status}, errors {report['errors']} for {p['errors']}")
                        continue
                    check(status == 0, f"{where}: status {status}: {err}")
                    got = report["costPrice"]["perUnit"]
                    if p["status"] == "calculated":
                        check(got == p["perUnit"], f"{where}: {got}, the sensitivity's {p['perUnit']}")
                    else:  # unchanged: as the point before it on its side, or the base
                        before = i + 1 if p["percent"] < 0 else i - 1
                        nearer = points[before] if 0 <= before < len(points) and \
                            (points[before]["percent"] < 0) == (p["percent"] < 0) else None
                        want = base if nearer is None else nearer["perUnit"]
                        if want is not None:
                            check(got == want, f"{where}: {got}, not {want}")
                    # A whole number at the rounded value the setting gave it.
                    inputs = report.get("inputs")
                    if d["rows"] == 0 and isinstance(inputs, dict) and d["name"] in inputs:
                        check(inputs[d["name"]] == p["value"], f"{where}: {inputs[d['name']]}, not {p['value']}")
                    checked += 1
        check(checked > 100, f"only {checked} points were checked")
    finish("sensitivity against --report test")


main()
