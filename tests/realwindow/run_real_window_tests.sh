#!/bin/sh
# Runs the real-window checks on a private D-Bus session with the
# accessibility bus started, so the program can be read through AT-SPI.
# A runtime folder of its own keeps the accessibility bus's socket apart from
# other runs on the same machine: without one it is ~/.cache/at-spi/bus for
# all of them, and the first run to end takes it away from the others.
# Debian's own python3 carries pyatspi. Arguments: the program, then the test
# script (real_window_test.py unless given).
here=$(dirname "$0")
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- sh -c "
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    tries=0
    while [ ! -S \"\$XDG_RUNTIME_DIR/at-spi/bus\" ] && [ \$tries -lt 300 ]; do
        sleep 0.1
        tries=\$((tries + 1))
    done
    exec /usr/bin/python3 '$here/${2:-real_window_test.py}' '$1'"
