"""Headless Chromium driven through chromedriver, on the built page.

The page is opened as a file, as a technician opens it from a phone's or a
computer's storage; the native twdecode, run on the same inputs, gives the
answers the page must show. TW_PAGE names the page, TW_TWDECODE the native
program (scripts/test-web sets both).
"""
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parents[2]
PAGE = pathlib.Path(os.environ.get("TW_PAGE", ROOT / "build-web" / "tarvelwiegand.html")).resolve()
TWDECODE = os.environ.get("TW_TWDECODE", str(ROOT / "build" / "cli" / "twdecode"))
# Long enough for a loaded machine to start the engine; the tests wait for
# a state, never for a time.
WAIT = 30


def chromium_options(phone=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--mute-audio",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument("--window-size=1280,1000")
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": 360, "height": 740, "pixelRatio": 2.0, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return options


def start_browser(phone=False):
    """A fresh browser with a profile of its own, removed with it."""
    profile = tempfile.TemporaryDirectory(prefix="tw-chromium-")
    options = chromium_options(phone)
    options.add_argument("--user-data-dir=" + profile.name)
    driver = webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"),
                              options=options)
    driver.tw_profile = profile
    return driver


def stop_browser(driver):
    driver.quit()
    driver.tw_profile.cleanup()


def open_page(driver, fragment=""):
    driver.get(PAGE.as_uri() + fragment)
    WebDriverWait(driver, WAIT, poll_frequency=0.05).until(
        lambda d: d.execute_script("return document.body.dataset.pret || ''") != "")
    state = driver.execute_script("return document.body.dataset.pret")
    if state != "oui":
        raise AssertionError(driver.find_element(By.ID, "etat-moteur").text)


def twdecode(*args, stdin=None):
    """The native program's answer: (stdout, stderr, status)."""
    done = subprocess.run([TWDECODE, *args], input=stdin, capture_output=True, text=True,
                          env=dict(os.environ, NO_COLOR="1", XDG_CONFIG_HOME="/nonexistent"))
    return done.stdout, done.stderr, done.returncode


def twdecode_json(*args, stdin=None):
    out, _, _ = twdecode("--format", "json", *args, stdin=stdin)
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def text_blocks(out):
    """twdecode's text output as blocks: a line at the margin and its
    indented rows, each row's words joined by single spaces."""
    blocks, current = [], None
    for line in out.split("\n"):
        if not line.strip():
            current = None
        elif not line.startswith(" ") or current is None:
            current = {"head": line, "rows": []}
            blocks.append(current)
        else:
            current["rows"].append(" ".join(line.split()))
    return [b for b in blocks if b["rows"]]


def squeezed(text):
    return " ".join(text.split())


class PageTest(unittest.TestCase):
    """One browser for the tests of a class, the page opened afresh for each."""
    phone = False

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser(cls.phone)

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)

    def setUp(self):
        # Each test starts from a page that remembers nothing.
        open_page(self.driver)
        if self.driver.execute_script("const n = localStorage.length; localStorage.clear(); return n"):
            open_page(self.driver)

    def find(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def find_all(self, css):
        return self.driver.find_elements(By.CSS_SELECTOR, css)

    def tab(self, name):
        self.find(f'[data-onglet="{name}"]').click()
        self.settle()

    def settle(self):
        """Waits until the page has given every answer it owes."""
        self.wait_until(lambda: self.driver.execute_script(
            "return document.body.dataset.calculs || '0'") == "0", "la page calcule encore")

    def wait_until(self, condition, message=""):
        return WebDriverWait(self.driver, WAIT, poll_frequency=0.05).until(lambda d: condition(), message)

    def type_into(self, css, text):
        field = self.find(css)
        field.clear()
        field.send_keys(text)
        self.settle()
        return field

    def cards(self, container):
        return self.find_all(f"#{container} .carte")

    def wait_for_cards(self, container, count):
        self.settle()
        cards = self.cards(container)
        self.assertEqual(len(cards), count, f"cartes dans #{container}")
        return cards

    def content(self, element):
        """An element's text, shown or folded inside a <details>."""
        return squeezed(element.get_attribute("textContent"))

    def assertCardShows(self, card, block):
        """A card holds every row of twdecode's text for the same read."""
        text = self.content(card)
        entry = block["head"].split("  ", 1)[-1]
        self.assertIn(squeezed(entry), text)
        for row in block["rows"]:
            self.assertIn(row.replace(" ", ""), text.replace(" ", ""), f"ligne « {row} »")

    def marked_bits(self, card):
        """The positions of the bits a card marks as wrong, counted from 1."""
        return self.driver.execute_script("""
            const bits = arguments[0].querySelector('.bits');
            if (!bits) return [];
            const marks = [];
            let position = 0;
            for (const node of bits.childNodes) {
                const text = node.textContent.replace(/^0b/, '');
                if (node.nodeName === 'MARK') marks.push(position + 1);
                position += text.length;
            }
            return marks;""", card)
