"""Headless Chromium on a page of the exports: its rendered DOM, what it
logged, its print. Found as $CHROMIUM, else chromium or chromium-browser
on PATH."""
import os
import shutil
import subprocess
import sys
import tempfile


def find_chromium():
    named = os.environ.get("CHROMIUM")
    if named:
        return shutil.which(named)
    return shutil.which("chromium") or shutil.which("chromium-browser")


def chromium(browser, page, *actions):
    """Chromium on the page with a new empty profile: (stdout, stderr)."""
    with tempfile.TemporaryDirectory(prefix="chromium.") as profile:
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                 "--enable-logging=stderr", "--v=0"]
        # Its sandbox refuses to run as root, and only there is it left off.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        p = subprocess.run([browser, *flags, *actions, "file://" + page], stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=180)
        return p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def console_messages(log):
    return [line for line in log.split("\n") if ":CONSOLE" in line]


def browser_or_skip():
    """The browser; without one the test is skipped (77)."""
    browser = find_chromium()
    if not browser:
        print("SKIP: no Chromium to test the web page with (set CHROMIUM, or install the Debian package chromium)",
              file=sys.stderr)
        sys.exit(77)
    return browser


def check_console_is_logged(browser, folder):
    """The check of the check: a page that breaks its own policy must give
    a console message, or no test of a page's messages would show one."""
    canary = os.path.join(folder, "canary.html")
    with open(canary, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" '
                "content=\"default-src 'none'\"><title>x</title><link rel=\"stylesheet\" href=\"x.css\"></head>"
                "<body></body></html>")
    _, log = chromium(browser, canary, "--dump-dom")
    if not console_messages(log):
        print("FAIL: Chromium does not log the console of a page here; its log was:\n" + log, file=sys.stderr)
        sys.exit(1)
