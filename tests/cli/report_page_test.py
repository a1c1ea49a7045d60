"""The html of veltarok --report in a real browser: headless Chromium
loads the page without a console message (the page runs no script and
its policy forbids loading anything, so any message is a fault), the
rendered page holds every cost item in its table and a chart with a bar
of the item's share each, the report's text with names shown as text, and
it prints on A4. Skipped (77) where no Chromium is found: $CHROMIUM,
else chromium or chromium-browser on PATH.
Usage: python3 report_page_test.py BINDIR"""
import html.parser
import json
import os
import re
import sys

from browser import browser_or_skip, check_console_is_logged, chromium, console_messages
from plant import AWKWARD_NAME, DAYS_IN_YEAR, FIRST_PROFESSION, Workdir, check, cost_table, finish


class Page(html.parser.HTMLParser):
    """What the rendered page's DOM holds."""

    def __init__(self):
        super().__init__()
        self.rows = []  # the cells of the cost table's item rows
        self.bars = []  # widths of the chart's bars
        self.labels = []  # the chart's item labels
        self.report = ""  # the text of the report's pages
        self.elements_in_report = []
        self.row = self.cell = self.label = None
        self.in_report = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = a.get("class", "").split()
        if self.in_report:
            self.elements_in_report.append(tag)
        elif tag == "pre":
            self.in_report = True
        elif tag == "tr" and "item" in classes:
            self.row = []
        elif tag == "td" and self.row is not None:
            self.cell = ""
        elif tag == "rect" and "bar" in classes:
            self.bars.append(float(a["width"]))
        elif tag == "text" and "label" in classes:
            self.label = ""

    def handle_endtag(self, tag):
        if tag == "pre":
            self.in_report = False
        elif tag == "td" and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append(self.row)
            self.row = None
        elif tag == "text" and self.label is not None:
            self.labels.append(self.label)
            self.label = None

    def handle_data(self, data):
        if self.in_report:
            self.report += data
        if self.cell is not None:
            self.cell += data
        if self.label is not None:
            self.label += data


def main():
    browser = browser_or_skip()
    with Workdir(sys.argv[1]) as w:
        check_console_is_logged(browser, w.path)

        name = w.data_file("named.dat", {FIRST_PROFESSION: AWKWARD_NAME})
        page = os.path.join(w.path, "report.html")
        w.output("--report", name, "--format", "html", "--output", "report.html")
        data = json.loads(w.output("--report", name, "--format", "json"))
        items = [i["item"] for i in data["costStructure"]]
        shares = [i["share"] for i in data["costStructure"]]

        dom, log = chromium(browser, page, "--dump-dom")
        check(not console_messages(log), "console messages: " + "\n".join(console_messages(log)))
        rendered = Page()
        rendered.feed(dom)
        table = [row[0] for row in rendered.rows]
        check(table == items, f"the cost table's items {table}, not {items}")
        report = cost_table(w.output("--report", name, "--format", "utf8").decode("utf-8"))
        check([row[1:] for row in rendered.rows] == [row[2:] for row in report[:-1]],
              f"the cost table's amounts {rendered.rows}, the report's {report}")
        check(rendered.labels == items, f"the chart's labels {rendered.labels}, not {items}")
        check(len(rendered.bars) == len(items), f"{len(rendered.bars)} bars for {len(items)} items")
        if rendered.bars and len(rendered.bars) == len(shares):
            longest = max(rendered.bars)
            for item, bar, share in zip(items, rendered.bars, shares):
                check(abs(bar / longest - share / max(shares)) < 0.01, f"the bar of {item} is {bar} for {share} %")
        check("РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ" in rendered.report and "ТЕХНИКО - ЭКОНОМИЧЕСКИЕ ПОКАЗАТЕЛИ" in
              rendered.report, "the report's text is not on the page")
        check(AWKWARD_NAME in rendered.report and not rendered.elements_in_report,
              "a name of the data is not shown as the text it is")

        # Data whose block 1 cannot run: the page opens with its warning.
        w.data_file("failing.dat", {DAYS_IN_YEAR: "-1"})
        w.output("--report", "failing.dat", "--format", "html", "--output", "failing.html", status=1)
        dom, log = chromium(browser, os.path.join(w.path, "failing.html"), "--dump-dom")
        check(not console_messages(log), "console messages of the failing page: " + "\n".join(console_messages(log)))
        warning, table = dom.find('id="errors"'), dom.find('class="cost"')
        check(0 <= warning < table, "the failing page does not open with its warning")

        pdf_file = os.path.join(w.path, "report.pdf")
        chromium(browser, page, "--no-pdf-header-footer", "--print-to-pdf=" + pdf_file)
        with open(pdf_file, "rb") as f:
            pdf = f.read()
        boxes = re.findall(rb"/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]", pdf)
        check(len(boxes) > 1, f"the printed page has {len(boxes)} pages")
        check(all(abs(float(x) - 595.3) < 1 and abs(float(y) - 841.9) < 1 for x, y in boxes),
              f"printed pages are not A4: {set(boxes)}")
    finish("report page test")


main()
