// Saves killed at random moments: the settings file must always be one whole state, the one before the
// interrupted save or the one it was writing, and what a killed save leaves behind must never disturb the
// file or a later save.
//
// QS_CRASH_KILLS sets the number of kills (200 unless set); QS_CRASH_SEED repeats a run.

#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/qt/FileOperations.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

constexpr int kNoFile = -1;  // the state before the first save: no settings file at all

// State k of the settings: "state k" on the first button, and a number of pages and text lengths that change
// with k, so that sizes differ from one state to the next (from a few hundred bytes to tens of kilobytes).
std::string StateBytes(int k) {
    const int pageCount = 1 + k % 7 + (k % 11 == 0 ? 40 : 0);
    std::vector<std::string> names;
    std::vector<ButtonPage> pages(pageCount);
    for (int p = 0; p < pageCount; ++p) {
        names.push_back("page " + std::to_string(p) + std::string(k % 13, '+'));
        for (int slot = 0; slot < ButtonPage::kSlotCount; ++slot) {
            ButtonData& button = pages[p].slots[slot];
            if ((k + p + slot) % 3 == 0)
                continue;  // unbound
            button.description = "button " + std::to_string(slot) + " of " + std::to_string(k);
            button.file = "/home/user/" + std::string((k * 37 + slot * 11) % 200, static_cast<char>('a' + slot));
            button.color = k * 16 + slot;
        }
    }
    pages[0].slots[0].description = "state " + std::to_string(k);
    std::vector<PageRef> order;
    for (int p = 0; p < pageCount; ++p)
        order.push_back({names[p], pages[p]});
    return EncodeSettings(order);
}

// What a saving child tells its parent, one note per event; a note is smaller than PIPE_BUF, so it arrives
// whole or not at all.
struct Note {
    char what;  // 'B': about to save the state, 'E': saved it, 'F': the save failed
    int state;
};

void Tell(int fd, char what, int state) {
    const Note note{what, state};
    if (::write(fd, &note, sizeof note) != sizeof note)
        ::_exit(4);
}

// The child: saves states first, first + 1, ... through the launcher's save until it is killed.
[[noreturn]] void SaveForever(int first, int notes) {
    const std::string file = HostPath("c:\\qs.cfg");
    for (int k = first;; ++k) {
        const std::string bytes = StateBytes(k);
        Tell(notes, 'B', k);
        if (!ReplaceFileContents(file, bytes).empty()) {
            Tell(notes, 'F', k);
            ::_exit(3);
        }
        Tell(notes, 'E', k);
    }
}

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
        EXPECT_EQ(ReplaceFileContents(folder.Path() + "/qs.cfg", bytes), "");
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

// A leftover temporary file: "qs.cfg.tmp-<pid>-<serial>". Gives the pid, or 0 when the name is not one.
pid_t LeftoverPid(const std::string& name) {
    const std::string prefix = "qs.cfg.tmp-";
    if (name.rfind(prefix, 0) != 0)
        return 0;
    const std::string rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

struct Round {
    pid_t child = 0;
    int status = 0;
    int lastBegun = kNoFile;  // the last state the child began to save
    int lastSaved = kNoFile;  // the last state it finished
    bool failed = false;
};

// Starts a child saving from state `first`, kills it after `delay` (counted from its first note, or from the
// start when `atOnce`), and collects what it said.
Round KillASavingChild(int first, bool atOnce, Micros delay) {
    Round round;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return round;
    }
    round.child = ::fork();
    if (round.child == 0) {
        ::close(pipeFds[0]);
        SaveForever(first, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    if (round.child < 0) {  // never kill(-1): that would be every process we may signal
        ADD_FAILURE() << "no child: " << std::strerror(errno);
        ::close(pipeFds[0]);
        round.child = 0;
        return round;
    }

    std::vector<Note> notes;
    Note note;
    if (!atOnce && ::read(pipeFds[0], &note, sizeof note) == sizeof note) {
        notes.push_back(note);
        WaitFor(delay);
    }
    ::kill(round.child, SIGKILL);
    ::waitpid(round.child, &round.status, 0);
    while (::read(pipeFds[0], &note, sizeof note) == sizeof note)
        notes.push_back(note);
    ::close(pipeFds[0]);

    for (const Note& n : notes) {
        if (n.what == 'B')
            round.lastBegun = n.state;
        else if (n.what == 'E')
            round.lastSaved = n.state;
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
    const int kills = static_cast<int>(EnvNumber("QS_CRASH_KILLS", 200));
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
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    const std::string folder = config.Path() + "/quickshelf";
    const std::string file = folder + "/qs.cfg";

    int before = kNoFile;  // the state the file holds
    int next = 0;          // the first state the next child saves
    std::set<std::string> leftovers;
    int atOnce = 0, noSaveBegun = 0, interrupted = 0, interruptedAndOld = 0, laterSaves = 0, savesFinished = 0;
    const auto start = Clock::now();

    for (int kill = 1; kill <= kills; ++kill) {
        const int how = pick(random);
        const Micros delay(static_cast<long>(how < 10 ? evenly(random) : std::exp(logScale(random))));
        const bool atOnceNow = how == 19;
        const Round round = KillASavingChild(next, atOnceNow, delay);
        atOnce += atOnceNow;
        const std::string where =
            "kill " + std::to_string(kill) +
            (atOnceNow ? " at once" : " " + std::to_string(delay.count()) + " us after the start") +
            ", states begun up to " + std::to_string(round.lastBegun) + ", saved up to " +
            std::to_string(round.lastSaved) + ", before " + std::to_string(before);
        ASSERT_FALSE(round.failed) << where << ": a save failed";
        ASSERT_TRUE(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)
            << where << ": the child ended on its own, status " << round.status;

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
            ASSERT_EQ(LeftoverPid(name), round.child) << where << ": an unexpected file " << name;
            ASSERT_NE(cut, kNoFile) << where << ": " << name << " left without an interrupted save";
            ASSERT_EQ(holds, old) << where << ": " << name << " left, yet the file was replaced";
            const std::string bytes = ReadBytes(folder + "/" + name);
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
}

// A launcher started again after a crash may well get the same process number (the session starts the same
// programs in the same order) and so want the very names its killed predecessor left behind.
TEST(KilledSave, LeftoversWithTheNamesTheNextSaveWantsDoNotStopIt) {
    TempFolder folder;
    const std::string file = folder.Path() + "/qs.cfg";
    static std::string lastCreated;
    SaveFileOperations().open = [](const char* path, int flags, mode_t mode) {
        lastCreated = path;
        return ::open(path, flags, mode);
    };
    ASSERT_EQ(ReplaceFileContents(file, StateBytes(1)), "");
    SaveFileOperations() = SystemFileOperations();

    // The name the last save took, with the serial counted on: qs.cfg.tmp-<pid>-<serial>.
    const auto dash = lastCreated.rfind('-');
    ASSERT_NE(dash, std::string::npos) << lastCreated;
    const unsigned serial = static_cast<unsigned>(std::stoul(lastCreated.substr(dash + 1)));
    std::vector<std::string> names{"qs.cfg"};
    for (unsigned later = serial + 1; later <= serial + 3; ++later) {
        names.push_back(
            std::filesystem::path(lastCreated.substr(0, dash + 1) + std::to_string(later)).filename().string());
        WriteBytes(folder.Path() + "/" + names.back(), "half a save " + std::to_string(later));
    }
    std::sort(names.begin(), names.end());

    ASSERT_EQ(ReplaceFileContents(file, StateBytes(2)), "");

    EXPECT_EQ(ReadBytes(file), StateBytes(2));
    EXPECT_EQ(FolderNames(folder.Path()), names);
    for (unsigned later = serial + 1; later <= serial + 3; ++later)
        EXPECT_EQ(ReadBytes(lastCreated.substr(0, dash + 1) + std::to_string(later)),
                  "half a save " + std::to_string(later));
}

}  // namespace
