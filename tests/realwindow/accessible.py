"""The running program read through the accessibility interface (AT-SPI), as
a screen reader reads it. Needs Debian's python3 (pyatspi) and an AT-SPI bus
(see run_real_window_tests.sh); the program must be started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1."""

import pyatspi

from xsession import wait_until

ALWAYS_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def application(pid, timeout=30):
    """The program with this process id, once it is on the bus, or None."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_until(find, timeout=timeout)


def text_fields(app):
    """Every named text field of the program's windows, by name."""
    fields = {}

    def walk(node, depth=0):
        if node is None or depth > 30:
            return
        if node.getRoleName() == "text" and node.name:
            fields[node.name] = node
        for child in node:
            walk(child, depth + 1)

    for window in app:
        walk(window)
    return fields


def find(app, role, name):
    """The first element of the program with this role and name, or None."""
    def walk(node, depth=0):
        if node is None or depth > 30:
            return None
        if node.getRoleName() == role and node.name == name:
            return node
        for child in node:
            found = walk(child, depth + 1)
            if found is not None:
                return found
        return None

    for window in app:
        found = walk(window)
        if found is not None:
            return found
    return None


def text(accessible):
    return accessible.queryText().getText(0, -1)


def left_edge(accessible):
    """x of the element's left edge on the screen."""
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def boxes(app):
    """Captions of the modal boxes the program shows."""
    return [window.name for window in app if window.getRoleName() in ("dialog", "alert")]
