#pragma once

// What both start-up drivers share: the runs of the launcher and the bare window in turn, and the table of their
// medians and ratios.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// --runs N, --warmup N and --tabs N, then the programs from argv[first] on. False for an unknown option.
struct Options {
    int runs, warmup, tabs = 3;
    int first = 1;
};

inline bool ReadOptions(int argc, char** argv, Options& options) {
    int& i = options.first;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            options.runs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--warmup") == 0)
            options.warmup = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--tabs") == 0)
            options.tabs = std::atoi(argv[i + 1]);
        else
            return false;
    }
    return options.runs >= 1 && options.warmup >= 0 && options.tabs >= 1;
}

struct Sample {
    double fromLaunchMs = 0;
    double fromMainMs = 0;
    double peakMiB = 0;
    double cpuMs = 0;  // user and system time, where the system counts it finely enough
    std::string output;
};

struct Side {
    std::string name;
    std::vector<std::string> command;
    std::vector<Sample> samples;
};

// Warm-up runs first, not counted; then run by run, each side going first in every other pair, so that neither
// always follows the other. Without a bare window (no command), the launcher alone.
template <class Run> void RunInTurn(Side& launcher, Side& bare, int runs, int warmup, Run runOnce) {
    const bool compared = !bare.command.empty();
    for (int run = 0; run < warmup; ++run) {
        runOnce(launcher);
        if (compared)
            runOnce(bare);
    }
    std::printf("%d runs each, alternated (%d warm-up runs each not counted)\n", runs, warmup);
    for (int run = 0; run < runs; ++run) {
        if (!compared) {
            launcher.samples.push_back(runOnce(launcher));
            continue;
        }
        Side& first = run % 2 ? bare : launcher;
        Side& second = run % 2 ? launcher : bare;
        first.samples.push_back(runOnce(first));
        second.samples.push_back(runOnce(second));
    }
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Row {
    const char* what;
    double (*field)(const Sample&);
    const char* unit;
    double target;  // at most this many times the bare window's; 0: none
};

inline std::vector<double> Pick(const Side& side, double (*field)(const Sample&)) {
    std::vector<double> values;
    for (const Sample& sample : side.samples)
        values.push_back(field(sample));
    return values;
}

// The medians of each row (the first row the launch to first frame), their ratios and the spread of the first;
// then whether the targets, as `targets` tells them, are met.
inline void PrintMedians(const Side& launcher, const Side& bare, const std::vector<Row>& rows, const char* targets) {
    const auto spread = [&](const Side& side) {
        const std::vector<double> values = Pick(side, rows.front().field);
        return std::make_pair(*std::min_element(values.begin(), values.end()),
                              *std::max_element(values.begin(), values.end()));
    };
    const auto [launcherMin, launcherMax] = spread(launcher);
    if (bare.samples.empty()) {
        std::printf("%-26s %14s\n", "median", "launcher");
        for (const Row& row : rows)
            std::printf("%-26s %11.2f %-3s\n", row.what, Median(Pick(launcher, row.field)), row.unit);
        std::printf("launch to first frame, min / max: %.2f / %.2f ms\n", launcherMin, launcherMax);
        return;
    }
    std::printf("%-26s %14s %14s %8s\n", "median", "launcher", "bare", "ratio");
    bool met = true;
    for (const Row& row : rows) {
        const double a = Median(Pick(launcher, row.field)), b = Median(Pick(bare, row.field));
        std::printf("%-26s %11.2f %-3s %10.2f %-3s %7.3fx\n", row.what, a, row.unit, b, row.unit, a / b);
        if (row.target > 0 && a / b > row.target)
            met = false;
    }
    const auto [bareMin, bareMax] = spread(bare);
    std::printf("launch to first frame, min / max: launcher %.2f / %.2f ms, bare %.2f / %.2f ms\n", launcherMin,
                launcherMax, bareMin, bareMax);
    std::printf("target (%s): %s\n", targets, met ? "met" : "MISSED");
}
