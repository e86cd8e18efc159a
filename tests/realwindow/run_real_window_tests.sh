#!/bin/sh
# Runs the real-window checks on a private D-Bus session with the
# accessibility bus started, so the program can be read through AT-SPI.
# Debian's own python3 carries pyatspi.
here=$(dirname "$0")
exec dbus-run-session -- sh -c "/usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 0.5; exec /usr/bin/python3 '$here/real_window_test.py' '$1'"
