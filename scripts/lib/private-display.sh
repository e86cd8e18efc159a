# A private X display for a window under test: Xvfb on the first display
# number nobody uses, with openbox as its window manager. Sourced.
#   start_private_display   starts both and exports DISPLAY
#   stop_private_display    ends both (give it to `trap ... EXIT`)

private_display_pids=()

start_private_display() {
    local number=${1:-90} attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
            number=$((number + 1))
        done
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        local server=$!
        # Up when its socket is; gone when another one took the number first.
        while kill -0 "$server" 2>/dev/null && [ ! -e "/tmp/.X11-unix/X$number" ]; do
            sleep 0.1
        done
        if kill -0 "$server" 2>/dev/null; then
            export DISPLAY=":$number"
            openbox >/dev/null 2>&1 &
            private_display_pids=("$!" "$server")
            # The window manager is up when it has claimed the screen.
            local tries
            for tries in $(seq 50); do
                xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
                sleep 0.1
            done
            return 0
        fi
        number=$((number + 1))
    done
    echo "no free X display for Xvfb" >&2
    return 1
}

stop_private_display() {
    local pid
    for pid in "${private_display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${private_display_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    private_display_pids=()
}
