// The launcher window saving while one file operation fails, once or from then on: the old file stays as it
// was, nothing is left beside it, the user is told once per failed save, and the launcher goes on.

#include "tests/forms/LauncherTest.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SettingsBytes.h"

#include "model/SettingsFile.h"
#include "platform/FileStore.h"
#include "platform/qt/FileOperations.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum Op { kOpen, kWrite, kSync, kClose, kRename, kOpCount };

const char* const kOpNames[kOpCount] = {"open", "write", "fsync", "close", "rename"};
// A different reason for each operation, so that the message shows it is the one that failed.
const int kErrors[kOpCount] = {EMFILE, ENOSPC, EIO, EDQUOT, EBUSY};
// Bytes go to the disk in pieces of this size, so that a save makes several writes.
constexpr size_t kPiece = 128;

struct Fault {
    Op op;
    int from;     // the call of that operation that fails first, counted over the whole test
    bool always;  // false: only that call fails; true: that one and every later one
};

Fault fault;
int calls[kOpCount];

bool Fails(Op op) {
    const int call = ++calls[op];
    if (op != fault.op || call < fault.from || (!fault.always && call > fault.from))
        return false;
    errno = kErrors[op];
    return true;
}

FileOperations Faulty(Fault f) {
    fault = f;
    std::fill(std::begin(calls), std::end(calls), 0);
    return {
        [](const char* path, int flags, mode_t mode) { return Fails(kOpen) ? -1 : ::open(path, flags, mode); },
        [](int fd, const void* data, size_t size) -> ssize_t {
            return Fails(kWrite) ? -1 : ::write(fd, data, std::min(size, kPiece));
        },
        [](int fd) { return Fails(kSync) ? -1 : ::fsync(fd); },
        // On Linux the descriptor is gone even when close reports an error.
        [](int fd) {
            if (!Fails(kClose))
                return ::close(fd);
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        },
        [](const char* from, const char* to) { return Fails(kRename) ? -1 : ::rename(from, to); },
    };
}

int Writes(size_t bytes) { return static_cast<int>((bytes + kPiece - 1) / kPiece); }

std::string Describe(const Fault& f) {
    return std::string(kOpNames[f.op]) + " call " + std::to_string(f.from) + (f.always ? " and on" : " once");
}

class SaveFaults : public LauncherTest {
protected:
    ~SaveFaults() override { SaveFileOperations() = SystemFileOperations(); }

    // Changes a button on the first page: every save after it has something new to write.
    void Change(const std::string& what) {
        form->pages.at(TabNames()[0])->slots[1].description = what;
        form->pages.at(TabNames()[0])->slots[1].file = "/home/user/" + what;
    }

    // Error boxes seen so far, each checked for what a failed save must tell.
    int SaveErrorsTold(const MessageBoxWatcher& watcher, int reason) const {
        int told = 0;
        for (const MessageBoxWatcher::Seen& seen : watcher.seen) {
            if (seen.icon != QMessageBox::Critical)
                continue;
            ++told;
            EXPECT_EQ(seen.caption, "Quickshelf");
            EXPECT_NE(seen.text.find("\"" + SettingsFile() + "\""), std::string::npos) << seen.text;
            EXPECT_NE(seen.text.find(std::strerror(reason)), std::string::npos) << seen.text;
        }
        return told;
    }
};

TEST_F(SaveFaults, AFailingOperationNeverHarmsTheOldFile) {
    // The save after the first change; its number of writes decides which writes there are to fail.
    WriteBytes(SettingsFile(), ReferenceBytes());
    Start().AddPage("Unsaved");
    Change("first");
    const int writes = Writes(PagesInMemory().size());
    ASSERT_GE(writes, 4);

    std::vector<Fault> faults;
    for (bool always : {false, true}) {
        for (Op op : {kOpen, kSync, kClose, kRename})
            faults.push_back({op, 1, always});
        for (int call = 1; call <= writes; ++call)
            faults.push_back({kWrite, call, always});
    }
    for (const Fault& f : faults) {
        SCOPED_TRACE(Describe(f));
        WriteBytes(SettingsFile(), ReferenceBytes());
        Start().AddPage("Unsaved");
        Change("first");
        MessageBoxWatcher watcher;
        SaveFileOperations() = Faulty(f);

        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(calls[f.op], f.from) << "the save stops at the failed call";
        EXPECT_EQ(ReadBytes(SettingsFile()), ReferenceBytes());
        EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        EXPECT_EQ(SaveErrorsTold(watcher, kErrors[f.op]), 1);

        // Another change while the fault may still be there.
        Change("second");
        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(SettingsFile()), f.always ? ReferenceBytes() : PagesInMemory());
        EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        EXPECT_EQ(SaveErrorsTold(watcher, kErrors[f.op]), f.always ? 2 : 1);

        // The fault gone: the next save writes exactly the pages in memory.
        SaveFileOperations() = SystemFileOperations();
        Change("third");
        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(SettingsFile()), PagesInMemory());
        EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        EXPECT_EQ(SaveErrorsTold(watcher, kErrors[f.op]), f.always ? 2 : 1);
        EXPECT_EQ(watcher.seen.size(), f.always ? 2u : 1u);
    }
}

// A file read only in part at start is kept as qs.cfg.damaged by the first save, which goes through the same
// operations twice: once for the copy, once for the new file. Whichever fails, the damaged file is never
// replaced before its copy is whole.
TEST_F(SaveFaults, ADamagedFileIsNeverReplacedBeforeItIsKept) {
    const std::string damaged = ReferenceBytes().substr(0, ReferenceBytes().size() - 3);
    const int copyWrites = Writes(damaged.size());
    const std::string copy = SettingsFile() + ".damaged";

    std::vector<Fault> faults;
    for (bool always : {false, true}) {
        for (Op op : {kOpen, kSync, kClose, kRename})
            for (int call : {1, 2})
                faults.push_back({op, call, always});
        for (int call : {1, copyWrites, copyWrites + 1, copyWrites + 2})
            faults.push_back({kWrite, call, always});
    }
    for (const Fault& f : faults) {
        SCOPED_TRACE(Describe(f));
        std::filesystem::remove(copy);
        WriteBytes(SettingsFile(), damaged);
        MessageBoxWatcher watcher;
        Start();
        ASSERT_EQ(watcher.seen.size(), 1u) << "the warning at start";
        Change("first");
        SaveFileOperations() = Faulty(f);
        const bool inTheCopy = f.op == kWrite ? f.from <= copyWrites : f.from == 1;

        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(SettingsFile()), damaged);
        if (inTheCopy) {
            EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        } else {
            EXPECT_EQ(ReadBytes(copy), damaged);
            EXPECT_EQ(FolderNames(SettingsFolder()), (std::vector<std::string>{"qs.cfg", "qs.cfg.damaged"}));
        }
        EXPECT_EQ(SaveErrorsTold(watcher, kErrors[f.op]), 1);

        Change("second");
        form->SaveSettings(kSettingsPath);
        SaveFileOperations() = SystemFileOperations();
        Change("third");
        form->SaveSettings(kSettingsPath);

        EXPECT_EQ(ReadBytes(copy), damaged);
        EXPECT_EQ(ReadBytes(SettingsFile()), PagesInMemory());
        EXPECT_EQ(FolderNames(SettingsFolder()), (std::vector<std::string>{"qs.cfg", "qs.cfg.damaged"}));
        EXPECT_EQ(SaveErrorsTold(watcher, kErrors[f.op]), f.always ? 2 : 1);
    }
}

}  // namespace
