# The build/ tree that scripts/run, scripts/twdecode, scripts/test,
# scripts/screenshot and scripts/bench-twdecode share. Sourced after
# packages.sh.
#
# It builds the tests and the benchmarks whenever their libraries are
# installed, whichever script configures it: a script that needs only the
# program never turns them off, so `cmake --build build --target window_bench`
# works in it after scripts/test, whatever ran before.
configure_build_tree() { # ROOT
    local source_dir=$1
    cmake -S "$source_dir" -B "$source_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        $(build_tree_settings)
}

# The settings configure_build_tree gives: tests and benchmarks on when their
# libraries are installed.
build_tree_settings() {
    local tests=ON bench=ON missing
    missing=" $(echo $(missing_packages libgtest-dev libbenchmark-dev)) "
    [[ "$missing" != *" libgtest-dev "* ]] || tests=OFF
    [[ "$missing" != *" libbenchmark-dev "* ]] || bench=OFF
    echo "-DTW_BUILD_TESTS=$tests -DTW_BUILD_BENCH=$bench"
}

# Whether ROOT/build was configured with the settings configure_build_tree
# would give now: then `cmake --build` alone keeps it up to date, since it
# configures again by itself when a CMakeLists.txt changes.
build_tree_configured() { # ROOT
    local cache=$1/build/CMakeCache.txt setting
    [ -f "$cache" ] || return 1
    for setting in $(build_tree_settings); do
        setting=${setting#-D}
        grep -qx "${setting%%=*}:BOOL=${setting#*=}" "$cache" || return 1
    done
}

# Whether TARGET was built by build_target after the last change to any file
# of ROOT outside its build trees, the fuzzer's findings and .git, and its
# BINARY is still there: then running it needs neither cmake nor make, whose
# check of an up-to-date tree takes longer than most runs of twdecode.
target_is_current() { # ROOT TARGET BINARY
    local tree_root=$1 stamp=$1/build/.built-$2
    [ -f "$stamp" ] && [ -x "$3" ] || return 1
    [ -z "$(find "$tree_root" -mindepth 1 \( -path "$tree_root/.git" -o -path "$tree_root/build*" -o \
        -path "$tree_root/fuzz-out" \) -prune -o -newer "$stamp" -print -quit)" ]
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
    local tree_root=$1 target=$2 log stamp status=0
    log="$(mktemp)"
    if [ ! -f "$tree_root/build/CMakeCache.txt" ]; then
        echo "$target: configuring build/ (first build)" >&2
    fi
    if ! build_tree_configured "$tree_root" &&
        ! configure_build_tree "$tree_root" </dev/null >"$log" 2>&1; then
        echo "$target: configuring build/ failed; cmake said:" >&2
        cat "$log" >&2
        rm -f "$log"
        return "$BUILD_FAILED_STATUS"
    fi
    # Taken before the build, so that a file changed while it runs is seen
    # as changed by the next target_is_current.
    stamp="$(mktemp "$tree_root/build/.building-$target.XXXXXX")"
    (
        set -o pipefail
        cmake --build "$tree_root/build" -j"$(nproc)" --target "$target" </dev/null 2>&1 |
            tee "$log" | show_build_progress "$target"
    ) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$target: the build failed (status $status); its log:" >&2
        cat "$log" >&2
        rm -f "$log" "$stamp"
        return "$BUILD_FAILED_STATUS"
    fi
    mv -f "$stamp" "$tree_root/build/.built-$target"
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
