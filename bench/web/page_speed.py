#!/usr/bin/env python3
"""How fast the browser page is, measured in headless Chromium.

    page_speed.py PAGE TWDECODE [--reads N]

- ready: from the start of the page's loading to its engine ready (the
  WebAssembly inflated and instantiated), median of 5 loads;
- log: 10 000 log lines searched (--chercher --format json) by the engine,
  and the same pasted into the Décoder box as a paste does (the text set, one
  input event) until the page has answered (its body's data-calculs back to
  0) and the next frame is painted: the tab recognising the log by itself,
  then with *Journal* ticked. The page waits 120 ms after the last change
  before answering, as it does while one types; that wait is left out;
- speed: N reads (default 100 000) of every length decoded to TSV by the
  engine in the page, against the native twdecode on the same reads (each
  the median of 7 runs): the ratio native time / engine time, which is at
  least 0.5 when the engine is at least half as fast. Both keep their output:
  the engine's time ends when its output's bytes are gathered in memory, the
  native one's (which includes its start, a few milliseconds) when they are
  written to a file in memory (/dev/shm). Beside them: the engine's time until
  its output is a JavaScript string, which the page then shows, and the
  native time with the output discarded (/dev/null).
"""
import argparse
import json
import os
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def browser():
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(prefix="tw-bench-")]:
        options.add_argument(argument)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = os.environ.get("TW_CHROMEDRIVER", "/usr/bin/chromedriver")
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def reads(count):
    rng = random.Random(5)
    lines = []
    for _ in range(count):
        length = rng.choice([26, 26, 26, 32, 34, 35, 36, 37, 40, 48])
        lines.append(f"{length}:{rng.getrandbits(length):X}")
    return "\n".join(lines) + "\n"


def log_lines(count):
    rng = random.Random(7)
    lines = []
    for i in range(count):
        if i % 4 == 3:
            lines.append(f"2026-12-01 08:{i % 60:02d}:{i % 59:02d} porte {i % 9} ouverte par bouton")
        else:
            lines.append(f"2026-12-01 08:{i % 60:02d}:{i % 59:02d} porte {i % 9} lecture "
                         f"26:{rng.getrandbits(26):X} refusée")
    return "\n".join(lines) + "\n"


def ready_time(driver, page):
    times = []
    for _ in range(5):
        driver.get(page.as_uri())
        times.append(driver.execute_async_script(
            "const done = arguments[0]; twEngine.then(() => done(performance.now()));"))
    return statistics.median(times)


# The median time of the engine's runs: with `asText`, until the output is
# a JavaScript string, else until the output's bytes are gathered.
ENGINE_RUN = """
const [args, input, repeat, asText, done] = arguments;
twEngine.then((engine) => {
    const times = [];
    for (let i = 0; i < repeat; ++i) {
        const start = performance.now();
        const answer = engine.run(args, {}, input);
        if (asText) {
            answer.sortie.length;
        }
        times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    done(times[Math.floor(times.length / 2)]);
});
"""


# The box's wait after the last change before it answers.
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


def pasted_log_time(driver, log, journal):
    times = []
    for i in range(5):
        # A text unlike the last one, so that every paste is answered.
        times.append(driver.execute_async_script(PASTE, log + " " * (i % 2), journal))
    return statistics.median(times) - DEBOUNCE_MS


def native_time(twdecode, args, text, kept):
    """The median time of the native program, its output kept in a file in
    memory (as the engine keeps its own) or, with `kept` false, discarded."""
    folder = "/dev/shm" if os.path.isdir("/dev/shm") else None
    times = []
    for _ in range(7):
        with tempfile.TemporaryFile(dir=folder) as output:
            start = time.perf_counter()
            subprocess.run([twdecode, *args], input=text.encode(),
                           stdout=output if kept else subprocess.DEVNULL, check=False)
            times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("twdecode")
    parser.add_argument("--reads", type=int, default=100000)
    args = parser.parse_args()
    driver = browser()
    driver.set_script_timeout(120)
    try:
        result = {"page_bytes": args.page.stat().st_size,
                  "ready_ms": round(ready_time(driver, args.page.resolve()), 1)}
        log = log_lines(10000)
        result["log_10000_engine_ms"] = round(driver.execute_async_script(
            ENGINE_RUN, ["--chercher", "--format", "json"], log, 5, True), 1)
        for name, journal in [("found", False), ("journal", True)]:
            result[f"log_10000_pasted_{name}_ms"] = round(pasted_log_time(driver, log, journal), 1)
        for name, run_args in [("tsv", ["--format", "tsv"]), ("json", ["--format", "json"]),
                               ("text", [])]:
            text = reads(args.reads)
            engine_ms = driver.execute_async_script(ENGINE_RUN, run_args, text, 7, False)
            text_ms = driver.execute_async_script(ENGINE_RUN, run_args, text, 7, True)
            native_ms = native_time(args.twdecode, run_args, text, True)
            result[f"{name}_engine_ms"] = round(engine_ms, 1)
            result[f"{name}_engine_to_text_ms"] = round(text_ms, 1)
            result[f"{name}_native_ms"] = round(native_ms, 1)
            result[f"{name}_native_discarding_ms"] = round(
                native_time(args.twdecode, run_args, text, False), 1)
            result[f"{name}_native_over_engine"] = round(native_ms / engine_ms, 2)
        json.dump(result, sys.stdout, indent=1)
        print()
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
