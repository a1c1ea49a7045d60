#!/usr/bin/env python3
"""Terminal output benchmark: drives the real veltarok in a pseudo-terminal.

The program is started in an empty temporary directory (so no DEFAULT.DAT is
loaded) on an 80 x 25 pseudo-terminal with TERM=xterm-256color and
LANG=C.UTF-8. The benchmark measures what a user's terminal would receive:

  start-up    spawn to the last byte of the first frame, and its size
  Down        bytes and time (write to last byte) for each move of the
              main menu's bar; "ctl B" is the most any Down spent on
              escape sequences and control characters, the rest is text
  Esc         a lone Esc: write to the last byte of the exit question
  exit        Right, Enter answer the question; the status must be 0
  viewer      the example plant's full report (made by --report) scrolled
              line by line with Down in the built-in viewer, then in less -S
              on its UTF-8 copy, in the same pseudo-terminal: the bytes per
              line of each and their ratio (--viewer-lines, 0 skips it)

A reaction is over when the output stays quiet for --quiet milliseconds
(100); its time is that of its last byte, so the quiet wait is not counted.

Usage:
  python3 bench/terminal_bench.py [PROGRAM] [--runs N] [--downs N]
                                  [--quiet MS] [--down-limit B] [--check]

PROGRAM defaults to build/normal/bin/veltarok in the repository. With
--check the exit status is 1 when a limit is missed: a Down that sends
nothing or more than 250 bytes (--down-limit), a lone Esc answered in 50 ms
or more, a first frame taking 20 ms or more, the program not ending with
status 0, or the viewer writing more per line than less -S (or less
missing). With several runs the times are checked on their median, the
bytes on every run.

The bars of the longest items hold up to 233 bytes of UTF-8 text, so no
output can move the bar between them in 250 bytes; for a Down whose text
alone leaves less than 50 bytes (--control-limit) under the limit, only its
escape sequences are checked against those 50 and the Down is listed.
"""

import argparse
import fcntl
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
# The keys as the terminal sends them in keypad-transmit mode, which the
# program switches on (smkx of xterm-256color is ESC [ ? 1 h ESC =).
KEY_DOWN = b"\x1bOB"
KEY_RIGHT = b"\x1bOC"
KEY_ESC = b"\x1b"
KEY_ENTER = b"\r"
EXIT_QUESTION = "Вы действительно хотите выйти из программы?"

# The main menu's "ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ", its name prompt offering Work.
VIEW_REPORT_ITEM = 9
VIEWER_STATUS = "Work.txt   Строка 1 из"
VIEWER_LINES = 60

DOWN_BYTES_LIMIT = 250
CONTROL_BYTES_LIMIT = 50
ESC_MS_LIMIT = 50.0
START_MS_LIMIT = 20.0

# Escape sequences and control characters: what a frame spends besides text.
CONTROL = re.compile(rb"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)"
                     rb"|\x1b[ -/]*[0-~]|[\x00-\x1a\x1c-\x1f\x7f]")


class Session:
    """A program (argv) on the slave side of a pty; the benchmark on the master."""

    def __init__(self, argv, workdir):
        master, slave = os.openpty()
        # The size is set before the program starts, so its first look at the
        # terminal already sees 80 x 25.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {k: v for k, v in os.environ.items()
               if k not in ("LINES", "COLUMNS", "ESCDELAY", "TERMINFO")
               and not k.startswith(("LC_", "LESS", "VELTAROK_"))}
        env.update(TERM="xterm-256color", LANG="C.UTF-8", LESSHISTFILE="-")
        self.spawned = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                os.chdir(workdir)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.master = master
        self.status = None
        self.closed = False

    def send(self, data):
        written = time.perf_counter()
        try:
            os.write(self.master, data)
        except OSError:  # the program has gone
            self.closed = True
        return written

    def react(self, quiet_ms, limit_s=5.0):
        """Reads until the output has been quiet for quiet_ms. Returns the
        bytes and the time of the last one (None when nothing came)."""
        data = bytearray()
        last = None
        deadline = time.perf_counter() + limit_s
        while not self.closed:
            now = time.perf_counter()
            # Before the first byte the wait is up to the deadline, after it
            # until the output has been quiet long enough.
            wait = deadline - now if last is None else last + quiet_ms / 1000.0 - now
            if wait <= 0:
                break
            ready, _, _ = select.select([self.master], [], [], wait)
            if not ready:
                break
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # EIO: the slave side is closed, the program ended
                chunk = b""
            if not chunk:
                self.closed = True
                break
            last = time.perf_counter()
            data += chunk
        return bytes(data), last

    def wait_exit(self, limit_s=5.0):
        if self.status is not None:
            return self.status
        deadline = time.perf_counter() + limit_s
        while time.perf_counter() < deadline:
            if not self.closed:
                self.react(20, limit_s=0.05)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
                return self.status
            time.sleep(0.005)
        return None

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        os.close(self.master)


def control_bytes(data):
    return sum(len(m.group(0)) for m in CONTROL.finditer(data))


def ms(start, end):
    return None if end is None else (end - start) * 1000.0


def one_run(program, downs, quiet_ms):
    workdir = tempfile.mkdtemp(prefix="veltarok-bench.")
    result = {"downs": [], "problems": []}
    session = Session([program], workdir)
    try:
        measure(session, result, downs, quiet_ms)
        if "status" not in result:  # cut short
            if session.closed:
                result["problems"].append("the program ended before it was asked to")
            result["status"] = session.wait_exit()
    finally:
        session.close()
        shutil.rmtree(workdir, ignore_errors=True)
    return result


def measure(session, result, downs, quiet_ms):
    frame, last = session.react(quiet_ms)
    result["start_ms"] = ms(session.spawned, last)
    result["start_bytes"] = len(frame)
    if not frame or session.closed:
        return
    if b"\x1b[?1h" not in frame:
        result["problems"].append("keypad-transmit mode (smkx) not switched on")
    for _ in range(downs):
        written = session.send(KEY_DOWN)
        out, last = session.react(quiet_ms)
        result["downs"].append((len(out), control_bytes(out), ms(written, last)))
        if session.closed:
            return
    written = session.send(KEY_ESC)
    out, last = session.react(quiet_ms)
    result["esc_ms"] = ms(written, last)
    result["esc_bytes"] = len(out)
    if EXIT_QUESTION.split()[1].encode() not in out:
        result["problems"].append("the exit question did not appear after Esc")
    for key in (KEY_RIGHT, KEY_ENTER):
        if session.closed:
            return
        session.send(key)
        session.react(quiet_ms)
    result["status"] = session.wait_exit()


def scroll(session, lines, quiet_ms):
    """The bytes of each of `lines` Downs, one line scrolled each."""
    sent = []
    for _ in range(lines):
        session.send(KEY_DOWN)
        out, _ = session.react(quiet_ms)
        sent.append(len(out))
        if session.closed:
            break
    return sent


def viewer_run(program, example, lines, quiet_ms):
    """The example plant's full report scrolled line by line in the built-in
    viewer and in less -S (given the UTF-8 copy a configured viewer gets), in
    the same pseudo-terminal size. Returns the bytes per line of each, or an
    error text."""
    less = shutil.which("less")
    if not less:
        return "less is not installed"
    workdir = tempfile.mkdtemp(prefix="veltarok-bench.")
    try:
        shutil.copy(example, os.path.join(workdir, "DEFAULT.DAT"))
        made = subprocess.run([program, "--report", "DEFAULT.DAT", "--output", "Work.txt"], cwd=workdir,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if made.returncode != 0:
            return f"the report was not made (status {made.returncode})"
        with open(os.path.join(workdir, "Work.txt"), "rb") as f:
            text = f.read().decode("cp866").replace("\r\n", "\n")
        with open(os.path.join(workdir, "Work.utf8.txt"), "w", encoding="utf-8") as f:
            f.write(text)
        result = {"report_lines": text.count("\n")}
        # Every Down scrolls in both: none is spent at the report's end.
        lines = min(lines, result["report_lines"] - (ROWS - 1))
        result["lines"] = lines

        session = Session([program], workdir)
        try:
            session.react(quiet_ms)
            for key in [KEY_DOWN] * (VIEW_REPORT_ITEM - 1) + [KEY_ENTER, KEY_ENTER]:
                session.send(key)
                out, _ = session.react(quiet_ms)
            if VIEWER_STATUS.encode() not in out:
                return "the built-in viewer did not show the report"
            result["viewer"] = scroll(session, lines, quiet_ms)
        finally:
            session.close()

        session = Session([less, "-S", "Work.utf8.txt"], workdir)
        try:
            session.react(quiet_ms)
            result["less"] = scroll(session, lines, quiet_ms)
        finally:
            session.close()
        return result
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def fmt(value, digits=1):
    return "-" if value is None else f"{value:.{digits}f}"


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Terminal output benchmark of veltarok in a pty.")
    parser.add_argument("program", nargs="?", default=os.path.join(repo, "build", "normal", "bin", "veltarok"))
    parser.add_argument("--runs", type=int, default=1, help="program starts (default 1)")
    parser.add_argument("--downs", type=int, default=20, help="Down keys per run (default 20)")
    parser.add_argument("--quiet", type=float, default=100.0, help="ms of silence that end a reaction")
    parser.add_argument("--down-limit", type=int, default=DOWN_BYTES_LIMIT,
                        help=f"bytes a Down may send (default {DOWN_BYTES_LIMIT})")
    parser.add_argument("--control-limit", type=int, default=CONTROL_BYTES_LIMIT,
                        help=f"escape-sequence bytes a Down may send (default {CONTROL_BYTES_LIMIT})")
    parser.add_argument("--viewer-lines", type=int, default=VIEWER_LINES,
                        help=f"lines scrolled in each viewer (default {VIEWER_LINES}; 0: no viewer part)")
    parser.add_argument("--check", action="store_true", help="exit 1 when a limit is missed")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        print(f"no program {program}", file=sys.stderr)
        return 2

    failures = []
    runs = []
    print(f"{program}, {COLUMNS}x{ROWS}, TERM=xterm-256color, {args.downs} x Down per run")
    print(f"{'run':>3}  {'start ms':>8}  {'frame B':>7}  {'Down B min/max':>14}  {'ctl B max':>9}  "
          f"{'Down ms med/max':>15}  {'Esc ms':>6}  {'Esc B':>6}  status")
    for n in range(1, args.runs + 1):
        r = one_run(program, args.downs, args.quiet)
        runs.append(r)
        down_bytes = [b for b, _, _ in r["downs"]]
        down_control = [c for _, c, _ in r["downs"]]
        down_ms = [t for _, _, t in r["downs"] if t is not None]
        print(f"{n:>3}  {fmt(r.get('start_ms')):>8}  {r.get('start_bytes', 0):>7}  "
              f"{(f'{min(down_bytes)}/{max(down_bytes)}' if down_bytes else '-'):>14}  "
              f"{(max(down_control) if down_control else '-'):>9}  "
              f"{(f'{statistics.median(down_ms):.2f}/{max(down_ms):.2f}' if down_ms else '-'):>15}  "
              f"{fmt(r.get('esc_ms')):>6}  {r.get('esc_bytes', 0):>6}  {r.get('status')}")
        for problem in r["problems"]:
            failures.append(f"run {n}: {problem}")
        for i, (b, c, t) in enumerate(r["downs"], 1):
            if b == 0 or t is None:
                failures.append(f"run {n}: Down {i} drew nothing")
            elif b > args.down_limit and (b - c > args.down_limit - args.control_limit):
                # Bars whose text alone leaves no room under the limit:
                # only the escape sequences around them are the program's.
                if c > args.control_limit:
                    failures.append(f"run {n}: Down {i} sent {c} bytes of escape sequences "
                                    f"(limit {args.control_limit})")
                else:
                    print(f"note: run {n}: Down {i} sent {b} bytes, {b - c} of them text of the two bars")
            elif b > args.down_limit:
                failures.append(f"run {n}: Down {i} sent {b} bytes, {b - c} of them text "
                                f"(limit {args.down_limit})")
        if r.get("start_bytes", 0) == 0:
            failures.append(f"run {n}: nothing was drawn")
        if r.get("status") is None:
            failures.append(f"run {n}: the program did not end")
        elif r["status"] != 0:
            failures.append(f"run {n}: exit status {r['status']}, not 0")

    def median_of(key):
        values = [r[key] for r in runs if r.get(key) is not None]
        return statistics.median(values) if values else None

    start_ms, esc_ms = median_of("start_ms"), median_of("esc_ms")
    if args.runs > 1:
        print(f"median: start {fmt(start_ms)} ms, Esc {fmt(esc_ms)} ms")
    if start_ms is None or start_ms >= START_MS_LIMIT:
        failures.append(f"first frame took {fmt(start_ms)} ms (limit < {START_MS_LIMIT:g})")
    if esc_ms is None or esc_ms >= ESC_MS_LIMIT:
        failures.append(f"lone Esc took {fmt(esc_ms)} ms (limit < {ESC_MS_LIMIT:g})")

    if args.viewer_lines > 0:
        example = os.path.join(repo, "examples", "DEFAULT.DAT")
        v = viewer_run(program, example, args.viewer_lines, args.quiet)
        if isinstance(v, str):
            failures.append(f"viewer: {v}")
        else:
            mean = {k: statistics.mean(v[k]) if v[k] else None for k in ("viewer", "less")}
            print(f"viewer: the example's report ({v['report_lines']} lines), {v['lines']} x Down from its top, "
                  f"bytes per line scrolled (mean, min/max)")
            for k, name in (("viewer", "built-in viewer"), ("less", "less -S")):
                print(f"  {name:<16} {fmt(mean[k])} B  {min(v[k], default=0)}/{max(v[k], default=0)}")
            if mean["viewer"] is None or not mean["less"]:
                failures.append("viewer: a viewer did not scroll")
            else:
                ratio = mean["viewer"] / mean["less"]
                print(f"  ratio viewer/less  x{ratio:.2f}")
                if ratio > 1.0:
                    failures.append(f"viewer: {fmt(mean['viewer'])} B per line, more than less -S "
                                    f"({fmt(mean['less'])} B)")

    for failure in failures:
        print(("FAIL: " if args.check else "over limit: ") + failure)
    if args.check and failures:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
