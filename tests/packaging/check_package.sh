#!/usr/bin/env bash
# Checks the Debian package built by scripts/package, and the install step it
# is built from:
#  - the package holds exactly what `cmake --install` installs;
#  - desktop-file-validate and appstreamcli validate find nothing to say;
#  - lintian reports no error and no warning;
#  - the manual pages render with man -l without warnings;
#  - the bash completion of twdecode is where bash-completion looks for it;
#  - the example files the manual page names are installed where it says;
#  - the browser page is installed as the build was given it, also as the
#    folder's index.html, and its menu entry opens that file with xdg-open,
#    which the package depends on;
#  - unpacked into a scratch root, twdecode --version runs and the window
#    opens from every command of its desktop entry (installed_window.py).
# Usage: check_package.sh PACKAGE.deb BUILD-DIR
set -uo pipefail
deb=$(realpath "$1")
build=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
umask 022
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0
check() { # NAME COMMAND...: runs a check, prints its output when it fails
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then
        passed=$((passed + 1))
        echo "ok    $name"
    else
        failed=$((failed + 1))
        echo "FAIL  $name"
        printf '%s\n' "$output" | sed 's/^/      /'
    fi
}

quiet() { # COMMAND...: succeeds when the command succeeds and prints nothing
    local output
    output=$("$@" 2>&1) || { printf '%s\n' "$output"; return 1; }
    [ -z "$output" ] || { printf '%s\n' "$output"; return 1; }
}

layout() { # DIR: every path below DIR with its type (d, f, l)
    (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort)
}

same_as_install() {
    diff -u <(layout "$scratch/install") <(layout "$scratch/root") || return 1
    diff -r "$scratch/install" "$scratch/root"
}

no_errors_or_warnings() { # COMMAND...: output has no E: or W: line
    local output
    output=$("$@" 2>&1)
    local status=$?
    printf '%s\n' "$output"
    [ $status -eq 0 ] && ! grep -qE '^(E|W): ' <<<"$output"
}

man_pages_render() {
    local page warnings status=0
    for page in "$scratch"/root/usr/share/man/man*/*; do
        echo "${page#"$scratch/root"}"
        # Only what man says on its error output: the page itself goes away.
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
            status=1
        [ -z "$warnings" ] || { echo "$warnings"; status=1; }
    done
    return $status
}

completion_installed() {
    local file=$scratch/root/usr/share/bash-completion/completions/twdecode
    [ -f "$file" ] && bash -n "$file" && grep -q 'complete -F _twdecode twdecode' "$file"
}

examples_installed() {
    local man_page=$scratch/root/usr/share/man/man1/twdecode.1.gz file status=0 text
    # Read whole first: grep -q stops at the first match, and a zcat still
    # writing into the pipe would end with SIGPIPE and fail the pipeline.
    text=$(zcat "$man_page")
    for file in journal-exemple.txt journal-clavier.txt formats-exemple.toml capture-exemple.sr trace-osdp.osdpcap; do
        local installed=$scratch/root/usr/share/doc/tarvelwiegand/examples/$file
        [ -f "$installed" ] || { echo "missing: ${installed#"$scratch/root"}"; status=1; }
        # The page's source writes each hyphen of a name as \-.
        grep -qF "/usr/share/doc/tarvelwiegand/examples/${file//-/\\-}" <<<"$text" ||
            { echo "twdecode.1 does not name $file where it is installed"; status=1; }
    done
    return $status
}

# Exec=xdg-open /usr/share/tarvelwiegand/web/tarvelwiegand.html
page_installed() {
    local web=/usr/share/tarvelwiegand/web page given exec status=0
    page=$scratch/root$web/tarvelwiegand.html
    given=$(sed -n 's/^TW_WEB_PAGE:FILEPATH=//p' "$build/CMakeCache.txt")
    [ -s "$page" ] || { echo "missing or empty: $web/tarvelwiegand.html"; return 1; }
    cmp "$given" "$page" || { echo "the installed page is not $given"; status=1; }
    [ "$(readlink "$scratch/root$web/index.html")" = tarvelwiegand.html ] ||
        { echo "$web/index.html does not lead to tarvelwiegand.html"; status=1; }
    exec=$(sed -n 's/^Exec=//p' "$browser_entry")
    [ "$exec" = "xdg-open $web/tarvelwiegand.html" ] ||
        { echo "the browser entry runs '$exec'"; status=1; }
    [ "$(sed -n 's/^Icon=//p' "$browser_entry")" = fr.tarvel.TarvelWiegand ] ||
        { echo "the browser entry's icon is not the program's"; status=1; }
    dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *xdg-utils' ||
        { echo "the package does not depend on xdg-utils, which has xdg-open"; status=1; }
    return $status
}

version_runs() {
    local output
    output=$("$scratch/root/usr/bin/twdecode" --version) || return 1
    echo "$output"
    [ -n "$output" ]
}

DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr --strip >/dev/null
dpkg-deb -x "$deb" "$scratch/root"
desktop=$scratch/root/usr/share/applications/fr.tarvel.TarvelWiegand.desktop
browser_entry=$scratch/root/usr/share/applications/fr.tarvel.TarvelWiegand.Navigateur.desktop
metainfo=$scratch/root/usr/share/metainfo/fr.tarvel.TarvelWiegand.metainfo.xml

check "package holds exactly what cmake --install installs" same_as_install
check "desktop-file-validate" quiet desktop-file-validate "$desktop" "$browser_entry"
check "appstreamcli validate --no-net" no_errors_or_warnings appstreamcli validate --no-net "$metainfo"
check "lintian: no error, no warning" no_errors_or_warnings lintian --fail-on error,warning "$deb"
check "manual pages render without warnings" man_pages_render
check "bash completion of twdecode installed" completion_installed
check "example files installed where the manual names them" examples_installed
check "browser page and its menu entry installed" page_installed
check "installed twdecode --version" version_runs
check "installed window and desktop entry" /usr/bin/python3 "$here/installed_window.py" "$scratch/root"

echo "packaging: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
