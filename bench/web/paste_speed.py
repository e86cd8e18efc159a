#!/usr/bin/env python3
"""How long the Décoder tab takes to answer a pasted log, in headless Chromium.

    paste_speed.py PAGE [--lines N]

10 000 log lines (by default; a quarter without a read) are pasted into the
Décoder box as a paste does (the text set, one input event), and the time runs
until the page has answered (its body's data-calculs back to 0) and the next
frame is painted: the tab recognising the log by itself, then with *Journal*
ticked. The page waits 120 ms after the last change before answering, as it
does while one types; that wait is given apart and left out of the times.
Each figure is the median of 5 pastes.
"""
import argparse
import json
import os
import pathlib
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

DEBOUNCE_MS = 120

PASTE = """
const [text, journal, done] = arguments;
document.getElementById('decoder-journal').checked = journal;
const area = document.getElementById('decoder-entree');
area.value = text;
const start = performance.now();
area.dispatchEvent(new Event('input', {bubbles: true}));
(function check() {
    if (document.body.dataset.calculs === '0') {
        requestAnimationFrame(() => done(performance.now() - start));
    } else {
        requestAnimationFrame(check);
    }
})();
"""


def log_lines(count):
    lines = []
    for i in range(count):
        if i % 4 == 3:
            lines.append(f"2026-12-01 08:{i % 60:02d}:{i % 59:02d} porte {i % 9} ouverte par bouton")
        else:
            lines.append(f"2026-12-01 08:{i % 60:02d}:{i % 59:02d} porte {i % 9} lecture "
                         f"26:{(0x2F623AE + 7 * i) % (1 << 26):07X} refusée")
    return "\n".join(lines) + "\n"


def browser():
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(prefix="tw-bench-")]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("--lines", type=int, default=10000)
    args = parser.parse_args()
    driver = browser()
    driver.set_script_timeout(120)
    try:
        driver.get(args.page.resolve().as_uri())
        WebDriverWait(driver, 60).until(lambda d: d.execute_script("return document.body.dataset.pret"))
        log = log_lines(args.lines)
        result = {"lines": args.lines, "debounce_ms": DEBOUNCE_MS}
        for name, journal in [("auto", False), ("journal", True)]:
            times = []
            for i in range(5):
                # A text unlike the last one, so that every paste is answered.
                times.append(driver.execute_async_script(PASTE, log + " " * (i % 2), journal))
            result[f"paste_{name}_ms"] = round(statistics.median(times) - DEBOUNCE_MS, 1)
        json.dump(result, sys.stdout, indent=1)
        print()
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
