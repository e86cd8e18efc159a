// Window benchmarks run on real widgets without a display.
#include "toolkit/Application.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    toolkit::TApplication application(argc, argv);
    application.SetTitle("TarvelWiegand");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
