# Installs the Debian packages a command needs, and only those missing.
# Sourced by the scripts in scripts/.

# Packages to build the program and run it.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev fonts-liberation2 qt6-translations-l10n libtoml11-dev
    zlib1g-dev nlohmann-json3-dev libssl-dev)
# Packages for the test suite: unit and window tests, sanitizers, fuzzing,
# the real program in a real window (Xvfb, a window manager, X tools) and
# on a Wayland desktop (weston, XWayland, Qt's Wayland plugin), reading it
# back through accessibility; groff and man check the manual pages; the
# validators of the installed desktop files and of the package;
# bash-completion for the test of twdecode's completion; clang-format, which
# the repository's style relies on; the openssl command, with which the
# OSDP secure channel's test builds its exchange.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb openbox xdotool x11-utils x11-xkb-utils wmctrl xclip imagemagick
    weston xwayland qt6-wayland
    at-spi2-core python3-pyatspi dbus dbus-x11 locales groff-base man-db
    desktop-file-utils appstream lintian bash-completion clang-format openssl)
# Packages to build the Debian package (scripts/package): dpkg-buildflags,
# dpkg-shlibdeps, and file, with which CPack finds the programs to inspect.
PACKAGE_PACKAGES=(dpkg-dev file)
# Packages to cross-build twdecode.exe, the window and the tests
# (scripts/build-windows): the mingw-w64 compiler (with windres), GoogleTest's
# sources, icotool for the icon, toml11's and nlohmann-json's headers, zlib for mingw, and ImageMagick's convert,
# which turns the window's logo into a bitmap Windows reads.
WINDOWS_BUILD_PACKAGES=(cmake make libtoml11-dev nlohmann-json3-dev libz-mingw-w64-dev g++-mingw-w64-x86-64-posix googletest icoutils
    imagemagick)
# Wine, to run them (scripts/test-windows); 64-bit programs need no 32-bit
# Wine, and Debian 12's command is `wine` whichever. The window and the
# toolkit's tests on real Win32 controls under Wine need a screen and a window manager (Xvfb, openbox), and X tools to check
# it from outside (xprop, xwininfo in x11-utils; xdotool).
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb openbox x11-utils x11-xkb-utils xdotool)
# The Windows downloads (scripts/package-windows): the portable zip,
# makensis for the installer, osslsigncode to sign them when given a
# certificate (openssl makes the throwaway one of the tests).
WINDOWS_PACKAGE_PACKAGES=(zip nsis osslsigncode openssl)
# The browser page (scripts/web): emscripten, which compiles twdecode's engine
# to WebAssembly, with the headers of the libraries the engine uses, and
# Python for the assembly of the one HTML file.
WEB_PACKAGES=(emscripten cmake make libtoml11-dev nlohmann-json3-dev zlib1g-dev python3)
# The browser tests of the page (scripts/test-web): headless Chromium driven
# through chromedriver by Debian's Selenium.
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
# The SVG renderer for the icons (scripts/render-icons only; the rendered
# PNGs are committed).
ICON_PACKAGES=(librsvg2-bin)

# The packages of those named that are not installed, one a line; dpkg is
# asked once for all of them.
missing_packages() {
    local installed pkg
    [ "$#" -gt 0 ] || return 0
    installed=" $(dpkg-query -W -f='${Package}:${Status}\n' "$@" 2>/dev/null |
        sed -n 's/:install ok installed$//p' | tr '\n' ' ') "
    for pkg in "$@"; do
        [[ "$installed" == *" $pkg "* ]] || echo "$pkg"
    done
}

ensure_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: $(echo $missing)" >&2
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing >&2
}

# A French locale, whose decimal separator is a comma, for the tests of the
# regional number format.
ensure_french_locale() {
    locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$' && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Generating the fr_FR.UTF-8 locale" >&2
    "${sudo[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
}
