#!/usr/bin/env bash
# The manual page renders without a single warning, with groff directly and
# through man, and names every option the program has.
set -euo pipefail
readonly page="$1"
readonly program="$2"

warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
if [[ -n "$warnings" ]]; then
    echo "groff warnings:"$'\n'"$warnings"
    exit 1
fi
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"${TMPDIR:-/tmp}/man-warnings.$$")"
warnings="$(cat "${TMPDIR:-/tmp}/man-warnings.$$")"
rm -f "${TMPDIR:-/tmp}/man-warnings.$$"
if [[ -n "$warnings" ]]; then
    echo "man warnings:"$'\n'"$warnings"
    exit 1
fi
# Every long option of --help appears in the page.
status=0
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -q -- "$option" <<<"$rendered"; then
        echo "the manual page does not mention $option"
        status=1
    fi
done
exit "$status"
