"""The web pages of veltarok --compare and --sensitivity in a real
browser: headless Chromium loads them without a console message; the
comparison draws a group of bars for every cost item with a bar for each
variant that calculated, as long as its cost per tonne, and warns of the
one that did not; the sensitivity draws a tornado with a bar for every
driver, each side as long as the cost's move at the outermost point of
that side. Skipped (77) where no Chromium is found.
Usage: python3 whatif_pages_test.py BINDIR RANDOM_PLANT"""
import html.parser
import json
import os
import sys

from browser import browser_or_skip, check_console_is_logged, chromium, console_messages
from plant import DAYS_IN_YEAR, Workdir, check, finish


class Chart(html.parser.HTMLParser):
    """The groups of a chart's SVG as the rendered DOM holds them: for each
    group of the class, its attributes and the classes and widths of its
    rectangles."""

    def __init__(self, svg, group):
        super().__init__()
        self.svg, self.group = svg, group
        self.groups = []
        self.in_svg = False
        self.warning = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = a.get("class", "").split()
        if tag == "section" and a.get("id") == "errors":
            self.warning = True
        if tag == "svg":
            self.in_svg = a.get("id") == self.svg
        elif self.in_svg and tag == "g" and self.group in classes:
            self.groups.append({"attrs": a, "rects": []})
        elif self.in_svg and tag == "rect" and self.groups and "key" not in classes:
            self.groups[-1]["rects"].append((classes, float(a["width"])))

    def handle_endtag(self, tag):
        if tag == "svg":
            self.in_svg = False


def rendered(browser, path, svg, group):
    dom, log = chromium(browser, path, "--dump-dom")
    check(not console_messages(log), f"{os.path.basename(path)}: " + "\n".join(console_messages(log)))
    chart = Chart(svg, group)
    chart.feed(dom)
    return chart


def main():
    browser = browser_or_skip()
    with Workdir(sys.argv[1]) as w:
        check_console_is_logged(browser, w.path)
        w.random_plant(sys.argv[2], "RANDOM.DAT", 3)
        w.data_file("bad.dat", {DAYS_IN_YEAR: "-1"})

        # Three variants, one failing, one without fuel.
        args = ["--compare", "DEFAULT.DAT", "RANDOM.DAT", "bad.dat", "DEFAULT.DAT", "--set", "fuelPrice=0"]
        w.output(*args, "--format", "html", "--output", "compare.html", status=1)
        data = json.loads(w.output(*args, "--format", "json", status=1))
        chart = rendered(browser, os.path.join(w.path, "compare.html"), "compare-chart", "item")
        check(chart.warning, "the comparison does not warn of the variant with errors")
        shown = [v for v in data["variants"] if v["costStructure"] is not None]
        check(len(shown[-1]["costStructure"]) == 7, "the variant without fuel has a fuel item")
        items = []
        for v in shown:
            items += [i["item"] for i in v["costStructure"] if i["item"] not in items]
        check(len(chart.groups) == len(items) == 8, f"{len(chart.groups)} groups of bars for the items {items}")
        per_unit = [[next((i["perUnit"] for i in v["costStructure"] if i["item"] == item), 0) for v in shown]
                    for item in items]
        longest = max(w for g in chart.groups for _, w in g["rects"]) if chart.groups else 0
        largest = max(max(row) for row in per_unit)
        for item, group, costs in zip(items, chart.groups, per_unit):
            bars = group["rects"]
            check([c for c, _ in bars] == [["bar", f"v{v['variant']}"] for v in shown], f"{item}: bars {bars}")
            for (_, width), cost in zip(bars, costs):
                check(abs(width / longest - cost / largest) < 0.01, f"{item}: a bar of {width} for {cost}")

        # The tornado: a bar for every driver, by swing.
        w.output("--sensitivity", "RANDOM.DAT", "--format", "html", "--output", "tornado.html")
        data = json.loads(w.output("--sensitivity", "RANDOM.DAT", "--format", "json"))
        chart = rendered(browser, os.path.join(w.path, "tornado.html"), "tornado", "bar")
        drivers = data["drivers"]
        check([g["attrs"].get("data-name") for g in chart.groups] == [d["name"] for d in drivers],
              f"{len(chart.groups)} bars for {len(drivers)} drivers")
        base = data["costPrice"]["perUnit"]
        moves, widths = [], []
        for d, g in zip(drivers, chart.groups):
            for side, points in (("low", d["points"][::-1]), ("high", d["points"])):
                outer = [p for p in points if p["status"] == "calculated" and (p["percent"] > 0) == (side == "high")]
                drawn = [width for classes, width in g["rects"] if side in classes]
                check(len(drawn) == (1 if outer else 0), f"{d['name']}: {side} bars {drawn}")
                if outer and drawn:
                    moves.append(abs(outer[-1]["perUnit"] - base))
                    widths.append(drawn[0])
        check(moves and max(widths) > 0, "the tornado has no bar of any length")
        if moves and max(widths) > 0:
            for move, width in zip(moves, widths):
                check(abs(width / max(widths) - move / max(moves)) < 0.01, f"a bar of {width} for a move of {move}")
    finish("what-if pages test")


main()
