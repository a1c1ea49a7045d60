"""veltarok --compare read back: a plant compared with itself shows no
difference; a copy with one input changed lists exactly that input; every
variant's figures are those --report gives for it, and its differences
to the first are the differences of those figures; a variant whose run
logs errors has no figure; the text is CP866 within the full report's
widest line and longest page, with as many variants to a page as fit;
the csv holds the text's figures.
Usage: python3 compare_test.py BINDIR RANDOM_PLANT"""
import csv
import io
import json
import sys

from plant import DAYS_IN_YEAR, FIRST_PROFESSION, Workdir, check, finish, page_bounds


def compare(w, *args, status=0):
    return json.loads(w.output("--compare", *args, "--format", "json", status=status))


def differences(variant):
    d = variant["difference"]
    return d["costStructure"] + [d["costPrice"]]


def main():
    with Workdir(sys.argv[1]) as w:
        w.random_plant(sys.argv[2], "RANDOM.DAT", 5)
        w.data_file("days.dat", {DAYS_IN_YEAR: "360"})
        w.data_file("named.dat", {FIRST_PROFESSION: "Другая профессия"})
        w.data_file("bad.dat", {DAYS_IN_YEAR: "-1"})

        # The example with itself: nothing differs.
        same = compare(w, "DEFAULT.DAT", "default.dat")
        check(same["inputs"] == [], f"the example differs from itself in {same['inputs']}")
        for d in differences(same["variants"][1]):
            check(d["perYear"] == 0 and d["perUnit"] == 0 and d["perYearPercent"] in (0, None) and
                  d["perUnitPercent"] in (0, None), f"a difference of the example to itself: {d}")
        text = w.output("--compare", "DEFAULT.DAT", "DEFAULT.DAT", "--format", "utf8").decode("utf-8")
        check("Варианты не отличаются исходными данными." in text, "the text does not say that nothing differs")
        check("+" not in text and "-0.00" not in text, "the text of the example with itself shows a difference")

        # A copy with one input changed, or the example with one setting:
        # exactly that input, with both values.
        cases = [
            (["days.dat"], [("daysInYear", 365, 360)]),
            (["named.dat"], [("professions.1.name", None, "Другая профессия")]),
            (["DEFAULT.DAT", "--set", "equipment.3.price=1234.5"], [("equipment.3.price", None, 1234.5)]),
            (["DEFAULT.DAT", "--scale", "lamps.1.power=2", "--set", "lamps.1.power=0.5"], [("lamps.1.power", None, 0.5)]),
        ]
        for args, want in cases:
            got = compare(w, "DEFAULT.DAT", *args)["inputs"]
            names = [(i["name"], i["values"][1]) for i in got]
            check(names == [(n, new) for n, _, new in want], f"{args}: the inputs that differ are {names}")
            for i, (_, old, _) in zip(got, want):
                check(i["values"][0] != i["values"][1] and (old is None or i["values"][0] == old) and i["label"],
                      f"{args}: {i}")

        # Every variant's figures as --report gives them; the differences
        # are those of the figures, in the order the program takes them.
        files = ["DEFAULT.DAT", "RANDOM.DAT", "bad.dat", "days.dat"]
        both = compare(w, *files, status=1)
        check(not both["complete"], "a comparison with a failing variant is complete")
        first = json.loads(w.output("--report", files[0], "--format", "json"))
        for name, v in zip(files, both["variants"]):
            status, out, _ = w.run("--report", name, "--format", "json")
            report = json.loads(out)
            check(v["dataFile"] == name and v["complete"] == report["complete"] and v["errors"] == report["errors"],
                  f"{name}: {v['complete']}, {v['errors']}")
            if not report["complete"]:
                check(v["costStructure"] is None and v["costPrice"] is None and v["difference"] is None and
                      v["annualOutput"] is None, f"{name}: figures of a run with errors")
                continue
            check(v["costStructure"] == report["costStructure"] and v["costPrice"] == report["costPrice"] and
                  v["annualOutput"] == report["summary"]["annualOutput"], f"{name}: not the report's figures")
            if v["variant"] == 1:
                continue
            for key in ("perYear", "perUnit"):
                base, other = first["costPrice"][key], report["costPrice"][key]
                d = v["difference"]["costPrice"]
                check(d[key] == other - base and d[key + "Percent"] == (other - base) / base * 100,
                      f"{name}: the difference of the cost price {key}: {d}")

        # Eight variants: as many to a page as fit the report's print.
        bounds = page_bounds(w.output("--report", "DEFAULT.DAT", "--format", "text"))
        eight = ["DEFAULT.DAT", "RANDOM.DAT", "bad.dat", "days.dat", "named.dat", "RANDOM.DAT", "DEFAULT.DAT",
                 "days.dat"]
        text = w.output("--compare", *eight, "--format", "text", status=1)
        widest, longest = page_bounds(text)
        check(widest <= bounds[0] and longest <= bounds[1],
              f"the comparison is {widest} x {longest}, the report {bounds[0]} x {bounds[1]}")
        pages = text.decode("cp866").split("\f")
        shown = [n for n in range(1, 9) if any(f"│Вариант {n}" in p for p in pages)]
        check(shown == list(range(1, 9)), f"the variants shown: {shown}")
        for page in pages:
            if "│Вариант" in page and "Исходные данные" not in page:
                check("Наименование статей" in page or "Показатель" in page, "a page without the item column")
        utf8 = w.output("--compare", *eight, "--format", "utf8", status=1)
        check(utf8.decode("utf-8") == text.decode("cp866").replace("\r\n", "\n"), "utf8 is not the text in UTF-8")

        # The csv: a row per item of each calculated variant, the text's figures.
        raw = w.output("--compare", "DEFAULT.DAT", "RANDOM.DAT", "bad.dat", "--format", "csv", status=1)
        check(raw.startswith(b"\xef\xbb\xbf") and b"\n" not in raw.replace(b"\r\n", b""), "no BOM, or not CR LF")
        rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
        data = compare(w, "DEFAULT.DAT", "RANDOM.DAT", "bad.dat", status=1)
        for v in data["variants"]:
            mine = [r for r in rows[1:] if r and r[0] == str(v["variant"])]
            if v["costStructure"] is None:
                check(len(mine) == 1 and mine[0][3] == "нет расчета", f"variant {v['variant']}: {mine}")
                continue
            items = v["costStructure"] + [dict(v["costPrice"], item="ИТОГО")]
            check([r[3] for r in mine] == [i["item"] for i in items], f"variant {v['variant']}: rows {mine}")
            for r, i in zip(mine, items):
                check(r[4] == f"{i['perYear']:.2f}".replace(".", ",") and r[5] == f"{i['perUnit']:.2f}".replace(".", ","),
                      f"variant {v['variant']}: {r} for {i}")
        errors = [r for r in rows if r and r[0] == "Ошибка"]
        check(len(errors) == len(data["variants"][2]["errors"]) and all(r[1] == "3" for r in errors),
              f"the error rows {errors}")
    finish("compare test")


main()
