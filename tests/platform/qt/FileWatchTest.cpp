// What the launcher learns of its settings file from outside: the watch that tells of other programs' changes,
// and the lock that makes launchers of one user take turns.

#include "platform/FileWatch.h"
#include "platform/FileStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Lets the message loop run for a while; returns how often the watch told meanwhile.
int ToldWithin(const int& told, int ms) {
    // told is a reference to the counter that OnChange raises while events run in the loop below,
    // so the difference is the number of calls in this span.
    const int before = told;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return told - before;
}

TEST(FileWatch, TellsEachWayAFileChangesOnceABurstIsOver) {
    TempFolder folder;
    const std::string settings = folder.Path() + "/later/quickshelf";
    const std::string file = settings + "/qs.cfg";
    TFileWatch watch(nullptr);
    int told = 0;
    watch.OnChange = [&](TObject*) { ++told; };
    watch.SetPath(file);
    // The folders do not exist yet, and setting the path is not itself a change to tell of.
    EXPECT_EQ(ToldWithin(told, 150), 0);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: each case starts from the file as the one before left it.
    const Case cases[] = {
        {"its folders made, then the file", [&] { WriteBytes(file, "first"); }},
        {"replaced by a rename",
         [&] {
             // The new file is written beside the watched one and then renamed over it; together
             // this must count as one change.
             WriteBytes(file + ".new", "second");
             std::filesystem::rename(file + ".new", file);
         }},
        {"written in place, in many small writes",
         [&] {
             std::ofstream out(file, std::ios::binary | std::ios::app);
             for (int i = 0; i < 20; ++i)
                 out << "more" << std::flush;
         }},
        {"removed", [&] { std::filesystem::remove(file); }},
        {"made again", [&] { WriteBytes(file, "again"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Exactly one: 0 would be a missed change, 2 or more a burst told in parts.
        EXPECT_EQ(ToldWithin(told, 600), 1);
    }

    watch.SetPath("");
    WriteBytes(file, "unwatched");
    EXPECT_EQ(ToldWithin(told, 300), 0);
}

// Another launcher holds the lock while it saves; the lock ends with it, however it ends.
TEST(FileLock, WaitsForAnotherHolderUntilItsLockEnds) {
    TempFolder folder;
    const std::string file = folder.Path() + "/qs.cfg";
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "done");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            FileLock lock(file);
            const char held = lock.Held() ? 'y' : 'n';
            (void)!write(ready[1], &held, 1);
            // When killed, the holder would sleep for 60 s, far beyond the 3 s allowed below, so
            // only its death can free the lock in time. Otherwise it ends after 400 ms through
            // _exit, which skips the lock's destructor.
            usleep(killed ? 60'000'000 : 400'000);
            _exit(0);
        }
        char held = 0;
        // Waits for the holder's word that it has the lock; without this the parent could take it
        // first.
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        const auto start = std::chrono::steady_clock::now();
        if (killed) {
            // Another thread has to kill the holder, as this one is blocked in the FileLock below.
            std::thread([holder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                kill(holder, SIGKILL);
            }).detach();
        }
        {
            FileLock lock(file);
            EXPECT_TRUE(lock.Held());
            const auto waited = std::chrono::steady_clock::now() - start;
            // Less than the 400 ms of the holder's sleep, since part of that may have passed
            // before start was taken.
            EXPECT_GE(waited, std::chrono::milliseconds(300));
            EXPECT_LT(waited, std::chrono::milliseconds(3000));
        }
        waitpid(holder, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
    }
}

}  // namespace
