"""A private Wayland desktop (Debian's weston) with XWayland, for running the
real program as it runs on today's GNOME and KDE sessions.

Weston's headless backend has no input devices, so nothing could press a key in
a native Wayland window there. Weston runs instead with its X11 backend inside
a private Xvfb: its output is one window on that outer server, and the keys
xdotool sends to it reach whichever Wayland or XWayland window weston has given
the keyboard to, as a real keyboard's would. The program never sees the outer
server: it gets only the variables of the Wayland session."""

import os
import re
import shutil
import subprocess
import tempfile

from xsession import _start_xvfb, wait_until

SOCKET = "wayland-tw"
XWAYLAND_READY = re.compile(r"xserver listening on display (:\d+)")


class WaylandSession:
    """Xvfb, weston inside it with XWayland, and a runtime folder of their own;
    each stopped by process id on exit."""

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="tw-wayland-")  # mode 700
        self.log = os.path.join(self.runtime, "weston.log")
        self.xvfb = self.weston = None
        try:
            self.xvfb, number = _start_xvfb()
            self.outer = dict(os.environ, DISPLAY=f":{number}")
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1024",
                 "--height=768", f"--socket={SOCKET}", "--xwayland", "--idle-time=0",
                 "--no-config", f"--log={self.log}"],
                env=dict(self.outer, XDG_RUNTIME_DIR=self.runtime),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Ready once XWayland listens and the Wayland socket exists; on a
            # busy machine that has taken several seconds.
            found = wait_until(self._xwayland_display, timeout=60, step=0.1)
            if not found or not wait_until(self._socket_exists, timeout=30, step=0.1):
                raise RuntimeError(f"weston did not start (exit code {self.weston.poll()}):\n"
                                   + self._log_text())
            self.xwayland_display = found
            self.output = wait_until(self._output_window, timeout=30)
            if not self.output:
                raise RuntimeError("weston shows no window on its X server")
            # Keys go to the window that has the outer server's focus.
            self.run_outer("xdotool", "windowfocus", "--sync", self.output)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for process in (self.weston, self.xvfb):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def _log_text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _xwayland_display(self):
        found = XWAYLAND_READY.search(self._log_text())
        return found.group(1) if found else None

    def _socket_exists(self):
        return os.path.exists(os.path.join(self.runtime, SOCKET))

    def _output_window(self):
        # Weston names its window only in _NET_WM_NAME, which xdotool does not
        # search; its class is "Weston Compositor".
        out = self.run_outer("xdotool", "search", "--onlyvisible", "--class",
                             "^Weston Compositor$", check=False)
        ids = out.split()
        return ids[0] if ids else None

    def run_outer(self, *command, check=True):
        return subprocess.run(list(command), env=self.outer, check=check,
                              capture_output=True, text=True).stdout

    def environment(self, xwayland=True, **extra):
        """The variables a program of this desktop session gets: the Wayland
        socket, XWayland's display unless `xwayland` is false, no platform of
        its own unless given in `extra`."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=SOCKET,
                   XDG_SESSION_TYPE="wayland")
        if xwayland:
            env["DISPLAY"] = self.xwayland_display
        env.update(extra)
        return env

    def start(self, program, *arguments, xwayland=True, **extra):
        return subprocess.Popen([program, *arguments], env=self.environment(xwayland, **extra),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def x_windows(self, pid):
        """The process's windows on XWayland, mapped or not."""
        out = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid),
                              "--name", "^TarvelWiegand$"],
                             env=dict(os.environ, DISPLAY=self.xwayland_display),
                             capture_output=True, text=True).stdout
        return out.split()

    def x_client_size(self, window):
        info = subprocess.run(["xwininfo", "-id", window],
                              env=dict(os.environ, DISPLAY=self.xwayland_display),
                              check=True, capture_output=True, text=True).stdout
        fields = dict(line.strip().partition(":")[::2] for line in info.splitlines())
        return int(fields["Width"]), int(fields["Height"])

    def key(self, *keys):
        """Keys typed on the desktop's keyboard."""
        self.run_outer("xdotool", "key", "--delay", "40", *keys)
