# The build/ tree that scripts/run, scripts/twdecode, scripts/test,
# scripts/screenshot and scripts/bench-twdecode share. Sourced after
# packages.sh.
#
# It builds the tests and the benchmarks whenever their libraries are
# installed, whichever script configures it: a script that needs only the
# program never turns them off, so `cmake --build build --target window_bench`
# works in it after scripts/test, whatever ran before.
configure_build_tree() { # ROOT
    local source_dir=$1 tests=ON bench=ON
    [ -z "$(missing_packages libgtest-dev)" ] || tests=OFF
    [ -z "$(missing_packages libbenchmark-dev)" ] || bench=OFF
    cmake -S "$source_dir" -B "$source_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTW_BUILD_TESTS="$tests" -DTW_BUILD_BENCH="$bench"
}

# The status of a wrapper whose build failed, apart from every status of the
# programs it runs (twdecode uses 0 to 2): 125, as env(1) and timeout(1) say
# they could not run the command at all.
readonly BUILD_FAILED_STATUS=125

# Builds TARGET into ROOT/build and says so on standard error while it takes
# time: a line when a new tree is configured, a line when compiling starts,
# then make's own line for each file compiled and linked. With nothing to
# rebuild it says nothing, so the program's output stays alone. When the
# configuration or the build fails, says so, shows the whole log and returns
# BUILD_FAILED_STATUS.
build_target() { # ROOT TARGET
    local root=$1 target=$2 log status=0
    log="$(mktemp)"
    if [ ! -f "$root/build/CMakeCache.txt" ]; then
        echo "$target: configuring build/ (first build)" >&2
    fi
    if ! configure_build_tree "$root" </dev/null >"$log" 2>&1; then
        echo "$target: configuring build/ failed; cmake said:" >&2
        cat "$log" >&2
        rm -f "$log"
        return "$BUILD_FAILED_STATUS"
    fi
    (
        set -o pipefail
        cmake --build "$root/build" -j"$(nproc)" --target "$target" </dev/null 2>&1 |
            tee "$log" | show_build_progress "$target"
    ) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$target: the build failed (status $status); its log:" >&2
        cat "$log" >&2
        rm -f "$log"
        return "$BUILD_FAILED_STATUS"
    fi
    if grep -qE '^\[ *[0-9]+%\] (Building|Linking) ' "$log"; then
        echo "$target: built" >&2
    fi
    rm -f "$log"
}

# make's lines for the files it compiles and links, announced once.
show_build_progress() { # TARGET
    local line announced=""
    while IFS= read -r line; do
        case "$line" in
        "["*"] Building "* | "["*"] Linking "*)
            if [ -z "$announced" ]; then
                echo "$1: compiling into build/ (a first build takes a few minutes)" >&2
                announced=yes
            fi
            echo "  $line" >&2
            ;;
        esac
    done
}
