"""Every value by name on the command line: the list of --inputs is the
one the README and the manual page hold; the inputs of a report's json
give its data file back through --import; --set and --scale make a
variant as a changed data file would; many plants in one run each get
their report. Usage: python3 inputs_test.py BINDIR"""
import json
import os
import re
import subprocess
import sys

from plant import REPO, Workdir, check, finish


def listing_in(path, marker, end):
    """The lines after the marker line, up to the end line."""
    with open(os.path.join(REPO, path), encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i, line in enumerate(lines) if marker in line)
    stop = next(i for i in range(start + 2, len(lines)) if lines[i] == end)
    return "\n".join(lines[start + 2:stop]) + "\n"


def the_list(w):
    got, out, err = w.run("--inputs")
    check(got == 0 and err == "", f"--inputs: status {got}, {err}")
    listing = out.decode("utf-8")
    check(listing == listing_in("README.md", "<!-- veltarok --inputs", "```"), "the README's list is not --inputs'")
    check(listing == listing_in("doc/veltarok.1", '.\\" veltarok --inputs', ".fi"),
          "the manual page's list is not --inputs'")
    # The names the json of a report uses, in the list's order.
    inputs = json.loads(w.output("--report", "DEFAULT.DAT", "--format", "json"))["inputs"]
    check([line.split()[0] for line in listing.splitlines()] == list(inputs), "the json's names are not the list's")
    env = dict(os.environ, LANG="C")
    cp866 = subprocess.run([w.program, "--inputs"], cwd=w.path, env=env, capture_output=True).stdout
    check(cp866 == out.decode("utf-8").encode("cp866"), "--inputs outside a UTF-8 locale is not CP866")


def round_trip(w):
    with open(os.path.join(REPO, "examples", "DEFAULT.DAT"), "rb") as f:
        example = f.read()
    report = w.output("--report", "DEFAULT.DAT", "--format", "json")
    with open(os.path.join(w.path, "report.json"), "wb") as f:
        f.write(report)
    # The inputs alone, as a script writes them: Cyrillic as \u escapes.
    with open(os.path.join(w.path, "inputs.json"), "w") as f:
        json.dump(json.loads(report)["inputs"], f)
    for source in ("report.json", "inputs.json"):
        got, _, err = w.run("--import", source, "--output", "NEW.DAT")
        with open(os.path.join(w.path, "NEW.DAT"), "rb") as f:
            check(got == 0 and err == "" and f.read() == example, f"--import {source}: status {got}, {err}")
        os.remove(os.path.join(w.path, "NEW.DAT"))


def variants(w):
    base = json.loads(w.output("--report", "DEFAULT.DAT", "--format", "json"))
    # The tariff up 10%: the json starts from the price scaled, electricity
    # and lighting cost 10% more, fuel the same, the cost price rises.
    dear = json.loads(w.output("--report", "DEFAULT.DAT", "--scale", "electricityPrice=1.1", "--format", "json"))
    check(dear["inputs"]["electricityPrice"] == base["inputs"]["electricityPrice"] * 1.1, "the price is not scaled")
    for key, factor in (("electricityCost", 1.1), ("lightingCost", 1.1), ("fuelCost", 1)):
        got, want = dear["summary"][key], base["summary"][key] * factor
        check(abs(got - want) <= 1e-9 * want, f"{key}: {got}, not {want}")
    check(dear["costPrice"]["perUnit"] > base["costPrice"]["perUnit"], "a dearer tariff leaves the cost price")
    # Settings apply in the order typed; the same variant as a data file
    # gives the same report.
    text = w.output("--report", "DEFAULT.DAT", "--set", "daysInYear=300", "--scale", "daysInYear=1.1", "--format",
                    "text")
    w.data_file("variant.dat", {5: "330"})
    check(text == w.output("--report", "variant.dat", "--format", "text"), "--set then --scale is not 330 days")
    # A published value may be set, but its block's run replaces it.
    fuel = json.loads(w.output("--report", "DEFAULT.DAT", "--set", "summary.fuelCost=1", "--format", "json"))
    check(fuel["inputs"]["summary.fuelCost"] == 1 and fuel["summary"]["fuelCost"] == base["summary"]["fuelCost"],
          "the run of block 2.2 does not replace the fuel cost set")


def many_plants(w):
    w.data_file("a.dat", {5: "300"})
    w.data_file("b.dat", {5: "-1"})
    got, _, err = w.run("--report", "a.dat", "b.dat", "DEFAULT.DAT", "--output-dir", "out", "--format", "json")
    check(got == 1 and sorted(os.listdir(os.path.join(w.path, "out"))) == ["DEFAULT.json", "a.json", "b.json"],
          f"three plants: status {got}")
    check(re.search(r"^veltarok: b\.dat: ОШИБКА!!! ", err, re.M) and "a.dat" not in err, f"messages {err}")
    for name in ("a", "b", "DEFAULT"):
        with open(os.path.join(w.path, "out", name + ".json"), "rb") as f:
            single = w.output("--report", name + ".dat" if name != "DEFAULT" else "DEFAULT.DAT", "--format", "json",
                              status=1 if name == "b" else 0)
            check(f.read() == single, f"{name}.json is not its own run's")


def main():
    with Workdir(sys.argv[1]) as w:
        the_list(w)
        round_trip(w)
        variants(w)
        many_plants(w)
    finish("inputs test")


main()
