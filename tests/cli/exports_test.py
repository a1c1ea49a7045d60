"""The json and csv of veltarok --report against its report: read with a
JSON parser and a CSV reader, they hold every cost item of block 7's
table with the report's amounts, the cost price and the error messages.
Usage: python3 exports_test.py BINDIR"""
import csv
import io
import json
import math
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
    table = list(csv.reader(io.StringIO(w.output("--report", name, "--format", "csv", status=1).decode("utf-8-sig"),
                                        newline=""), delimiter=";"))
    check(len(table) == 1, f"the csv of data with errors has {len(table)} rows")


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
        awkward_name(w)
    finish("exports test")


main()
