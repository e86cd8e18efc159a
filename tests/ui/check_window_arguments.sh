#!/usr/bin/env bash
# tarvelwiegand --help and --version answer on the terminal and exit, without
# a display: with no display to open, a program that tried to open its window
# would fail instead.
set -euo pipefail
export LC_ALL=C.UTF-8
readonly program="$1"
readonly version="$2"

status=0
check() { # ARGUMENT EXPECTED_FIRST_LINE
    local out err code=0
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$1" 2>"${TMPDIR:-/tmp}/tw-err.$$")" || code=$?
    err="$(cat "${TMPDIR:-/tmp}/tw-err.$$")"
    rm -f "${TMPDIR:-/tmp}/tw-err.$$"
    if [[ "$code" != 0 || -n "$err" ]]; then
        echo "$1: status $code, error output: $err"
        status=1
    fi
    if [[ "$(head -n 1 <<<"$out")" != "$2" ]]; then
        echo "$1: first line « $(head -n 1 <<<"$out") », expected « $2 »"
        status=1
    fi
}
check --help "Usage : tarvelwiegand [/D]"
check --version "TarvelWiegand $version"
# The help names every argument the window reads, and no line is too wide.
help="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)"
for argument in /D --help --version "twdecode --help"; do
    grep -qF -- "$argument" <<<"$help" || { echo "--help does not name $argument"; status=1; }
done
while IFS= read -r line; do
    if (($(wc -m <<<"$line") - 1 > 80)); then
        echo "--help line wider than 80 characters: $line"
        status=1
    fi
done <<<"$help"
exit "$status"
