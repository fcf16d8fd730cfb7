// Saves killed at random moments: the settings file must always be one whole state, never an older one than
// before, and what a killed save leaves behind must never disturb the file or a later save.
//
// QS_CRASH_KILLS sets the number of kills (40 unless set); QS_CRASH_SEED repeats a run.

#include "tests/platform/win32/SaveStates.h"
#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/FileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

unsigned long EnvNumber(const char* name, unsigned long otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : otherwise;
}

// The saving program, built beside this one.
std::string ChildProgram() {
    char own[MAX_PATH];
    const std::string path(own, GetModuleFileNameA(nullptr, own, sizeof own));
    return path.substr(0, path.find_last_of('\\') + 1) + "win32_save_child.exe";
}

// When a file was last written, 0 for none: each save replaces the file by a newer one.
std::uint64_t LastWrite(const std::string& file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// The state a file holds: -1 for no file, -2 for one that is no whole state.
long long StateOf(const std::string& file) {
    const FileRead read = ReadWholeFile(file);
    if (!read.exists)
        return -1;
    const std::string start = "state ";
    if (!read.error.empty() || read.bytes.rfind(start, 0) != 0)
        return -2;
    const long long k = std::atoll(read.bytes.c_str() + start.size());
    return read.bytes == StateBytes(k) ? k : -2;
}

// Whether a name is one of the save's temporary files of a process: "qs.cfg.tmp-<pid>-<serial>".
bool IsTemporaryOf(const std::string& name, DWORD pid) {
    const std::string prefix = "qs.cfg.tmp-" + std::to_string(pid) + "-";
    return name.rfind(prefix, 0) == 0 && name.size() > prefix.size() &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

TEST(KilledSave, TheSettingsFileIsAlwaysOneWholeState) {
    const int kills = static_cast<int>(EnvNumber("QS_CRASH_KILLS", 40));
    const auto seed = static_cast<unsigned>(EnvNumber("QS_CRASH_SEED", std::random_device()()));
    SCOPED_TRACE("QS_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // Starting a program takes tens of milliseconds, under Wine on a busy machine up to seconds: each child is
    // killed a random moment after its first save is seen, among the saves it goes on making.
    std::uniform_int_distribution<DWORD> delay(0, 40);

    TempFolder folder;
    const std::string file = folder.Path() + "\\qs.cfg";
    long long before = -1;
    std::vector<std::string> leftovers;
    int leftBehind = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const long long first = kill * 1'000'000LL;
        const std::uint64_t lastWrite = LastWrite(file);
        std::string command = "\"" + ChildProgram() + "\" \"" + file + "\" " + std::to_string(first);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        ASSERT_TRUE(
            CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            << SystemText(GetLastError());
        // Looked for without opening the file, which would make a save of the child fail.
        for (int waited = 0; LastWrite(file) == lastWrite && waited < 30'000; waited += 5)
            Sleep(5);
        const DWORD after = delay(random);
        Sleep(after);
        TerminateProcess(child.hProcess, 99);
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
        const std::string where =
            "kill " + std::to_string(kill) + " " + std::to_string(after) + " ms after the first save";
        ASSERT_EQ(code, 99u) << where << ": the saving program ended on its own";

        // One whole state: the one before, or one this child saved.
        const long long now = StateOf(file);
        ASSERT_NE(now, -2) << where << ": the file is no whole state";
        ASSERT_TRUE(now == before || now >= first) << where << ": state " << now << " after " << before;
        before = now;

        // At most one file more, the temporary file of this child's interrupted save.
        std::vector<std::string> names = FolderNames(folder.Path());
        names.erase(std::remove(names.begin(), names.end(), "qs.cfg"), names.end());
        for (const std::string& name : names)
            if (std::find(leftovers.begin(), leftovers.end(), name) == leftovers.end()) {
                ASSERT_TRUE(IsTemporaryOf(name, child.dwProcessId)) << where << ": " << name;
                ++leftBehind;
            }
        ASSERT_LE(names.size(), leftovers.size() + 1) << where;
        leftovers = names;
    }
    std::printf("%d kills, %d of them inside a save (a temporary file left), seed %u\n", kills, leftBehind, seed);

    // The launcher starts again: the leftovers disturb no save, and go once they are old.
    ASSERT_EQ(ReplaceFileContents(file, StateBytes(1)), "");
    EXPECT_EQ(StateOf(file), 1);
    for (const std::string& name : leftovers)
        Age(folder.Path() + "\\" + name, 120);
    RemoveLeftoverTemporaryFiles(file);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"qs.cfg"});
    // The run means something only if some kills landed inside a save.
    EXPECT_GT(leftBehind, 0);
}

}  // namespace
