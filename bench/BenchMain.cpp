// Window benchmarks run on real widgets without a display.
#include "support/OffscreenApplication.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    const testsupport::OffscreenApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
