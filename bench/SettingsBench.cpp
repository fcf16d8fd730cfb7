// Saving and loading the settings file as the launcher does, against writing and reading the same bytes
// plainly, in the same folder.
//
//   Save          EncodeSettings + ReplaceFileContents: a new file beside it, its sync, the rename, the
//                 folder's sync
//   RawWriteSync  the same bytes through fopen "wb" (the old file is truncated first), the same two syncs
//   InPlaceSync   the same bytes over a file of the same size, neither truncated nor grown: the least a
//                 write costs; the same two syncs
//   SaveNoSync    Save with the file's sync turned off (the folder's sync stays)
//   RawWrite      RawWriteSync without any sync
//   InPlace       InPlaceSync without any sync
//   Load          ReadWholeFile + DecodeSettings
//   RawRead       the same file read whole into memory
//   Encode        the settings codec alone, in memory
//   Decode        the same
//
// Every button is bound. Files go to a new folder under $TMPDIR (or /tmp), or under QS_BENCH_DIR when set.
// After Google Benchmark's own report come tables of the medians, their ratios and the time per page.
//
//   settings_bench [GOOGLE BENCHMARK FLAGS]        default: 5 repetitions, aggregates only
//   settings_bench --once OPERATION PAGES [TIMES]  one operation, for callgrind --toggle-collect='RunOps*'

#include "bench/MadeUpSettings.h"
#include "platform/FileStore.h"
#include "platform/qt/FileOperations.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string folder;

struct Sample {
    std::vector<NamedPage> pages;
    std::vector<PageRef> order;
    std::string bytes;
};

const Sample& SampleOf(int pageCount) {
    static std::map<int, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& sample = samples[pageCount];
    if (!sample) {
        sample = std::make_unique<Sample>();
        sample->pages = MakePages(pageCount, ButtonPage::kSlotCount);
        for (const NamedPage& named : sample->pages)
            sample->order.push_back({named.name, named.page});
        sample->bytes = EncodeSettings(sample->order);
    }
    return *sample;
}

void SyncFolder() {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The operations, each a function of its own so that a profile can find it.

__attribute__((noinline)) std::string SaveOnce(const Sample& sample, const std::string& path) {
    return ReplaceFileContents(path, EncodeSettings(sample.order));
}

__attribute__((noinline)) size_t LoadOnce(const std::string& path) {
    const FileRead read = ReadWholeFile(path);
    return DecodeSettings(read.bytes).pages.size();
}

// In place: over a file that already holds as many bytes, which is neither truncated nor grown.
__attribute__((noinline)) bool RawWriteOnce(const std::string& bytes, const std::string& path, bool sync,
                                            bool inPlace) {
    FILE* file = std::fopen(path.c_str(), inPlace ? "r+b" : "wb");
    if (!file)
        return false;
    bool done = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (sync)
        done = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0 && done;
    done = std::fclose(file) == 0 && done;
    if (sync)
        SyncFolder();
    return done;
}

__attribute__((noinline)) size_t RawReadOnce(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    struct stat info;
    ::fstat(fileno(file), &info);
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return got;
}

__attribute__((noinline)) size_t EncodeOnce(const Sample& sample) { return EncodeSettings(sample.order).size(); }

__attribute__((noinline)) size_t DecodeOnce(const Sample& sample) { return DecodeSettings(sample.bytes).pages.size(); }

namespace {

int NoSync(int) { return 0; }

void Count(benchmark::State& state, const Sample& sample) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.bytes.size()));
    state.counters["per_page"] =
        benchmark::Counter(static_cast<double>(sample.pages.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The file that the loads read, written once as the launcher writes it.
std::string LoadFile(const Sample& sample) {
    const std::string path = folder + "/load-" + std::to_string(sample.pages.size()) + ".cfg";
    if (!std::filesystem::exists(path))
        ReplaceFileContents(path, sample.bytes);
    return path;
}

void Save(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    const std::string path = folder + "/qs.cfg";
    for (auto _ : state)
        if (const std::string reason = SaveOnce(sample, path); !reason.empty())
            state.SkipWithError(reason.c_str());
    Count(state, sample);
}

void SaveNoSync(benchmark::State& state) {
    FileOperations& operations = SaveFileOperations();
    operations.fsync = NoSync;
    Save(state);
    operations = SystemFileOperations();
}

void RawWrite(benchmark::State& state, bool sync, bool inPlace) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    const std::string path = folder + (inPlace ? "/in-place.cfg" : "/raw.cfg");
    RawWriteOnce(sample.bytes, path, true, false);  // the file of this size
    for (auto _ : state)
        if (!RawWriteOnce(sample.bytes, path, sync, inPlace))
            state.SkipWithError("the plain write failed");
    Count(state, sample);
}

void RawWriteSync(benchmark::State& state) { RawWrite(state, true, false); }
void RawWriteNoSync(benchmark::State& state) { RawWrite(state, false, false); }
void InPlaceSync(benchmark::State& state) { RawWrite(state, true, true); }
void InPlaceNoSync(benchmark::State& state) { RawWrite(state, false, true); }

void Load(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    const std::string path = LoadFile(sample);
    for (auto _ : state)
        if (LoadOnce(path) != sample.pages.size())
            state.SkipWithError("the load lost pages");
    Count(state, sample);
}

void RawRead(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    const std::string path = LoadFile(sample);
    for (auto _ : state)
        if (RawReadOnce(path) != sample.bytes.size())
            state.SkipWithError("the plain read came short");
    Count(state, sample);
}

void Encode(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeOnce(sample));
    Count(state, sample);
}

void Decode(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeOnce(sample));
    Count(state, sample);
}

const int kSizes[] = {1, 100, 1000, 10000};

void Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(name, function);
    for (int pages : kSizes)
        benchmark->Arg(pages);
    benchmark->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Google Benchmark's report, then one table: the median of each, the ratios to the plain reads and writes,
// and the time per page.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!run.error_occurred && (median || single))
                medians_[{run.run_name.function_name, std::atoi(run.run_name.args.c_str())}] =
                    run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedians in microseconds (real time); x: Save or Load to the plain write or read before it.\n");
        std::printf("\n%6s %9s | %9s | %9s %6s | %9s %6s | %9s\n", "pages", "bytes", "Save", "RawSync", "x", "InPlaceS",
                    "x", "Save/page");
        for (int pages : kSizes) {
            const double save = Get("Save", pages), raw = Get("RawWriteSync", pages);
            const double inPlace = Get("InPlaceSync", pages);
            std::printf("%6d %9zu | %9.1f | %9.1f %5.2fx | %9.1f %5.2fx | %9.3f\n", pages, SampleOf(pages).bytes.size(),
                        save, raw, save / raw, inPlace, save / inPlace, save / pages);
        }
        std::printf("\n%6s %9s | %9s | %9s %6s | %9s %6s\n", "pages", "bytes", "SaveNoSy", "RawWrite", "x", "InPlace",
                    "x");
        for (int pages : kSizes) {
            const double save = Get("SaveNoSync", pages), raw = Get("RawWrite", pages);
            const double inPlace = Get("InPlace", pages);
            std::printf("%6d %9zu | %9.1f | %9.1f %5.2fx | %9.1f %5.2fx\n", pages, SampleOf(pages).bytes.size(), save,
                        raw, save / raw, inPlace, save / inPlace);
        }
        std::printf("\n%6s %9s | %9s | %9s %6s | %9s %9s %9s\n", "pages", "bytes", "Load", "RawRead", "x", "Load/page",
                    "Enc/page", "Dec/page");
        for (int pages : kSizes) {
            const double load = Get("Load", pages), raw = Get("RawRead", pages);
            std::printf("%6d %9zu | %9.1f | %9.1f %5.2fx | %9.3f %9.3f %9.3f\n", pages, SampleOf(pages).bytes.size(),
                        load, raw, load / raw, load / pages, Get("Encode", pages) / pages,
                        Get("Decode", pages) / pages);
        }
        std::printf("\nGrowth from 1,000 to 10,000 pages (10x the pages): Save %.1fx, Load %.1fx, Encode %.1fx, "
                    "Decode %.1fx\n",
                    Get("Save", 10000) / Get("Save", 1000), Get("Load", 10000) / Get("Load", 1000),
                    Get("Encode", 10000) / Get("Encode", 1000), Get("Decode", 10000) / Get("Decode", 1000));
    }

private:
    double Get(const std::string& name, int pages) const {
        const auto found = medians_.find({name, pages});
        return found == medians_.end() ? 0.0 : found->second;
    }

    std::map<std::pair<std::string, int>, double> medians_;
};

void MakeFolder() {
    const char* chosen = std::getenv("QS_BENCH_DIR");
    std::string pattern = (chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path()) /
                          "quickshelf-settings-XXXXXX";
    std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::exit(1);
    }
    folder = pattern;
}

}  // namespace

// Runs one operation a number of times; the work that a profile should count is all in here.
__attribute__((noinline)) size_t RunOps(const std::string& operation, const Sample& sample, int times) {
    const std::string path = folder + "/qs.cfg";
    const std::string loadPath = LoadFile(sample);
    size_t result = 0;
    for (int i = 0; i < times; ++i) {
        if (operation == "save")
            result += SaveOnce(sample, path).size();
        else if (operation == "load")
            result += LoadOnce(loadPath);
        else if (operation == "rawwrite")
            result += RawWriteOnce(sample.bytes, path, false, false);
        else if (operation == "rawwritesync")
            result += RawWriteOnce(sample.bytes, path, true, false);
        else if (operation == "inplace")
            result += RawWriteOnce(sample.bytes, path, false, true);
        else if (operation == "rawread")
            result += RawReadOnce(loadPath);
        else if (operation == "encode")
            result += EncodeOnce(sample);
        else if (operation == "decode")
            result += DecodeOnce(sample);
    }
    return result;
}

int main(int argc, char** argv) {
    MakeFolder();
    int status = 0;
    if (argc >= 4 && std::strcmp(argv[1], "--once") == 0) {
        const Sample& sample = SampleOf(std::atoi(argv[3]));
        ReplaceFileContents(folder + "/qs.cfg", sample.bytes);
        LoadFile(sample);
        const size_t result = RunOps(argv[2], sample, argc >= 5 ? std::atoi(argv[4]) : 1);
        std::printf("%s of %zu pages (%zu bytes): %zu\n", argv[2], sample.pages.size(), sample.bytes.size(), result);
    } else {
        Register("Save", Save);
        Register("RawWriteSync", RawWriteSync);
        Register("InPlaceSync", InPlaceSync);
        Register("SaveNoSync", SaveNoSync);
        Register("RawWrite", RawWriteNoSync);
        Register("InPlace", InPlaceNoSync);
        Register("Load", Load);
        Register("RawRead", RawRead);
        Register("Encode", Encode);
        Register("Decode", Decode);

        std::vector<char*> arguments = {argv[0]};
        char repetitions[] = "--benchmark_repetitions=5";
        char aggregates[] = "--benchmark_report_aggregates_only=true";
        arguments.push_back(repetitions);
        arguments.push_back(aggregates);
        arguments.insert(arguments.end(), argv + 1, argv + argc);  // later flags win
        int count = static_cast<int>(arguments.size());
        benchmark::Initialize(&count, arguments.data());
        if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
            status = 1;
        } else {
            TableReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            benchmark::Shutdown();
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
