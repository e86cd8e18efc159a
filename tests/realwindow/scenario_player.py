"""Plays a scenario of the shared table (scenario_table.py) on the Linux
window: real key and mouse events through the X server, the window read
through the accessibility interface (AT-SPI) as a screen reader reads it, and
the window manager's view of the window through X tools."""

import re

import pyatspi

import accessible
from xsession import wait_until

# The accessible of each control the table names: its role and name.
FIELDS = {"edSC": "Code système", "edID": "Numéro de carte",
          "edNBSC": "Bits du code système", "edNBID": "Bits du numéro de carte",
          "edMagContent": "Contenu de la piste"}
ARROWS = {"UpDown1.up": "Plus de bits pour le code système",
          "UpDown1.down": "Moins de bits pour le code système",
          "UpDown2.up": "Plus de bits pour le numéro de carte",
          "UpDown2.down": "Moins de bits pour le numéro de carte"}
# The keys of the numeric keypad, by the character they type.
KEYPAD_KEYS = dict({str(digit): f"KP_{digit}" for digit in range(10)}, **{".": "KP_Decimal"})
# The keyboard layout of the screen when no scenario asks for another.
DEFAULT_LAYOUT = "us"
# Long enough for a busy machine; only a failing step waits it out.
WAIT = 10
# Pixels a centred window may lie off the middle of the screen.
CENTRING_SLACK = 4


def accessible_name(control):
    """(role, name) of the accessible for a control named as in the layout."""
    if control in FIELDS:
        return "text", FIELDS[control]
    if control in ARROWS:
        return "push button", ARROWS[control]
    if control == "chkAlwaysOnTop":
        return "check box", "Toujours visible"
    if control.startswith("PageControl1."):
        return "page tab", control.partition(".")[2]
    byte = re.fullmatch(r"edCD([1-7])", control)
    if byte:
        return "text", f"Octet {byte[1]}"
    view = re.fullmatch(r"Edit([1-7])", control)
    if view:
        return "text", f"Octet {view[1]} en binaire"
    raise ValueError(f"no accessible known for {control}")


class ScenarioPlayer:
    """`start` is the test case's start(*arguments), which returns the
    process, its window and its accessible application."""

    def __init__(self, x, start):
        self.x = x
        self._launch = start
        self.process = self.window = self.app = None
        self.layout = DEFAULT_LAYOUT

    def play(self, steps):
        for step in steps:
            try:
                getattr(self, "_" + step.action.replace("-", "_"))(*step.arguments)
            except AssertionError as failure:
                raise AssertionError(f"line {step.line}, {step.action} "
                                     f"{' '.join(step.arguments)}: {failure}") from None

    def _start(self, arguments=""):
        self.process, self.window, self.app = self._launch(*arguments.split())
        self.x.activate(self.window)

    def _key(self, keys):
        self.x.key(*keys.split())

    def _type(self, text):
        self.x.type(text)

    def _burst(self, text):
        self.x.run("xdotool", "type", "--delay", "0", text)

    def _keypad(self, text):
        self.x.run("xdotool", "key", "--delay", "0",
                   *(KEYPAD_KEYS[character] for character in text))

    def _layout(self, name):
        # Set before the program starts, as a technician's desktop has it;
        # xdotool then types each character with the keys this layout gives it.
        self.x.run("setxkbmap", name)
        self.layout = name

    def restore_layout(self):
        """Puts the screen's keyboard layout back once the scenario is over."""
        if self.layout != DEFAULT_LAYOUT:
            self.x.run("setxkbmap", DEFAULT_LAYOUT)
            self.layout = DEFAULT_LAYOUT

    def _click(self, control, times="1"):
        self._pointer_to(*self._middle(control))
        self.x.run("xdotool", "click", "--repeat", times, "--delay", "150", "1")

    def _double_click(self, control):
        self._pointer_to(*self._middle(control))
        self.x.run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")

    def _expect(self, control, expected=""):
        if control == "GroupBox1":
            # The group's caption is its accessible name.
            found = wait_until(lambda: accessible.find(self.app, "panel", expected), WAIT)
            assert found is not None, f"no group captioned {expected!r}"
            return
        field = self._find(control)
        shown = wait_until(lambda: accessible.text(field) == expected, WAIT)
        assert shown, f"shows {accessible.text(field)!r}, expected {expected!r}"

    def _checked(self, control, expected):
        box = self._find(control)
        assert wait_until(lambda: box.getState().contains(pyatspi.STATE_CHECKED)
                          == (expected == "yes"), WAIT), f"checked should be {expected}"

    def _box(self, caption, text):
        def shown():
            box = self._box_accessible()
            return box is not None and box.name == caption and \
                accessible.find(box, "label", text) is not None
        assert wait_until(shown, WAIT), f"boxes shown: {accessible.boxes(self.app)}"

    def _answer(self, how):
        box = self._box_window()
        if how == "close":
            # The close request of the box's title-bar button.
            self.x.run("wmctrl", "-i", "-c", box)
        elif how == "OK":
            button = accessible.find(self._box_accessible(), "push button", "OK")
            assert button is not None, "no OK button"
            self._click_at(button)
        else:
            self.x.activate(box)
            self.x.key(how)
        assert wait_until(lambda: not accessible.boxes(self.app), WAIT), "the box stays"
        self.x.activate(self.window)

    def _client_size(self, width, height):
        _, _, shown_width, shown_height = self.x.client_geometry(self.window)
        assert (shown_width, shown_height) == (int(width), int(height)), \
            f"{shown_width} × {shown_height}"

    def _centred(self):
        x, y, width, height = self.x.client_geometry(self.window)
        left, right, top, bottom = map(int, re.findall(r"\d+", self.x.run(
            "xprop", "-id", self.window, "_NET_FRAME_EXTENTS")))
        screen = re.search(r"dimensions:\s*(\d+)x(\d+)", self.x.run("xdpyinfo")).groups()
        outer = (x - left, y - top, width + left + right, height + top + bottom)
        # The program centres the frame it expects; the window manager's own
        # may be a few pixels higher.
        for place, size, screen_size in zip(outer[:2], outer[2:], map(int, screen)):
            assert abs(2 * place + size - screen_size) <= 2 * CENTRING_SLACK, \
                f"frame at {outer}, screen {screen}"

    def _topmost(self, expected):
        def above():
            return "_NET_WM_STATE_ABOVE" in self.x.run("xprop", "-id", self.window,
                                                       "_NET_WM_STATE")
        assert wait_until(lambda: above() == (expected == "yes"), WAIT), \
            f"_NET_WM_STATE_ABOVE {'absent' if expected == 'yes' else 'present'}"

    def _exit(self, code):
        try:
            ended = self.process.wait(timeout=20)
        except Exception:
            self.process.kill()
            raise
        assert ended == int(code), f"exit code {ended}"

    def _find(self, control):
        role, name = accessible_name(control)
        found = accessible.find(self.app, role, name)
        assert found is not None, f"no {role} named {name!r}"
        return found

    def _middle(self, control):
        return self._centre_of(self._find(control))

    @staticmethod
    def _centre_of(element):
        box = element.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2

    def _click_at(self, element):
        self._pointer_to(*self._centre_of(element))
        self.x.run("xdotool", "click", "1")

    def _pointer_to(self, x, y):
        # A --sync move to where the pointer already is waits for a motion
        # that never comes.
        place = self.x.run("xdotool", "getmouselocation", "--shell")
        if f"X={x}\nY={y}\n" not in place:
            self.x.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def _box_accessible(self):
        for window in self.app:
            if window.getRoleName() in ("dialog", "alert"):
                return window
        return None

    def _box_window(self):
        """The X window of the box shown, the program's other window."""
        def other():
            out = self.x.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                             str(self.process.pid), "--name", ".", check=False)
            others = [w for w in out.split() if w != self.window]
            return others[0] if others else None
        box = wait_until(other, WAIT)
        assert box is not None, "no box window"
        return box
