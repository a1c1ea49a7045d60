"""The example plant and data files made from it, and veltarok run on
them without a terminal, for the tests of the report's exports."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Lines of a data file (from 1): the days of the year, the thirteen
# summary values, the first profession's name.
DAYS_IN_YEAR = 5
SUMMARY = range(41, 54)
FIRST_PROFESSION = 266
# A name that JSON, CSV and HTML must each escape their own way.
AWKWARD_NAME = '<b>&amp;</b> "М" \\;'


FAILURES = []


def check(condition, message):
    """Notes a failure and goes on, so that one run shows every fault."""
    if not condition:
        FAILURES.append(message)


def finish(name):
    """Every failure noted, and the exit status of the test."""
    for f in FAILURES:
        print("FAIL:", f, file=sys.stderr)
    if FAILURES:
        sys.exit(1)
    print(f"{name} passed")


def example_lines():
    with open(os.path.join(REPO, "examples", "DEFAULT.DAT"), "rb") as f:
        return f.read().split(b"\r\n")


class Workdir:
    """A scratch working folder with the example plant as DEFAULT.DAT,
    removed at the end."""

    def __init__(self, bindir):
        self.program = os.path.join(os.path.abspath(bindir), "veltarok")
        self.path = tempfile.mkdtemp(prefix="exports.")
        shutil.copy(os.path.join(REPO, "examples", "DEFAULT.DAT"), self.path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path)

    def data_file(self, name, changes):
        """The example plant with some lines replaced: {line: text}."""
        lines = example_lines()
        for number, text in changes.items():
            lines[number - 1] = text.encode("cp866")
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(b"\r\n".join(lines))
        return name

    def random_plant(self, tool, name, seed):
        """A plausible random plant made from the example by random_plant."""
        subprocess.run([tool, os.path.join(self.path, "DEFAULT.DAT"), str(seed), os.path.join(self.path, name)],
                       check=True, timeout=60)
        return name

    def run(self, *args):
        """veltarok ARGS in the folder: (status, stdout bytes, stderr text)."""
        env = dict(os.environ, LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        p = subprocess.run([self.program, *args], cwd=self.path, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=120)
        return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")

    def output(self, *args, status=0):
        """The standard output of a run that must end with that status."""
        got, out, err = self.run(*args)
        if got != status:
            raise AssertionError(f"veltarok {' '.join(args)}: status {got}, not {status}: {err}")
        return out


def cost_table(report):
    """Block 7's cost price table of a UTF-8 report: [name, output, cost,
    per unit, share] texts for each item row and the total."""
    lines = report.split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip("║ ") == "РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ")
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("╘"):
            break
        cells = [c.strip() for c in line.strip("│║").split("│")]
        if len(cells) == 5 and re.fullmatch(r"-?\d+\.\d\d", cells[2]):
            rows.append(cells)
    return rows


def indicator(report, name):
    """The value of a row of the technical-economic indicators."""
    for line in report.split("\n"):
        cells = [c.strip() for c in line.strip("│║").split("│")]
        if len(cells) == 3 and cells[0] == name:
            return cells[2]
    raise AssertionError(f"no indicator {name}")


def page_bounds(text):
    """The widest line and the longest page of a CP866 text of CR LF lines
    and form feeds, as the printer is set up for them: (columns, lines)."""
    check(b"\n" not in text.replace(b"\r\n", b""), "a line is not ended by CR LF")
    widest = max(len(line.replace(b"\f", b"")) for line in text.split(b"\r\n"))
    longest = max(page.count(b"\r\n") for page in text.split(b"\f"))
    return widest, longest
