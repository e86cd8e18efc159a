"""Renders the README's pictures: both pages of the real window with the
diagnostic panel, under Xvfb, after typing a card read on each; once under the
default light colours and once under a dark desktop scheme ("-sombre")."""

import os
import sys
import time

from dark_desktop import DarkDesktop
from xsession import XSession

WIEGAND_EXAMPLE = "26.0.0.128.235.136.189"
TRACK_EXAMPLE = "67.33.9.135.101.67.33"


def shoot(x, program, folder, suffix, extra_env=None):
    process = x.start(program, "/D", extra_env=extra_env)
    try:
        window = x.find_window(process.pid)
        if window is None:
            sys.exit("the window did not appear")
        left, top, _, _ = x.client_geometry(window)
        x.activate(window)
        x.key("Tab")
        x.type(WIEGAND_EXAMPLE)
        time.sleep(0.3)
        x.run("import", "-window", window, os.path.join(folder, f"proximite{suffix}.png"))

        x.click(left + 90, top + 58)  # the "Magnétique" tab
        x.click(left + 28, top + 202)  # edCD1
        x.key("End", "shift+Home")
        x.type(TRACK_EXAMPLE)
        time.sleep(0.3)
        x.run("import", "-window", window, os.path.join(folder, f"magnetique{suffix}.png"))
        x.key("Escape")
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()


def main(program, folder):
    os.makedirs(folder, exist_ok=True)
    with XSession() as x:
        shoot(x, program, folder, "")
        with DarkDesktop() as dark:
            shoot(x, program, folder, "-sombre", extra_env=dark.env)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
