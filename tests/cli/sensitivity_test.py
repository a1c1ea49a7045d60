"""veltarok --sensitivity read back: no value a block publishes, no row
count and no switch is moved; the drivers come by swing, each with its
points from -range to +range; the base is the cost price --report gives,
and the settings apply before anything is moved; points out of range,
unchanged whole numbers and runs with errors are marked, never shown as
figures; a plant with errors moves nothing; the text is CP866 within the
full report's print, the csv holds the text's figures.
Usage: python3 sensitivity_test.py BINDIR RANDOM_PLANT"""
import csv
import io
import json
import sys

from plant import DAYS_IN_YEAR, Workdir, check, finish, page_bounds


def sensitivity(w, *args, status=0):
    return json.loads(w.output("--sensitivity", *args, "--format", "json", status=status))


def main():
    with Workdir(sys.argv[1]) as w:
        w.random_plant(sys.argv[2], "RANDOM.DAT", 9)
        w.data_file("bad.dat", {DAYS_IN_YEAR: "-1"})
        report = json.loads(w.output("--report", "DEFAULT.DAT", "--format", "json"))
        data = sensitivity(w, "DEFAULT.DAT")
        names = [d["name"] for d in data["drivers"]]

        # What the blocks publish, the row counts and the switch stay.
        published = {"summary." + k for k in report["summary"]}
        for block in report["blocks"]:
            published |= {k for k in block["results"] if k != "professions" and k not in report["summary"]}
        check(not published & set(names), f"published values moved: {published & set(names)}")
        check(not [n for n in names if n.endswith("Count") or n == "dskCalculation"], f"counts or switches: {names}")
        check({"electricityPrice", "daysInYear", "equipment.price", "structures.volume"} <= set(names),
              f"entered inputs missing among {names}")
        check(len(names) == len(set(names)), "a driver twice")

        # By swing; points from -20% to +20% in steps of 10%, each factor
        # the one --scale would be given.
        swings = [d["swing"] for d in data["drivers"] if d["swing"] is not None]
        check(swings == sorted(swings, reverse=True) and names[len(swings):] == [
            d["name"] for d in data["drivers"] if d["swing"] is None], "not by swing")
        for d in data["drivers"]:
            check([p["percent"] for p in d["points"]] == [-20, -10, 10, 20] and
                  all(p["factor"] == (100 + p["percent"]) / 100 for p in d["points"]), f"{d['name']}: {d['points']}")
            for p in d["points"]:
                check((p["perUnit"] is None) == (p["status"] != "calculated"), f"{d['name']}: {p}")
                check(("refusal" in p) == (p["status"] == "outOfRange"), f"{d['name']}: {p}")
        check(data["costPrice"] == report["costPrice"] and data["complete"], "the base is not the report's")
        steps = sensitivity(w, "DEFAULT.DAT", "--range", "10", "--steps", "5")
        check([p["percent"] for p in steps["drivers"][0]["points"]] == [-10, -8, -6, -4, -2, 2, 4, 6, 8, 10],
              "--range 10 --steps 5")

        # The settings first: the base of the variant, as --compare has it.
        varied = sensitivity(w, "DEFAULT.DAT", "--set", "electricityPrice=3", "--scale", "electricityPrice=2")
        compared = json.loads(w.output("--compare", "DEFAULT.DAT", "DEFAULT.DAT", "--set", "electricityPrice=3",
                                       "--scale", "electricityPrice=2", "--format", "json"))
        base = next(d for d in varied["drivers"] if d["name"] == "electricityPrice")["base"]
        check(base == 6 and varied["costPrice"] == compared["variants"][1]["costPrice"],
              f"the settings' variant: {base}, {varied['costPrice']}")

        # The marks: out of range (days beyond 365), a whole number that
        # does not move, a run that logs errors (no output at all).
        wide = sensitivity(w, "DEFAULT.DAT", "--range", "100", "--steps", "10")
        statuses = {(d["name"], p["percent"]): p for d in wide["drivers"] for p in d["points"]}
        for key, status in [(("daysInYear", 10), "outOfRange"), (("shiftsPerDay", -10), "unchanged"),
                            (("hourlyOutput", -100), "errors"), (("hourlyOutput", -90), "calculated")]:
            check(statuses[key]["status"] == status, f"{key}: {statuses[key]}")
        check(statuses[("hourlyOutput", -100)]["errors"], "a point with errors names none")
        text = w.output("--sensitivity", "DEFAULT.DAT", "--range", "100", "--steps", "10", "--format", "utf8")
        for mark in ("вне пред.", "без изм.", "ошибка", "hourlyOutput -100%: ОШИБКА!!!"):
            check(mark in text.decode("utf-8"), f"the text has no '{mark}'")

        # A plant whose blocks log errors: their messages, nothing moved.
        failing = sensitivity(w, "bad.dat", status=1)
        bad = json.loads(w.output("--report", "bad.dat", "--format", "json", status=1))
        check(failing["drivers"] == [] and failing["costPrice"] is None and failing["errors"] == bad["errors"],
              "a failing plant was moved")

        # The text within the report's print; the csv its figures.
        bounds = page_bounds(w.output("--report", "DEFAULT.DAT", "--format", "text"))
        for plant in ("DEFAULT.DAT", "RANDOM.DAT"):
            for steps_each_side in ("2", "10"):
                text = w.output("--sensitivity", plant, "--steps", steps_each_side, "--format", "text")
                widest, longest = page_bounds(text)
                check(widest <= bounds[0] and longest <= bounds[1],
                      f"{plant} --steps {steps_each_side}: {widest} x {longest}, the report {bounds}")
        raw = w.output("--sensitivity", "RANDOM.DAT", "--format", "csv")
        check(raw.startswith(b"\xef\xbb\xbf") and b"\n" not in raw.replace(b"\r\n", b""), "no BOM, or not CR LF")
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
        random = sensitivity(w, "RANDOM.DAT")
        check([r[0] for r in rows[1:]] == [d["name"] for d in random["drivers"]], "the csv's rows")
        heading = rows[0]
        for r, d in zip(rows[1:], random["drivers"]):
            for p in d["points"]:
                cell = r[heading.index(f"{p['percent']:+g}%")]
                want = f"{p['perUnit']:.2f}".replace(".", ",") if p["perUnit"] is not None else cell
                check(cell == want and cell, f"{d['name']} {p['percent']}: {cell}, not {want}")
    finish("sensitivity test")


main()
