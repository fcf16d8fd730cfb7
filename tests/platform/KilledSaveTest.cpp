// Saves killed at random moments: the settings file must always be one whole state, the one before the
// interrupted save or the one it was writing, and what a killed save leaves behind must never disturb the
// file or a later save.
//
// QS_CRASH_KILLS sets the number of kills (200 unless set; 100 on Windows, where a program takes longer to start);
// QS_CRASH_SEED repeats a run.

#include "tests/platform/ChildProgram.h"
#include "tests/platform/FileStoreSystem.h"
#include "tests/platform/SaveStates.h"

#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/SaveFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

constexpr int kNoFile = -1;  // the state before the first save: no settings file at all
#ifdef _WIN32
constexpr int kKills = 100;
#else
constexpr int kKills = 200;
#endif

std::string In(const std::string& folder, const std::string& name) { return folder + kSeparator + name; }

unsigned long EnvNumber(const char* name, unsigned long otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : otherwise;
}

// How long one save takes on this disk (the median of a few), so that the kill moments can cover whole saves.
Micros SaveTime() {
    TempFolder folder;
    std::vector<Micros> times;
    for (int k = 0; k < 15; ++k) {
        const std::string bytes = StateBytes(k);
        const auto start = Clock::now();
        EXPECT_EQ(ReplaceFileContents(In(folder.Path(), "qs.cfg"), bytes), "");
        times.push_back(std::chrono::duration_cast<Micros>(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void WaitFor(Micros delay) {
    const auto until = Clock::now() + delay;
    if (delay > Micros(500))
        std::this_thread::sleep_for(delay - Micros(200));
    while (Clock::now() < until) {
    }
}

// A leftover temporary file: "qs.cfg.tmp-<process>-<serial>". Gives the process, or 0 when the name is not one.
unsigned long LeftoverProcess(const std::string& name) {
    const std::string prefix = "qs.cfg.tmp-";
    if (!IsTemporaryOf(name, "qs.cfg"))
        return 0;
    return std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
}

struct Round {
    unsigned long child = 0;
    bool killed = false;      // the kill ended it, not it itself
    int lastBegun = kNoFile;  // the last state the child began to save
    int lastSaved = kNoFile;  // the last state it finished
    bool failed = false;
};

// Starts a child saving `file` from state `first`, kills it after `delay` (counted from its first line, or from
// the start when `atOnce`), and collects what it said.
Round KillASavingChild(const std::string& file, int first, bool atOnce, Micros delay) {
    Round round;
    ChildProgram child("killed_save_child", {file, std::to_string(first)});
    if (!child.Error().empty()) {
        ADD_FAILURE() << child.Error();
        return round;
    }
    round.child = child.Number();
    std::vector<std::string> lines;
    if (!atOnce) {
        if (std::optional<std::string> line = child.ReadLine())
            lines.push_back(*line);
        WaitFor(delay);
    }
    round.killed = child.Kill();
    while (std::optional<std::string> line = child.ReadLine())
        lines.push_back(*line);

    for (const std::string& line : lines) {
        const int state = std::atoi(line.c_str() + std::min<size_t>(line.size(), 2));
        if (line.rfind("B ", 0) == 0)
            round.lastBegun = state;
        else if (line.rfind("E ", 0) == 0)
            round.lastSaved = state;
        else
            round.failed = true;
    }
    return round;
}

std::set<std::string> Leftovers(const std::string& folder) {
    std::set<std::string> names;
    if (std::filesystem::exists(folder))
        for (const std::string& name : FolderNames(folder))
            if (name != "qs.cfg")
                names.insert(name);
    return names;
}

TEST(KilledSave, TheSettingsFileIsAlwaysOneWholeState) {
    const int kills = static_cast<int>(EnvNumber("QS_CRASH_KILLS", kKills));
    const auto seed = static_cast<unsigned>(EnvNumber("QS_CRASH_SEED", std::random_device()()));
    SCOPED_TRACE("QS_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    const Micros saveTime = SaveTime();
    // One kill in twenty comes at once, before the child has even started; the others come after the child
    // says it begins a save, up to twice a save's time (at least 3 ms) later: half spread evenly, half crowded
    // towards the start of the save, where the temporary file is created and written.
    const double longest = static_cast<double>(std::clamp<Micros>(2 * saveTime, Micros(3000), Micros(30000)).count());
    std::uniform_real_distribution<double> evenly(0, longest);
    std::uniform_real_distribution<double> logScale(0, std::log(longest));
    std::uniform_int_distribution<int> pick(0, 19);

    TempFolder config;
    const std::string folder = config.Path();
    const std::string file = In(folder, "qs.cfg");

    int before = kNoFile;  // the state the file holds
    int next = 0;          // the first state the next child saves
    std::set<std::string> leftovers;
    int atOnce = 0, noSaveBegun = 0, interrupted = 0, interruptedAndOld = 0, laterSaves = 0, savesFinished = 0;
    const auto start = Clock::now();

    for (int kill = 1; kill <= kills; ++kill) {
        const int how = pick(random);
        const Micros delay(static_cast<long>(how < 10 ? evenly(random) : std::exp(logScale(random))));
        const bool atOnceNow = how == 19;
        const Round round = KillASavingChild(file, next, atOnceNow, delay);
        atOnce += atOnceNow;
        const std::string where =
            "kill " + std::to_string(kill) +
            (atOnceNow ? " at once" : " " + std::to_string(delay.count()) + " us after the start") +
            ", states begun up to " + std::to_string(round.lastBegun) + ", saved up to " +
            std::to_string(round.lastSaved) + ", before " + std::to_string(before);
        ASSERT_FALSE(round.failed) << where << ": a save failed";
        ASSERT_TRUE(round.killed) << where << ": the child ended on its own";

        // The file holds the last finished state, or the interrupted one when its rename got through.
        const int old = round.lastSaved != kNoFile ? round.lastSaved : before;
        const int cut = round.lastBegun > round.lastSaved ? round.lastBegun : kNoFile;
        savesFinished += round.lastSaved == kNoFile ? 0 : round.lastSaved - next + 1;
        noSaveBegun += round.lastBegun == kNoFile;
        interrupted += cut != kNoFile;
        const FileRead read = ReadWholeFile(file);
        ASSERT_EQ(read.error, "") << where;
        int holds = old;
        if (!read.exists) {
            ASSERT_EQ(old, kNoFile) << where << ": the settings file is gone";
            holds = kNoFile;
        } else {
            ASSERT_TRUE(DecodeSettings(read.bytes).whole) << where << ": the file does not decode whole";
            if (old != kNoFile && read.bytes == StateBytes(old))
                holds = old;
            else if (cut != kNoFile && read.bytes == StateBytes(cut))
                holds = cut;
            else
                FAIL() << where << ": the file (" << read.bytes.size() << " bytes) is neither state";
        }
        interruptedAndOld += cut != kNoFile && holds == old;

        // A killed save may leave its temporary file: only while it had not yet renamed it, so the file still
        // holds the old state; recognisable by its name; never more than the bytes of the interrupted state.
        const std::set<std::string> now = Leftovers(folder);
        for (const std::string& name : now) {
            if (leftovers.count(name))
                continue;
            ASSERT_EQ(LeftoverProcess(name), round.child) << where << ": an unexpected file " << name;
            ASSERT_NE(cut, kNoFile) << where << ": " << name << " left without an interrupted save";
            ASSERT_EQ(holds, old) << where << ": " << name << " left, yet the file was replaced";
            const std::string bytes = ReadBytes(In(folder, name));
            ASSERT_EQ(StateBytes(cut).compare(0, bytes.size(), bytes), 0)
                << where << ": " << name << " is not the start of the interrupted state";
        }
        ASSERT_TRUE(std::includes(now.begin(), now.end(), leftovers.begin(), leftovers.end())) << where;
        ASSERT_LE(now.size(), leftovers.size() + 1) << where;
        leftovers = now;
        before = holds;
        next = std::max(next, round.lastBegun + 1);

        // Now and then the launcher starts again and saves: the leftovers do not disturb it.
        if (kill % 50 == 0 || kill == kills) {
            ASSERT_EQ(ReplaceFileContents(file, StateBytes(next)), "") << where;
            ASSERT_EQ(ReadBytes(file), StateBytes(next)) << where;
            ASSERT_EQ(Leftovers(folder), leftovers) << where;
            before = next++;
            ++laterSaves;
        }
    }

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d kills in %.1f s (a save takes %ld us here; kill moments up to %.0f us; seed %u): %d at once, "
                "%d before any save began, %d inside a save (%d of them leaving the old state), %d saves "
                "finished, %d temporary files left, %d later saves\n",
                kills, seconds, static_cast<long>(saveTime.count()), longest, seed, atOnce, noSaveBegun, interrupted,
                interruptedAndOld, savesFinished, static_cast<int>(leftovers.size()), laterSaves);
    // The run means something only if many kills landed inside a save.
    EXPECT_GE(interrupted, kills / 5);

    // Once a minute old, the leftovers go when the launcher starts.
    for (const std::string& name : leftovers)
        MakeOld(In(folder, name), 120);
    RemoveLeftoverTemporaryFiles(file);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"qs.cfg"});
}

// A launcher started again after a crash may well get the same process number (the session starts the same
// programs in the same order) and so want the very names its killed predecessor left behind.
TEST(KilledSave, LeftoversWithTheNamesTheNextSaveWantsDoNotStopIt) {
    TempFolder folder;
    const std::string file = In(folder.Path(), "qs.cfg");
    ASSERT_EQ(ReplaceFileContents(file, StateBytes(1)), "");

    // The names the next saves will want: "qs.cfg.tmp-<process>-<serial>", the serial counted on from one taken now.
    const std::string taken = TemporaryNameOf(file);
    const auto dash = taken.rfind('-');
    ASSERT_NE(dash, std::string::npos) << taken;
    const unsigned serial = static_cast<unsigned>(std::stoul(taken.substr(dash + 1)));
    std::vector<std::string> names{"qs.cfg"};
    for (unsigned later = serial + 1; later <= serial + 3; ++later) {
        const std::string wanted = taken.substr(0, dash + 1) + std::to_string(later);
        names.push_back(wanted.substr(wanted.find_last_of(kSeparator) + 1));
        WriteBytes(wanted, "half a save " + std::to_string(later));
    }
    std::sort(names.begin(), names.end());

    ASSERT_EQ(ReplaceFileContents(file, StateBytes(2)), "");

    EXPECT_EQ(ReadBytes(file), StateBytes(2));
    EXPECT_EQ(FolderNames(folder.Path()), names);
    for (unsigned later = serial + 1; later <= serial + 3; ++later)
        EXPECT_EQ(ReadBytes(taken.substr(0, dash + 1) + std::to_string(later)), "half a save " + std::to_string(later));
}

}  // namespace
