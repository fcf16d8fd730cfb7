// Two launchers of one user on one settings file (two displays, one home), and another program writing between
// the launcher's read and its rename: no change of either is lost.

#include "tests/forms/LauncherTest.h"

#include "platform/qt/FileOperations.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> SavedTabs(const std::string& file) {
    std::vector<std::string> names;
    for (const ReadPage& page : DecodeSettings(ReadBytes(file)).pages)
        names.push_back(page.name);
    return names;
}

class TwoLaunchers : public LauncherTest {
protected:
    ~TwoLaunchers() override { SaveFileOperations() = SystemFileOperations(); }
};

// The narrow gap a lock cannot close against programs that take no lock: a write that lands after the launcher
// read the file and before it renames its own over it.
TEST_F(TwoLaunchers, AWriteBetweenTheReadAndTheRenameIsTakenInNotOverwritten) {
    Start();
    static std::string settings, other;
    settings = SettingsFile();
    ButtonPage synced;
    synced.slots[3].file = "/synced";
    other = EncodeSettings({{"Main", synced}, {"Synced", synced}});
    SaveFileOperations().close = [](int fd) {
        // Once: the first save's file is complete, about to be renamed.
        if (!other.empty()) {
            WriteBytes(settings + ".other", other);
            std::filesystem::rename(settings + ".other", settings);
            other.clear();
        }
        return ::close(fd);
    };
    seam::BoxWatcher boxes;
    form->SaveChange(kSettingsPath, [&](AnsiString&) {
        form->pages.at("Main")->slots[0].file = "/mine";
        return true;
    });

    for (const seam::BoxSeen& box : boxes.Seen())
        ADD_FAILURE() << box.text;
    EXPECT_EQ(SavedTabs(settings), (std::vector<std::string>{"Main", "Synced"}));
    const SettingsRead saved = DecodeSettings(ReadBytes(settings));
    EXPECT_EQ(saved.pages[0].page->slots[0].file, "/mine");
    EXPECT_EQ(saved.pages[0].page->slots[3].file, "/synced");
    EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
}

// One of the two launchers below, never run on its own: makes 100 changes, each a new tab of its own name that is then
// saved, letting the watch on the file run between them as a person's pauses would.
TEST(TwoLaunchersDriver, DISABLED_MakeAHundredChanges) {
    const char* who = std::getenv("QS_DRIVER");
    const char* folder = std::getenv("QS_DRIVER_FOLDER");
    if (!who || !folder)
        GTEST_SKIP() << "started by TwoLaunchers.EveryChangeOfBothIsInTheFile";
    seam::PutSettingsFolderIn(folder);
    SetProcessStarter([](const ProcessRequest&) { return std::string(); });
    TMainForm1 form(nullptr);
    for (int i = 0; i < 100; ++i) {
        const std::string name = std::string(who) + "-" + std::to_string(i);
        {
            seam::ScriptedUser user({seam::Enter(name)});
            form.queryForm->QueryEntry->SetText("");
            form.NewTab1Click(nullptr);
            ASSERT_TRUE(user.Finished());
        }
        form.SaveSettings(kSettingsPath);
        seam::LetEventsRun(i % 3);
    }
    SetProcessStarter(nullptr);
}

TEST_F(TwoLaunchers, EveryChangeOfBothIsInTheFile) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<pid_t> children;
    for (const char* who : {"A", "B"}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(std::string("QS_DRIVER=") + who);
        env.push_back("QS_DRIVER_FOLDER=" + config.Path());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=TwoLaunchersDriver.*";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), disabled.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a launcher failed: status " << status;
    }

    std::vector<std::string> expected{"Main", "Documents"};
    std::vector<std::string> saved = SavedTabs(SettingsFile());
    for (const char* who : {"A", "B"})
        for (int i = 0; i < 100; ++i)
            expected.push_back(std::string(who) + "-" + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, expected);
}

}  // namespace
