"""The json, csv and html of veltarok --report against its report: read
with a JSON parser and a CSV reader, they hold every cost item of block
7's table with the report's amounts, the cost price and the error
messages; where the run had errors, each export says so.
Usage: python3 exports_test.py BINDIR"""
import csv
import html
import io
import json
import math
import re
import sys

from plant import AWKWARD_NAME, DAYS_IN_YEAR, FIRST_PROFESSION, SUMMARY, Workdir, check, cost_table, finish, indicator

def near(number, text):
    """A number of the json and the report's text of it with two
    decimals: equal to the last decimal printed."""
    return number is not None and abs(number - float(text)) <= 0.005 + 1e-12 * abs(number)


def complete_plant(w):
    report = w.output("--report", "DEFAULT.DAT", "--format", "utf8").decode("utf-8")
    rows = cost_table(report)
    items, total = rows[:-1], rows[-1]
    check(total[0] == "ИТОГО" and len(items) >= 7, f"the report's cost table: {rows}")

    data = json.loads(w.output("--report", "DEFAULT.DAT", "--format", "json"))
    check(data["complete"] is True and data["errors"] == [], "the example plant is not complete")
    check([b["block"] for b in data["blocks"]] == ["1", "2.1", "2.1.1", "2.2", "3.1", "3.2", "4", "5", "6", "7"],
          "the blocks are not the ten in order")
    check(all(b["published"] for b in data["blocks"]), "a block of the example plant did not publish")
    structure = data["costStructure"]
    check([i["item"] for i in structure] == [r[0] for r in items], f"cost items {[i['item'] for i in structure]}")
    for item, row in zip(structure, items):
        for key, text in (("perYear", row[2]), ("perUnit", row[3]), ("share", row[4])):
            check(near(item[key], text), f"{item['item']} {key}: json {item[key]}, report {text}")
    price = data["costPrice"]
    check(near(price["perYear"], total[2]) and near(price["perYear"], indicator(report, "Себестоимость продукции")),
          f"the cost price {price['perYear']}")
    check(near(price["perUnit"], total[3]) and near(price["perUnit"], indicator(report, "Затраты на единицу продукции")),
          f"the cost per unit {price['perUnit']}")
    check(math.isclose(sum(i["perYear"] for i in structure), price["perYear"]), "the items do not add up")
    summary = data["summary"]
    check(len(summary) == 13, f"summary keys {list(summary)}")
    check(near(summary["annualOutput"], total[1]), f"annualOutput {summary['annualOutput']}")
    check(summary["workersHeadcount"] == int(indicator(report, "-рабочих")), "workersHeadcount")
    check(summary["specialistsHeadcount"] == int(indicator(report, "-специалистов")), "specialistsHeadcount")
    # Each block's results are the summary values it publishes.
    for block in data["blocks"]:
        for key, value in block["results"].items():
            if key in summary:
                check(value == summary[key], f"block {block['block']} {key}: {value}, summary {summary[key]}")

    raw = w.output("--report", "DEFAULT.DAT", "--format", "csv")
    check(raw.startswith(b"\xef\xbb\xbf"), "the csv has no byte-order mark")
    check(raw.count(b"\r\n") == len(rows) + 1 and raw.count(b"\n") == raw.count(b"\r\n"), "the csv lines are not CR LF")
    table = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), delimiter=";"))
    check(len(table) == len(rows) + 1 and len(table[0]) == 4, f"the csv has {len(table)} rows")
    for got, row in zip(table[1:], rows):
        want = [row[0]] + [t.replace(".", ",") for t in row[2:5]]
        check(got == want, f"csv row {got}, report {want}")


def undefined_results(w):
    """Data whose summary is undefined and whose block 1 cannot run: what
    no block published is null, block 7 has no structure."""
    name = w.data_file("undefined.dat", {DAYS_IN_YEAR: "-1", **{n: "-1" for n in SUMMARY}})
    report = w.output("--report", name, "--format", "utf8", status=1).decode("utf-8")
    data = json.loads(w.output("--report", name, "--format", "json", status=1))
    check(data["complete"] is False, "data with errors are complete")
    check(data["summary"]["annualOutput"] is None and data["summary"]["workersHeadcount"] is not None,
          f"summary {data['summary']}")
    check(data["blocks"][0]["published"] is False and data["blocks"][0]["results"]["annualOutput"] is None,
          f"block 1 {data['blocks'][0]}")
    check(data["costStructure"] is None and data["costPrice"] is None, "block 7 has a structure")
    listed = [line.split(": ", 1)[1] for line in report.split("ОТЧЕТ ОБ ОШИБКАХ")[1].split("\n") if ": " in line]
    check(data["errors"] == listed and listed, f"errors {data['errors']}, report {listed}")


# name, changed lines, whether block 7 calculates. Where a block fails,
# what it would publish is the data file's: every export must say so.
RUNS = [
    ("the example plant", {}, True),
    ("block 1 cannot run, block 7 sums up the data file's values", {DAYS_IN_YEAR: "-1"}, True),
    ("block 7 cannot run either", {DAYS_IN_YEAR: "-1", **{n: "-1" for n in SUMMARY}}, False),
]


def runs_with_errors(w):
    for name, changes, costed in RUNS:
        data_file = w.data_file("run.dat", changes)
        status = 1 if changes else 0
        data = json.loads(w.output("--report", data_file, "--format", "json", status=status))
        errors = data["errors"]
        failed = [b["block"] for b in data["blocks"] if not b["published"]]
        check(data["complete"] == (not errors) and bool(errors) == bool(changes), f"{name}: complete {data['complete']}")
        check((data["costStructure"] is not None) == costed, f"{name}: cost structure {data['costStructure']}")

        # The csv: the table, then an empty row and one row per message.
        raw = w.output("--report", data_file, "--format", "csv", status=status).decode("utf-8-sig")
        table = list(csv.reader(io.StringIO(raw, newline=""), delimiter=";"))
        rows = len(data["costStructure"]) + 2 if costed else 1
        check(table[rows - 1][0] == ("ИТОГО" if costed else "Наименование статей"), f"{name}: csv row {table[rows - 1]}")
        tail = [[], *(["Ошибка", e] for e in errors)] if errors else []
        check(table[rows:] == tail, f"{name}: the csv ends in {table[rows:]}, not {tail}")

        # The page: a warning box before any figure, with every message and
        # every block that did not calculate.
        page = w.output("--report", data_file, "--format", "html", status=status).decode("utf-8")
        box = re.search(r'<section id="errors" class="warning" role="alert">(.*?)</section>', page, re.S)
        check(bool(box) == bool(errors), f"{name}: the warning box is {'there' if box else 'missing'}")
        if not box:
            continue
        check(box.start() < page.index('id="cost-structure"'), f"{name}: the warning box comes after the figures")
        items = [html.unescape(i) for i in re.findall(r"<li>(.*?)</li>", box.group(1))]
        check(items[-len(errors):] == errors, f"{name}: the box lists {items}")
        blocks = [i.split(":")[0] for i in items[:-len(errors)]]
        check(blocks == [f"Блок {b}" for b in failed if b != "7"], f"{name}: the box names {blocks}, failed {failed}")
        said = "Себестоимость и ее структура " + ("ниже рассчитаны" if costed else "не рассчитаны")
        check(said in box.group(1), f"{name}: the box does not say '{said}'")


def awkward_name(w):
    name = w.data_file("named.dat", {FIRST_PROFESSION: AWKWARD_NAME})
    data = json.loads(w.output("--report", name, "--format", "json"))
    check(data["dataFile"] == name, f"dataFile {data['dataFile']}")
    professions = data["blocks"][5]["results"]["professions"]
    check(professions[0]["profession"] == AWKWARD_NAME, f"profession {professions[0]}")
    check(all(p["listStaff"] > 0 for p in professions), f"list staff {professions}")


def main():
    with Workdir(sys.argv[1]) as w:
        complete_plant(w)
        undefined_results(w)
        runs_with_errors(w)
        awkward_name(w)
    finish("exports test")


main()
