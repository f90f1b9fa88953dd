// SPDX-License-Identifier: MIT

// The benchmark program: engine presses both ways, painting the results grid offscreen and its
// accessible table at a million totals, the settings file, and the statistics window's update.
#include "PressSummary.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <iostream>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    PressSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print(std::cout);
    benchmark::Shutdown();
    return 0;
}
