"""The installed window, run from an unpacked package: every command of its
desktop entry (the plain start and the diagnostic action) opens the window
titled TarvelWiegand at the right height, with the window class the entry
names so task bars group the window under it, and Escape ends it with 0.
Also checks that the desktop entry, the AppStream metadata and the installed
files name one another consistently.

Usage: installed_window.py ROOT   (ROOT holds usr/ as the package lays it out)"""

import configparser
import os
import shlex
import sys
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "realwindow"))
from xsession import XSession, wait_until  # noqa: E402

ROOT = None
APP_ID = "fr.tarvel.TarvelWiegand"


def desktop_entry():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(ROOT, "usr/share/applications", APP_ID + ".desktop"),
               encoding="utf-8")
    return entry


def installed(path):
    return os.path.join(ROOT, path.lstrip("/"))


class InstalledWindowTest(unittest.TestCase):
    def test_every_desktop_command_opens_the_window(self):
        entry = desktop_entry()
        main = entry["Desktop Entry"]
        commands = [(main["Exec"], 233)]
        for action in main["Actions"].rstrip(";").split(";"):
            commands.append((entry[f"Desktop Action {action}"]["Exec"], 343))
        self.assertEqual([c for c, _ in commands], ["tarvelwiegand", "tarvelwiegand /D"])
        with XSession() as x:
            for command, client_height in commands:
                with self.subTest(command=command):
                    program, *arguments = shlex.split(command)
                    process = x.start(installed("/usr/bin/" + program), *arguments)
                    try:
                        # Generous waits: the machine may be busy building.
                        window = x.find_window(process.pid, timeout=60)
                        self.assertIsNotNone(window, "no window titled TarvelWiegand")
                        self.assertEqual(x.client_geometry(window)[3], client_height)
                        # WM_CLASS(STRING) = "tarvelwiegand", "TarvelWiegand"
                        wm_class = x.run("xprop", "-id", window, "WM_CLASS")
                        self.assertEqual(wm_class.split(",")[-1].strip().strip('"'),
                                         main["StartupWMClass"])
                        x.activate(window)
                        x.key("Escape")
                        self.assertEqual(process.wait(timeout=30), 0)
                    finally:
                        if process.poll() is None:
                            process.kill()


class ConsistentNamesTest(unittest.TestCase):
    def test_entry_metadata_and_files_agree(self):
        main = desktop_entry()["Desktop Entry"]
        self.assertEqual(main["Icon"], APP_ID)
        for size in (16, 24, 32, 48, 64, 128, 256):
            self.assertTrue(os.path.isfile(installed(
                f"/usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")), size)
        self.assertTrue(os.path.isfile(installed(
            f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg")))

        component = ElementTree.parse(
            installed(f"/usr/share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), APP_ID + ".desktop")
        binaries = [b.text for b in component.iter("binary")]
        self.assertEqual(sorted(binaries), ["tarvelwiegand", "twdecode"])
        for binary in binaries:
            self.assertTrue(os.access(installed("/usr/bin/" + binary), os.X_OK), binary)
            self.assertTrue(os.path.isfile(installed(f"/usr/share/man/man1/{binary}.1.gz")),
                            binary)


if __name__ == "__main__":
    ROOT = sys.argv.pop(1)
    unittest.main(verbosity=2)
