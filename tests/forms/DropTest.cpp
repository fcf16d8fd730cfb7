/*
 * Tests what happens to files dropped on the launcher's form. The first two tests check the pieces
 * alone: which slot a point belongs to, and which description a path gives. The Drop tests then
 * send whole drags through seam::DropOn and follow the result from the answer to the drag source,
 * through the page's slot and the button, to the settings file read back from disk.
 */
#include "tests/forms/Dropping.h"
#include "tests/forms/LauncherTest.h"

#include "model/SettingsFile.h"

namespace {

using seam::deCopy;
using seam::deLink;
using seam::deMove;
using seam::deNone;

class Drop : public LauncherTest {
protected:
    // Local files dragged from the file manager, which offers a copy.
    static seam::Drag Files(std::vector<std::string> paths) { return {std::move(paths), {}, deCopy, deCopy}; }
};

TEST(SlotAt, ThePointsWhereTargetsMeet) {
    // Declared before the window, so the folder outlives it, and set as the settings folder before
    // the window is constructed.
    TempFolder config;
    seam::PutSettingsFolderIn(config.Path());
    TMainForm1 window(nullptr);
    struct Case {
        int x, y, slot;
    };
    // Ten slots lie in two columns and five rows of 40, from (16, 72) to (304, 272) with both
    // corners included. On the shared edge x = 160 the first row gives the left slot, 0 at y =
    // 111, but from y = 112 on the right one, 3. One step outside the block gives -1.
    const Case cases[] = {
        {16, 72, 0},    {159, 100, 0}, {160, 72, 0},   {160, 111, 0},  {160, 112, 3},  {161, 72, 1},  {304, 112, 3},
        {16, 112, 2},   {100, 112, 2}, {160, 113, 3},  {160, 152, 5},  {16, 152, 4},   {160, 232, 9}, {160, 272, 9},
        {16, 272, 8},   {304, 272, 9}, {15, 100, -1},  {305, 100, -1}, {100, 273, -1}, {100, 71, -1}, {8, 40, -1},
        {312, 280, -1}, {3, 3, -1},    {100, 300, -1}, {50, 50, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.SlotAt({c.x, c.y}), c.slot) << "at " << c.x << "," << c.y;
}

// A path of the names, each after the system's separator.
std::string Rooted(std::initializer_list<std::string> names) {
    // With '/' as the separator, usr and bin become "/usr/bin".
    std::string path;
    for (const std::string& name : names)
        path += PathDelim + name;
    return path;
}

TEST(DescriptionFromPath, LastNameCutAndShorn) {
    const std::string fifty(50, 'n');
    const std::string fortyOneDotExt = std::string(41, 'a') + ".txt";
    // The other system's separator is a character of a name here.
    const char other = PathDelim == '/' ? '\\' : '/';
    const std::string foreign = std::string("C:") + other + "Windows" + other + "notepad.exe";
    struct Case {
        std::string path, description;
    };
    // The name after the last separator is cut to 40 characters first, and only then loses an
    // ending of a dot and three characters. So 36 c's with ".abc.def" are cut to end in ".abc",
    // which is then dropped; the other order would leave ".abc" standing. Endings of other
    // lengths, as in ".gz" and ".jpeg", stay, and so does a text without a separator.
    const Case cases[] = {
        {Rooted({"usr", "bin", "editor.exe"}), "editor"},
        {Rooted({"home", "ann", "Letters"}), "Letters"},
        {Rooted({"data", "report.2.txt"}), "report.2"},
        {Rooted({"data", "archive.tar.gz"}), "archive.tar.gz"},
        {Rooted({"data", "photo.jpeg"}), "photo.jpeg"},
        {Rooted({"data", "My.Dir"}), "My"},
        {std::string(1, PathDelim), ""},
        {"notes.txt", "notes.txt"},
        {foreign, foreign},
        {Rooted({"data", fifty}), std::string(40, 'n')},
        {Rooted({"data", fortyOneDotExt}), std::string(40, 'a')},
        {Rooted({"data", std::string(36, 'c') + ".abc.def"}), std::string(36, 'c')},
        {Rooted({"data", ".txt"}), ""},
        {Rooted({"data", "Bücher.pdf"}), "Bücher"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMainForm1::DescriptionFromPath(c.path), c.description) << c.path;
}

TEST_F(Drop, AFileDroppedOnAButtonBindsItShowsItAndIsSaved) {
    StartShown();
    form->SlideOut();
    // The drop at (20, 160) lies in the left column and the third row, which is slot 4 and so the
    // fifth button.
    ButtonData& record = form->currentPage->slots[4];
    // The colour is set on both the record and the button, so that the checks below can tell if
    // the drop resets either.
    record.color = clRed;
    form->ExecBtn5->SetColor(clRed);
    const std::string path = InTestFolder({"Reports", "summary.txt"});
    WriteBytes(path, "x");

    // The last one counts.
    EXPECT_EQ(seam::DropOn(*form, {20, 160}, Files({InTestFolder({"first.txt"}), config.Path(), path})), deCopy);

    EXPECT_EQ(record.file, path);
    EXPECT_EQ(record.description, "summary");
    EXPECT_EQ(form->ExecBtn5->Caption(), "summary");
    EXPECT_EQ(record.color, clRed);  // colour and font stay
    EXPECT_EQ(form->ExecBtn5->Color(), clRed);
    EXPECT_EQ(form->ExecBtn5->Font(), *form->defaultFont);
    EXPECT_EQ(form->HintBox->Text(), "Hint: Press the boxes to open their contents!");
    const SettingsRead saved = DecodeSettings(ReadBytes(SettingsFile()));
    // Stops the test here if pages are missing, since the next lines index the first one.
    ASSERT_EQ(saved.pages.size(), 2u);
    EXPECT_EQ(saved.pages[0].page->slots[4].file, path);
    EXPECT_EQ(saved.pages[0].page->slots[4].color, clRed);
}

TEST_F(Drop, FoldersTheRootAndLongPathsAreBoundWhole) {
    StartShown();
    // The two names alone come to 324 characters, so the path is long wherever the test folder
    // lies.
    const std::string longName = InTestFolder({std::string(200, 'd'), std::string(120, 'f') + ".txt"});
    const std::string root = std::filesystem::path(config.Path()).root_path().string();
    struct Case {
        std::string path, caption;
        TPoint at;
        TPanel* TMainForm1::*button;
    };
    // The points fall in slots 1, 3 and 8. The root ends in its separator, so no name is left for
    // a caption, yet the path itself must still be bound.
    const Case cases[] = {
        {config.Path(), std::filesystem::path(config.Path()).filename().string(), {200, 80}, &TMainForm1::ExecBtn2},
        {root, "", {160, 112}, &TMainForm1::ExecBtn4},
        {longName, std::string(40, 'f'), {20, 240}, &TMainForm1::ExecBtn9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(seam::DropOn(*form, c.at, Files({c.path})), deCopy);
        // The slot is looked up through the form's own map, so the test also checks that the
        // button and the record belong together.
        const int slot = form->buttonSlots.at(form.get()->*c.button);
        EXPECT_EQ(form->currentPage->slots[slot].file, c.path);
        EXPECT_EQ((form.get()->*c.button)->Caption(), c.caption);
    }
    EXPECT_GT(longName.size(), 259u);
    EXPECT_EQ(DecodeSettings(ReadBytes(SettingsFile())).pages[0].page->slots[8].file, longName);
}

// The source is never told "moved" (it would delete the file), and a place that binds nothing binds nothing;
// whether such a drop is refused, and what a source that offers no copy gets, is the system's (Dropping.h).
TEST_F(Drop, NeverAMoveAndNothingBoundOutsideTheButtons) {
    StartShown();
    const std::string hint = form->HintBox->Text();
    const std::vector<std::string> file = {config.Path()};
    // The expected answers differ between systems, so they come from here; the checks on what is
    // bound are the same everywhere.
    const DropAnswers answers = SystemDropAnswers();
    struct Case {
        const char* what;
        TPoint at;
        seam::Drag drag;
        seam::DropEffects answer;
        bool overAButton;
    };
    const seam::DropEffects all = deCopy | deMove | deLink;
    // The first four points miss the buttons: (10, 150) is left of x = 16 and (100, 300) is below
    // y = 272. Of the others, (20, 80) is slot 0 and (200, 80) is slot 1. The order matters,
    // because a case that binds changes the hint and writes the settings file, after which a check
    // that nothing happened would fail.
    const Case cases[] = {
        {"the top bar", {100, 10}, {file, {}, deCopy, deCopy}, answers.overNoButton, false},
        {"the tab row", {100, 50}, {file, {}, deCopy, deCopy}, answers.overNoButton, false},
        {"the hint box", {100, 300}, {file, {}, deCopy, deCopy}, answers.overNoButton, false},
        {"the frame's margin", {10, 150}, {file, {}, deCopy, deCopy}, answers.overNoButton, false},
        {"no local file", {20, 80}, {{}, {"https://example.org/page"}, all, deCopy}, answers.addressesOnly, true},
        {"only a move offered", {20, 80}, {file, {}, deMove, deMove}, answers.moveOnly, true},
        {"a move proposed", {20, 80}, {file, {}, all, deMove}, answers.moveProposed, true},
        {"a move or a link", {200, 80}, {file, {}, deMove | deLink, deMove}, answers.moveOrLink, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const seam::DropEffects answer = seam::DropOn(*form, c.at, c.drag);
        EXPECT_EQ(answer, c.answer);
        EXPECT_NE(answer, deMove);
        if (!c.overAButton || c.answer == deNone) {  // these come first: nothing changed or written yet
            EXPECT_EQ(form->HintBox->Text(), hint);
            EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
        }
    }
    // The dragged folder must survive the drags that offered or proposed a move.
    EXPECT_TRUE(std::filesystem::exists(config.Path()));
    const ButtonPage& page = *form->currentPage;
    // Starts at 2 because the drops over buttons aim at slots 0 and 1 only.
    for (int slot = 2; slot < 10; ++slot)
        EXPECT_EQ(page.slots[slot], ButtonData{}) << slot;
    EXPECT_EQ(page.slots[0].file, config.Path());
    // Only the drag offering a move or a link went to this slot, so it must have bound the path
    // although no copy was offered.
    EXPECT_EQ(page.slots[1].file, config.Path());
}

TEST_F(Drop, ADropBindsThePageOnDisplay) {
    StartShown();
    form->PageTabs->SetTabIndex(1);
    form->PageTabsChange(form->PageTabs);

    seam::DropOn(*form, {20, 80}, Files({config.Path()}));

    // The second tab is Documents. The same slot of Main is checked as well, since a drop that
    // ignored the tab switch would land there.
    EXPECT_EQ(form->pages.at("Documents")->slots[0].file, config.Path());
    EXPECT_EQ(form->pages.at("Main")->slots[0].file, "");
}

}  // namespace
