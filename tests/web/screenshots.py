#!/usr/bin/env python3
"""The README's pictures of the page, taken in headless Chromium:
docs/navigateur-telephone.png (a 360-pixel phone, light) and
docs/navigateur-bureau.png (a desktop, dark).

    TW_PAGE=build-web/tarvelwiegand.html tests/web/screenshots.py [FOLDER]
"""
import base64
import pathlib
import sys

from selenium.webdriver.common.by import By

import harness

PHONE_READS = "26:2F623AF\n26.0.0.128.235.136.189"
DESKTOP_LOG = (harness.ROOT / "docs" / "journal-exemple.txt").read_text()


def settle(driver):
    harness.WebDriverWait(driver, harness.WAIT, poll_frequency=0.05).until(
        lambda d: d.execute_script("return document.body.dataset.calculs || '0'") == "0")


def shot(driver, path, width, height):
    """The page's top, width × height CSS pixels, as the screen shows it."""
    data = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}})
    path.write_bytes(base64.b64decode(data["data"]))
    print(path)


def phone(folder):
    driver = harness.start_browser(phone=True)
    try:
        harness.open_page(driver)
        area = driver.find_element(By.ID, "decoder-entree")
        area.send_keys(PHONE_READS)
        settle(driver)
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 1000, "deviceScaleFactor": 2, "mobile": True})
        data = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        (folder / "navigateur-telephone.png").write_bytes(base64.b64decode(data["data"]))
        print(folder / "navigateur-telephone.png")
    finally:
        harness.stop_browser(driver)


def desktop(folder):
    driver = harness.start_browser()
    try:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        harness.open_page(driver)
        driver.find_element(By.ID, "decoder-entree").send_keys(DESKTOP_LOG)
        settle(driver)
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        shot(driver, folder / "navigateur-bureau.png", 1280, 1400)
    finally:
        harness.stop_browser(driver)


if __name__ == "__main__":
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else harness.ROOT / "docs")
    phone(out)
    desktop(out)
