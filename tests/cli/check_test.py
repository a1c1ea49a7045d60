"""veltarok --check on data files that a hand edit put outside the ranges
of the screens' fields: each such input is named with its line and range
and the check fails, while --report and its json stay as the blocks make
them. Usage: python3 check_test.py BINDIR"""
import json
import sys

from plant import SUMMARY, Workdir, check, finish

HEADING = "ЗНАЧЕНИЯ ВНЕ ДОПУСТИМЫХ ПРЕДЕЛОВ"
ERRORS = "ОТЧЕТ ОБ ОШИБКАХ"
# The equipment table starts on line 55, seven lines a row: name, count,
# price, power, efficiency, service norm, depreciation norm. The example
# has 8 rows, 6 of them standard equipment (the only ones with a power).
EQUIPMENT = 55


def equipment(row, field):
    return EQUIPMENT + (row - 1) * 7 + field


# name, changed lines, exit status, lines named (each exactly once; none
# when empty), whether the blocks report errors too.
CASES = [
    ("the example plant", {}, 0, [], False),
    ("days beyond the year", {5: "40000"}, 1,
     ["строка 5, Количество дней в году: 40000 (допустимо от 0 до 365)"], False),
    ("more days than 16 bits hold, which loading cuts to 100", {5: "65636"}, 1,
     ["строка 5, Количество дней в году: 65636 (допустимо от 0 до 365)"], False),
    ("a fraction above its range", {10: "100.00001"}, 1,
     ["строка 10, Содержание полезного ископаемого в руде: 100.00001 (допустимо от 0 до 100)"], False),
    ("rows in use of two tables", {equipment(1, 2): "-3", 268: "1000"}, 1,
     ["строка 57, Оборудование 1, Цена: -3 (допустимо от 0 до 90100100)",
      "строка 268, Профессия 1, Разряд: 1000 (допустимо от 0 до 999)"], False),
    ("a standard row's power", {equipment(6, 3): "1000"}, 1,
     ["строка 93, Оборудование 6, Мощность: 1000 (допустимо от 0 до 999)"], False),
    ("an additional row has no power, a row beyond the table none at all",
     {equipment(7, 3): "-5", equipment(9, 2): "-5"}, 0, [], False),
    ("what block 1 publishes", {12: "99999999", 18: "99999999"}, 0, [], False),
    ("what section 7 sums up", {n: "-9" for n in SUMMARY}, 0, [], False),
    ("an undefined value is the blocks' to name", {5: "-1"}, 1, [], True),
    ("both reports", {5: "-1", 9: "100001"}, 1,
     ["строка 9, Часовая производительность по руде: 100001 (допустимо от 0 до 100000)"], True),
]


def main():
    with Workdir(sys.argv[1]) as w:
        for name, changes, status, named, errors in CASES:
            data = w.data_file("case.dat", changes)
            got, out, err = w.run("--check", data)
            text = out.decode("utf-8")
            check(got == status and err == "", f"{name}: status {got}, not {status}; {err}")
            check((HEADING in text) == bool(named), f"{name}: the range report is {'missing' if named else 'there'}")
            check((ERRORS in text) == errors, f"{name}: the error report is {'missing' if errors else 'there'}")
            if errors and named:
                check(text.index(ERRORS) < text.index(HEADING), f"{name}: the error report does not come first")
            listed = [line for line in text.split("\n") if line.startswith("строка ")]
            check(listed == named, f"{name}: {listed}")

        # A value set by --set is checked as it was set, not as the file
        # holds it; the check of several plants heads each report with its
        # data file and ends with the worst status.
        data = w.data_file("case.dat", {5: "40000"})
        got, out, err = w.run("--check", data, "--set", "daysInYear=300")
        check(got == 0 and out == b"" and err == "", f"--check --set: status {got}, {out!r}, {err}")
        got, out, _ = w.run("--check", "DEFAULT.DAT", data, "--scale", "holidays=2")
        text = out.decode("utf-8")
        check(got == 1 and text.startswith("case.dat:\n") and "DEFAULT.DAT" not in text and HEADING in text,
              f"--check of two plants: status {got}, {text}")

        # The report itself is the blocks' alone.
        data = w.data_file("case.dat", {5: "40000"})
        got, out, _ = w.run("--report", data, "--format", "json")
        check(got == 0 and json.loads(out)["complete"] is True, f"--report of data out of range: status {got}")
    finish("check test")


main()
