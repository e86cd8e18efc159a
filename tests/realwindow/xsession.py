"""A private X server (Xvfb) with a window manager (openbox), and the real
program started in it, for checks made from outside the program with X tools."""

import os
import subprocess
import time


def _free_display():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(
            f"/tmp/.X{number}-lock"
        ):
            return number
    raise RuntimeError("no free X display number")


def wait_until(predicate, timeout=10.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class XSession:
    """Xvfb on a free display plus openbox; stopped by process id on exit."""

    def __enter__(self):
        self.number = _free_display()
        self.display = f":{self.number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.xvfb = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: os.path.exists(f"/tmp/.X11-unix/X{self.number}")):
            raise RuntimeError("Xvfb did not start")
        self.wm = self._start_window_manager()
        # A window mapped before openbox manages the screen can stay unmapped
        # (seen on a busy machine): wait until it announces itself, starting it
        # again if it gave up (a server not yet accepting connections).
        if not wait_until(self._window_manager_ready, timeout=20):
            raise RuntimeError("openbox did not start")
        return self

    def _start_window_manager(self):
        return subprocess.Popen(["openbox"], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _window_manager_ready(self):
        if self.wm.poll() is not None:
            self.wm = self._start_window_manager()
            return False
        out = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return "window id" in out

    def __exit__(self, *exc):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        return False

    def run(self, *command, check=True):
        return subprocess.run(list(command), env=self.env, check=check,
                              capture_output=True, text=True).stdout

    def start(self, program, *arguments, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        return subprocess.Popen([program, *arguments], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def find_window(self, pid, title="TarvelWiegand", timeout=15.0):
        def search():
            out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid),
                           "--name", f"^{title}$", check=False)
            ids = out.split()
            return ids[0] if ids else None
        return wait_until(search, timeout)

    def client_geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        info = self.run("xwininfo", "-id", window)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", window, check=False)
        wait_until(lambda: self.run("xdotool", "getactivewindow", check=False).strip()
                   == window, timeout=5)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "40", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text)

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
