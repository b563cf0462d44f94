// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A console reporter that also keeps each run's real and CPU time per iteration, in seconds,
// by "name/args" ("name" alone for runs without arguments), for the ratios printed after.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Recolector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tiempos, cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string nombre =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double escala = benchmark::GetTimeUnitMultiplier(r.time_unit);
            tiempos[nombre] = r.GetAdjustedRealTime() / escala;
            cpu[nombre] = r.GetAdjustedCPUTime() / escala;
        }
    }
};
