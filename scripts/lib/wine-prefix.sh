# A Wine prefix of a script's own, kept between runs: made on first use
# (10 to 20 s), then served by a persistent wineserver, without which Wine's
# background services hold every pipe of a program's output open. Sourced.
#   use_wine_prefix FOLDER   exports WINEPREFIX and the quiet settings,
#                            makes the prefix if needed, starts the server
#   end_wine_prefix          stops the server
use_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    # No .NET or HTML prompts; no Linux menu entries for the links an
    # installer makes (winemenubuilder writes them into the home folder).
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ ! -d "$WINEPREFIX/drive_c" ]; then
        mkdir -p "$WINEPREFIX"
        { wineboot -i && wineserver -w; } >/dev/null 2>&1
    fi
    wineserver -p
}

end_wine_prefix() { wineserver -k 2>/dev/null || true; }
