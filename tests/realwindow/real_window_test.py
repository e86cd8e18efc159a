"""The real program in a real X window: its title and client size, Escape and
the close command ending it with exit code 0, "Toujours visible", and the
26-bit example typed with real key events and read back through the
accessibility interface (AT-SPI), as a screen reader would."""

import os
import subprocess
import sys
import time
import unittest

import scenario_table
from dark_desktop import DarkDesktop
from xsession import XSession, unused_display, wait_until

PROGRAM = None


def exit_code(process, timeout=20):
    try:
        return process.wait(timeout=timeout)
    except Exception:
        process.kill()
        raise


class RealWindowTest(unittest.TestCase):
    def setUp(self):
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def start(self, *arguments, extra_env=None):
        process = self.x.start(PROGRAM, *arguments, extra_env=extra_env)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        window = self.x.find_window(process.pid)
        self.assertIsNotNone(window, f"no window titled TarvelWiegand for {arguments}")
        return process, window

    def test_height_follows_first_argument_and_escape_ends_with_0(self):
        cases = [([], 233), (["/d"], 343), (["/D"], 343), (["-D"], 233), (["x", "/D"], 233),
                 # Unusual arguments start the program normally.
                 ([""], 233), (["D" * 100000], 233), ([b"\xff\xfe"], 233),
                 (["/D", b"\xff"], 343)]
        for arguments, client_height in cases:
            with self.subTest(arguments=[a[:10] for a in arguments]):
                process, window = self.start(*arguments)
                _, _, width, height = self.x.client_geometry(window)
                self.assertEqual((width, height), (250, client_height))
                self.x.activate(window)
                self.x.key("Escape")
                self.assertEqual(exit_code(process), 0)

    def test_close_command_ends_with_0(self):
        process, window = self.start()
        self.x.run("wmctrl", "-c", "TarvelWiegand")
        self.assertEqual(exit_code(process), 0)

    def test_always_on_top_toggles_without_moving(self):
        process, window = self.start("/D")
        before = self.x.client_geometry(window)
        x, y, _, _ = before

        def above():
            return "_NET_WM_STATE_ABOVE" in self.x.run("xprop", "-id", window, "_NET_WM_STATE")

        self.assertFalse(above())
        for expected in (True, False, True):
            self.x.click(x + 150, y + 58)  # the "Toujours visible" check box
            self.assertTrue(wait_until(lambda: above() == expected, timeout=5), expected)
            self.assertEqual(self.x.client_geometry(window), before)
        self.x.activate(window)
        self.x.key("Escape")
        self.assertEqual(exit_code(process), 0)


class NoScreenTest(unittest.TestCase):
    """Where no display can be opened the program says so in one line."""

    def test_one_french_line_and_a_failure_code(self):
        bare = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        # A display checked unused: with a server there, the program would open
        # its window and wait.
        for display in (None, f":{unused_display()}"):
            env = dict(bare, DISPLAY=display) if display else bare
            with self.subTest(display=display):
                run = subprocess.run([PROGRAM, "/D"], env=env, capture_output=True,
                                     text=True, timeout=30)
                self.assertNotEqual(run.returncode, 0)
                self.assertGreater(run.returncode, 0, "ended by a signal")
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn("impossible d'ouvrir l'écran", lines[0])


class DarkDesktopTest(unittest.TestCase):
    """On a desktop with a dark colour scheme the window keeps its light face,
    so its fixed colours (black bars, grey fields) stay readable."""

    def setUp(self):
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dark = DarkDesktop().__enter__()
        self.addCleanup(self.dark.__exit__, None, None, None)

    def grey(self, shot, x, y):
        """The grey level (0 to 255) of one pixel of a PNG file."""
        level = self.x.run("convert", shot, "-colorspace", "Gray", "-format",
                           f"%[fx:round(255*p{{{x},{y}}}.r)]", "info:")
        return int(level)

    def test_window_stays_light_with_black_bars(self):
        process = self.x.start(PROGRAM, "/D", extra_env=self.dark.env)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        window = self.x.find_window(process.pid)
        self.assertIsNotNone(window)
        shot = os.path.join(self.dark._folder.name, "shot.png")
        time.sleep(0.3)
        self.x.run("import", "-window", window, shot)
        face = self.grey(shot, 240, 10)  # right of the logo
        self.assertGreater(face, 200)
        self.assertLess(self.grey(shot, 124, 250), 60)  # Shape3, a bar
        self.assertGreater(self.grey(shot, 100, 150), 180)  # inside edSC, grey
        self.x.activate(window)
        self.x.key("Escape")
        self.assertEqual(exit_code(process), 0)


class ReadAloudTestCase(unittest.TestCase):
    """The real program started with accessibility on, in a session of its own,
    and read as a screen reader reads it."""

    def setUp(self):
        import accessible  # Debian's python3 with pyatspi
        import pyatspi

        self.accessible = accessible
        self.pyatspi = pyatspi
        self.x = XSession().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def start(self, *arguments):
        process = self.x.start(PROGRAM, *arguments, extra_env=self.accessible.ALWAYS_ON)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        # On a busy machine, a program started with accessibility on has been
        # seen to take more than 30 s before it shows its window.
        window = self.x.find_window(process.pid, timeout=60)
        self.assertIsNotNone(window, f"no window for {arguments}, exit code {process.poll()}")
        app = self.accessible.application(process.pid)
        self.assertIsNotNone(app, "the program did not appear on the accessibility bus")
        return process, window, app

    def player(self):
        """A player of the shared table's scenarios on this session."""
        from scenario_player import ScenarioPlayer

        return ScenarioPlayer(self.x, self.start)

    def close(self, process, window):
        self.x.activate(window)
        self.x.key("Escape")
        self.assertEqual(exit_code(process), 0)


@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs an AT-SPI bus")
class AccessibilityTest(ReadAloudTestCase):
    def test_typed_frame_is_decoded(self):
        # The README's example as the shared table types it, up to its first
        # click; the table checks the fields, this the group's description.
        steps = scenario_table.read()["exemple-proximite"]
        first_click = next(i for i, step in enumerate(steps) if step.action == "click")
        player = self.player()
        player.play(steps[:first_click])
        # The group's description names the formats whose checks pass.
        group = wait_until(lambda: self.accessible.find(player.app, "panel", "Wiegand (26 bits)"), 5)
        self.assertIsNotNone(group)
        formats = ("H10301 : code site 123, numéro de carte 4567\n"
                   "ind26 : code site 1969, numéro de carte 471")
        self.assertTrue(wait_until(lambda: group.description == formats, 5), group.description)
        self.close(player.process, player.window)

    # What a screen reader speaks of: every element showing or taking the
    # focus, except groupings without a name of their own, which it passes over.
    GROUPINGS = {"filler", "panel", "layered pane"}

    def announced(self, app):
        heard = []
        showing, focusable = self.pyatspi.STATE_SHOWING, self.pyatspi.STATE_FOCUSABLE

        def walk(node, depth=0):
            if node is None or depth > 30:
                return
            state = node.getState()
            if state.contains(showing) or state.contains(focusable):
                silent = (node.getRoleName() in self.GROUPINGS and not node.name
                          and node.childCount > 0 and not state.contains(focusable))
                if not silent:
                    heard.append((node.getRoleName(), node.name))
            for child in node:
                walk(child, depth + 1)

        for window in app:
            walk(window)
        return heard

    @staticmethod
    def expected_on_page(page):
        """Everything announced with the page `page` ("Proximité" or
        "Magnétique") shown."""
        common = [("filler", "TarvelWiegand"), ("image", "Logo Tarvel"),
                  ("label", "Service Technique - Tarvel Master"),
                  ("filler", "Mode de décodage"), ("page tab list", page),
                  ("page tab", "Proximité"), ("page tab", "Magnétique"),
                  ("push button", "Défiler vers la gauche"),
                  ("push button", "Défiler vers la droite"),
                  ("check box", "Toujours visible")]
        common += [("text", f"Octet {i}") for i in range(1, 8)]
        common += [("text", f"Octet {i} en binaire") for i in range(1, 8)]
        # Fields that take a click stay announced while their page is hidden.
        common += [("text", name) for name in ("Code système", "Numéro de carte",
                                               "Bits du code système",
                                               "Bits du numéro de carte",
                                               "Contenu de la piste")]
        if page == "Proximité":
            return common + [
                ("panel", "Wiegand"), ("label", "Code système"), ("label", "Numéro de carte"),
                ("label", "bits"), ("label", "bits"), ("label", "Données de carte brutes"),
                ("filler", "Réglage des bits du code système"),
                ("push button", "Plus de bits pour le code système"),
                ("push button", "Moins de bits pour le code système"),
                ("filler", "Réglage des bits du numéro de carte"),
                ("push button", "Plus de bits pour le numéro de carte"),
                ("push button", "Moins de bits pour le numéro de carte")]
        return common + [("label", "Contenu de la piste"), ("label", "Données de carte brutes")]

    def test_screen_reader_hears_french_names_and_no_decoration(self):
        process, window, app = self.start("/D")
        left, top, _, _ = self.x.client_geometry(window)
        self.x.activate(window)

        for page in ("Proximité", "Magnétique"):
            with self.subTest(page=page):
                if page == "Magnétique":
                    self.x.click(left + 90, top + 58)  # its tab
                expected = sorted(self.expected_on_page(page))
                self.assertTrue(wait_until(lambda: sorted(self.announced(app)) == expected, 5),
                                "\n".join(map(str, sorted(self.announced(app)))))
        self.close(process, window)


@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs an AT-SPI bus")
class SharedScenarioTest(ReadAloudTestCase):
    """The scenarios of scenarios.tsv, which the Windows window plays too."""

    def test_every_scenario_of_the_shared_table(self):
        for name, steps in scenario_table.read().items():
            with self.subTest(scenario=name):
                player = self.player()
                try:
                    player.play(steps)
                finally:
                    if player.process is not None and player.process.poll() is None:
                        player.process.kill()
                        player.process.wait()
                    player.restore_layout()


@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs an AT-SPI bus")
class ProgramReadThroughAccessibilityTest(ReadAloudTestCase):
    """The real program with real key events, its fields read as a screen
    reader reads them."""

    def test_qt_options_among_the_arguments_change_nothing(self):
        cases = [(["/D", "-reverse"], 343), (["-reverse", "/D"], 233),
                 (["/D", "-style", "windows"], 343)]
        for arguments, client_height in cases:
            with self.subTest(arguments=arguments):
                process, window, app = self.start(*arguments)
                left, _, width, height = self.x.client_geometry(window)
                self.assertEqual((width, height), (250, client_height))
                # Mirrored, the fields keep their places but the page tabs move
                # to the right-hand end of their row.
                first_byte = self.accessible.text_fields(app)["Octet 1"]
                self.assertEqual(self.accessible.left_edge(first_byte) - left, 16)
                tab = self.accessible.find(app, "page tab", "Proximité")
                self.assertIsNotNone(tab)
                self.assertLess(self.accessible.left_edge(tab) - left, 8, "the layout is mirrored")
                self.close(process, window)

    def test_a_read_typed_without_delay_on_a_busy_machine_lands_byte_for_byte(self):
        # Two busy loops make the program fall behind the keys, so the window
        # system queues several of them at a time.
        for _ in range(2):
            busy = subprocess.Popen(["sh", "-c", "while :; do :; done"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(busy.wait)
            self.addCleanup(busy.kill)
        wrong = []
        steps = scenario_table.read()["saisie-rapide"]
        for run in range(20):
            player = self.player()
            try:
                player.play(steps)
            except AssertionError as failure:
                wrong.append((run, str(failure), self.accessible.boxes(player.app)))
                player.process.kill()
                player.process.wait()
        self.assertEqual(wrong, [], f"{len(wrong)} of 20 runs wrong")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
