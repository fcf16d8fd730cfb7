// Launches on Linux: what the desktop's opener, a desktop entry and a program on PATH are given.

#include "tests/forms/LauncherTest.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Button texts that a shell, an option parser or a text decoder would take apart, launched through a real click
// and real process starts: each must reach the started program exactly, as its own path or as the one argument
// of the opener, and nothing else may run.
class HostileLaunch : public LauncherTest {
protected:
    HostileLaunch() : oldPath_(std::getenv("PATH")) {
        SetProcessStarter(nullptr);  // the real thing
        std::filesystem::create_directories(Bin());
        std::filesystem::create_directories(Files());
        Probe(Bin() + "/xdg-open");
        Probe(Bin() + "/gio");
        setenv("PATH", Bin().c_str(), 1);
        setenv("QS_PROBE_OUT", Out().c_str(), 1);
        StartShown();
    }
    ~HostileLaunch() override { setenv("PATH", oldPath_.c_str(), 1); }

    std::string Bin() const { return config.Path() + "/bin"; }
    std::string Files() const { return config.Path() + "/files"; }
    std::string Out() const { return config.Path() + "/probe.out"; }
    static void Probe(const std::string& path) {
        std::filesystem::copy_file(QS_PROBE_PATH, path, std::filesystem::copy_options::overwrite_existing);
    }

    // Binds the first button to the text, clicks it, and returns what the started program was given.
    std::vector<std::string> Launch(const std::string& text) {
        std::filesystem::remove(Out());
        form->currentPage->slots[0].file = text;
        form->SlideOut();
        seam::Click(*form->ExecBtn1, mbLeft, {20, 20});
        if (!seam::WaitUntil([&] { return std::filesystem::exists(Out()); }))
            return {"(nothing started)"};
        std::vector<std::string> arguments;
        const std::string out = ReadBytes(Out());
        for (size_t start = 0, end; (end = out.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(out.substr(start, end - start));
        return arguments;
    }

private:
    std::string oldPath_;
};

// Names a shell, a desktop-file parser or an option parser would read as more than a name.
const std::vector<std::string> kHostileNames = {
    "plain name",
    "double \"quoted\" name",
    "single 'quoted' name",
    "semi;colon; touch PWNED",
    "pipe | touch PWNED",
    "and && touch PWNED",
    "background & touch PWNED",
    "$(touch PWNED)",
    "`touch PWNED`",
    "${IFS}touch${IFS}PWNED",
    "$HOME",
    "new\nline; touch PWNED",
    "tab\there",
    "star *",
    "question ?",
    "[brackets]",
    "{brace,expansion}",
    "~",
    "~root",
    "%f",
    "%U %u %F",
    "back\\slash",
    "<redirect",
    ">redirect",
    "bang!",
    "# hash",
    "a=b",
    "-rf",
    "--help",
    "-",
    "not UTF-8 \xFF\xFE",
    "half a character \xC3",
    "bücher ✓ 書",
    "'; touch PWNED; echo '",
    "\"; touch PWNED; echo \"",
    std::string(250, 'L'),
};

TEST_F(HostileLaunch, ProgramsRunAsTheyAreNamed) {
    for (const std::string& name : kHostileNames) {
        SCOPED_TRACE(name);
        const std::string path = Files() + "/" + name;
        Probe(path);
        chmod(path.c_str(), 0755);
        EXPECT_EQ(Launch(path), std::vector<std::string>{path});
        std::filesystem::remove(path);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "PWNED"));
    EXPECT_FALSE(std::filesystem::exists(Files() + "/PWNED"));
}

TEST_F(HostileLaunch, DocumentsFoldersAndAddressesReachTheOpenerAsOneArgument) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases;
    for (const char* name : {"letter; touch PWNED.txt", "$(touch PWNED).pdf", "-rf.odt", "%f.png", "new\nline.txt",
                             "not UTF-8 \xFF.txt"}) {
        const std::string path = Files() + "/" + name;
        WriteBytes(path, "document");
        cases.push_back({path, {"xdg-open", path}});
    }
    const std::string folder = Files() + "/a folder; `touch PWNED`";
    std::filesystem::create_directories(folder);
    cases.push_back({folder, {"xdg-open", folder}});
    const std::string desktop = Files() + "/editor; touch PWNED.desktop";
    WriteBytes(desktop, "[Desktop Entry]\nExec=touch PWNED\n");
    cases.push_back({desktop, {"gio", "launch", desktop}});
    for (const std::string address :
         {"https://example.org/?q=$(touch PWNED)&x=`id`", "mailto:ann@example.org?subject=a;b|c",
          "ftp://example.org/%f %U", "file:///tmp/a b", "https://example.org/\xFF"})
        cases.push_back({address, {"xdg-open", address}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Launch(c.text), c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "PWNED"));
    EXPECT_FALSE(std::filesystem::exists(Files() + "/PWNED"));
}

TEST_F(HostileLaunch, BareNamesAreLookedUpOnThePathNeverTakenAsOptions) {
    for (const std::string name : {"-n", "--version", "-", "tool;touch PWNED", "$(touch PWNED)"}) {
        SCOPED_TRACE(name);
        Probe(Bin() + "/" + name);
        EXPECT_EQ(Launch(name), std::vector<std::string>{Bin() + "/" + name});
    }
    EXPECT_FALSE(std::filesystem::exists(Bin() + "/PWNED"));
}

}  // namespace
