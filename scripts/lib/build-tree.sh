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
