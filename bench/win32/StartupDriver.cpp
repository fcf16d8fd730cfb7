// Runs the launcher's start-up and the bare window's in turn, run by run, and prints the medians and their
// ratios: the time from launch to the first frame and the peak memory (the peak working set at that frame).
// Runs on Windows as it is, and under Wine (bench/run-startup-wine.sh).
//
//   startup_driver [--runs N] [--warmup N] [--tabs N] LAUNCHER [BARE]
//
// The launcher gets a roaming application data folder of its own (APPDATA) holding a settings file of N pages
// (3 unless --tabs says otherwise) with four bound buttons each.

#include "bench/MadeUpSettings.h"
#include "bench/StartupRuns.h"
#include "bench/win32/FirstFrame.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "startup_driver: %s (error %lu)\n", what.c_str(), GetLastError());
    std::exit(1);
}

Sample RunOnce(const Side& side) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
        Fail("no pipe");
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    std::string command = "\"" + side.command.front() + "\"";
    SetEnvironmentVariableA("QS_BENCH_LAUNCH_US", std::to_string(NowUs()).c_str());
    if (!CreateProcessA(side.command.front().c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        Fail("cannot start " + side.command.front());
    CloseHandle(writeEnd);

    Sample sample;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        sample.output.append(buffer, got);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    long long fromMain = -1, fromLaunch = -1;
    unsigned long long peakKiB = 0;
    const auto at = sample.output.find("frame_from_main_us=");
    if (status != 0 || at == std::string::npos ||
        std::sscanf(sample.output.c_str() + at, "frame_from_main_us=%lld frame_from_launch_us=%lld peak_kib=%llu",
                    &fromMain, &fromLaunch, &peakKiB) != 3) {
        std::fprintf(stderr, "%s did not show a frame (status %lu). Its output:\n%s\n", side.command.front().c_str(),
                     status, sample.output.c_str());
        std::exit(1);
    }
    sample.fromMainMs = fromMain / 1000.0;
    sample.fromLaunchMs = fromLaunch / 1000.0;
    sample.peakMiB = peakKiB / 1024.0;
    return sample;
}

void Usage() {
    std::fprintf(stderr, "usage: startup_driver [--runs N] [--warmup N] [--tabs N] LAUNCHER [BARE]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    Options options{12, 1};
    if (!ReadOptions(argc, argv, options))
        Usage();
    const int runs = options.runs, warmup = options.warmup, tabs = options.tabs, i = options.first;
    if (argc - i < 1 || argc - i > 2)
        Usage();

    // A folder of its own for the settings file, gone at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quickshelf-startup-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder / "Quickshelf");
    std::ofstream(folder / "Quickshelf" / "qs.cfg", std::ios::binary) << EncodePages(MakePages(tabs, 4));
    SetEnvironmentVariableW(L"APPDATA", folder.wstring().c_str());

    Side launcher{"launcher", {argv[i]}, {}};
    Side bare{"bare", {}, {}};
    if (argc - i == 2)
        bare.command.push_back(argv[i + 1]);

    RunInTurn(launcher, bare, runs, warmup, RunOnce);
    // What the first run said: "tabs=N", "windows=N"...
    const auto said = [](const Side& side, const std::string& what) {
        const std::string& output = side.samples.front().output;
        const auto at = output.find(what + "=");
        return at == std::string::npos
                   ? std::string("?")
                   : output.substr(at + what.size() + 1, output.find_first_of(" \n", at) - at - what.size() - 1);
    };
    std::printf("launcher: %s tabs (from the settings file), %s windows made by the first frame\n",
                said(launcher, "tabs").c_str(), said(launcher, "windows").c_str());
    if (!bare.samples.empty())
        std::printf("bare: %s windows\n", said(bare, "windows").c_str());

    const std::vector<Row> rows = {
        {"launch to first frame", [](const Sample& s) { return s.fromLaunchMs; }, "ms", 1.25},
        {"main to first frame", [](const Sample& s) { return s.fromMainMs; }, "ms", 0},
        {"peak memory (working set)", [](const Sample& s) { return s.peakMiB; }, "MiB", 1.35},
    };
    PrintMedians(launcher, bare, rows,
                 "launch to first frame at most 1.25x the bare window, peak memory at most 1.35x");
    std::filesystem::remove_all(folder);
    return 0;
}
