"""A private X server (Xvfb) with a window manager (openbox), and the real
program started in it, for checks made from outside the program with X tools."""

import os
import select
import subprocess
import time


def unused_display(first=1000):
    """A display number no X server uses now: no socket and no lock file. For
    a display that must stay without a server; far above the numbers Xvfb picks
    for itself."""
    for number in range(first, first + 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(
            f"/tmp/.X{number}-lock"
        ):
            return number
    raise RuntimeError("no unused X display number")


def _start_xvfb():
    """Xvfb on a display number it picks itself (-displayfd): taking the number
    is atomic there, so sessions started at the same moment by other test runs
    on this machine never share a server. Returns (process, number)."""
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        write_end = None
        answer = b""
        deadline = time.monotonic() + 30
        while not answer.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                answer += chunk
        if not answer.strip().isdigit():
            xvfb.kill()
            xvfb.wait()
            raise RuntimeError("Xvfb did not start")
        return xvfb, int(answer)
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)


def wait_until(predicate, timeout=10.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class XSession:
    """Xvfb plus openbox; stopped by process id on exit."""

    def __enter__(self):
        self.xvfb, self.number = _start_xvfb()
        self.display = f":{self.number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        # A window mapped while openbox is still starting may never be shown:
        # wait until it announces itself on the root window (half a second on
        # a quiet machine). On a busy machine it now and then never does; a
        # second one is started then.
        for _ in range(3):
            self.wm = subprocess.Popen(["openbox"], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if wait_until(self._window_manager_ready, timeout=15):
                return self
            self.wm.kill()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        raise RuntimeError(f"openbox did not start (exit code {self.wm.returncode})")

    def _window_manager_ready(self):
        return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                       check=False)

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

    def find_window(self, pid, title="TarvelWiegand", timeout=30.0):
        # --all: without it xdotool takes a window matching either the process
        # or the title, such as one of a program started before and still
        # closing on a busy machine.
        def search():
            out = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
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
