"""The real program on a Wayland desktop: through XWayland when the session
offers it, so that the desktop keeps it above the others on request; native
when the user asks for Wayland; and on Wayland alone "Toujours visible" says
that the desktop does not allow it."""

import os
import subprocess
import sys
import unittest

from wayland_session import WaylandSession
from xsession import wait_until

PROGRAM = None
NOT_ALLOWED = "Ce bureau ne permet pas de garder une fenêtre au premier plan"


@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs an AT-SPI bus")
class WaylandDesktopTest(unittest.TestCase):
    def setUp(self):
        import accessible  # Debian's python3 with pyatspi
        import pyatspi

        self.accessible = accessible
        self.pyatspi = pyatspi
        self.desktop = WaylandSession().__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)

    def start(self, *arguments, xwayland=True, **extra):
        process = self.desktop.start(PROGRAM, *arguments, xwayland=xwayland,
                                     **self.accessible.ALWAYS_ON, **extra)
        self.addCleanup(process.stderr.close)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        # A program started with accessibility on has been seen to take more
        # than 30 s to show itself on a busy machine.
        app = self.accessible.application(process.pid, timeout=60)
        self.assertIsNotNone(app, f"not on the accessibility bus, exit code {process.poll()}")
        return process, app

    def always_on_top(self, app):
        box = wait_until(lambda: self.accessible.find(app, "check box", "Toujours visible"),
                         timeout=30)
        self.assertIsNotNone(box, "no check box Toujours visible")
        return box

    def close_with_escape(self, process):
        """Escape on the desktop's keyboard, again while the window has not
        got the keyboard yet; the program must end with code 0 and no
        message."""
        for _ in range(20):
            self.desktop.key("Escape")
            try:
                process.wait(timeout=2)
                break
            except subprocess.TimeoutExpired:
                continue
        self.assertIsNotNone(process.poll(), "Escape did not close the window")
        errors = process.stderr.read().decode("utf-8", "replace")
        self.assertEqual((process.returncode, errors), (0, ""))

    def test_with_xwayland_the_window_is_an_x_window(self):
        process, app = self.start("/D")
        windows = wait_until(lambda: self.desktop.x_windows(process.pid), timeout=30)
        self.assertEqual(len(windows or []), 1, "no X window on XWayland")

        def size():
            return self.desktop.x_client_size(windows[0])

        wait_until(lambda: size() == (250, 343), timeout=10)
        self.assertEqual(size(), (250, 343))
        self.assertEqual(self.always_on_top(app).description, "")
        self.close_with_escape(process)

    def test_wayland_chosen_by_the_user_is_kept(self):
        process, app = self.start("/D", QT_QPA_PLATFORM="wayland")
        # Shown, and read through accessibility: its window exists by now.
        self.always_on_top(app)
        self.assertEqual(self.desktop.x_windows(process.pid), [])
        self.close_with_escape(process)

    def test_on_wayland_alone_always_on_top_says_it_is_not_allowed(self):
        process, app = self.start(xwayland=False)
        box = self.always_on_top(app)
        self.assertEqual(box.description, NOT_ALLOWED)

        # It still toggles as a screen reader user toggles it.
        def checked():
            return box.getState().contains(self.pyatspi.STATE_CHECKED)

        self.assertFalse(checked())
        action = box.queryAction()
        for expected in (True, False):
            action.doAction(0)
            self.assertTrue(wait_until(lambda: checked() == expected, timeout=5), expected)
        self.close_with_escape(process)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
