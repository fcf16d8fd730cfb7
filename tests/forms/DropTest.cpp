#include "tests/forms/LauncherTest.h"

#include "model/SettingsFile.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

class Drop : public LauncherTest {
protected:
    // Drags the URLs over the window and lets go at a point of it, as the file manager does: the events go to
    // the control under the point and on to the window, which takes drops. The source offers `possible` and
    // proposes `proposed`; the result is what the window answered: the action it took, or none.
    Qt::DropAction DropAt(QPoint windowPoint, const QList<QUrl>& urls, Qt::DropActions possible = Qt::CopyAction,
                          Qt::DropAction proposed = Qt::CopyAction) {
        QWidget* window = W(form.get());
        QWidget* target = window->childAt(windowPoint);
        if (!target)
            target = window;
        const QPointF at = target->mapFrom(window, windowPoint);
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(at.toPoint(), possible, &data, Qt::LeftButton, {});
        enter.setDropAction(proposed);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(at.toPoint(), possible, &data, Qt::LeftButton, {});
        move.setDropAction(proposed);
        QApplication::sendEvent(target, &move);
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(at, possible, &data, Qt::LeftButton, {});
        drop.setDropAction(proposed);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    static QUrl File(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }
};

TEST(SlotAt, ThePointsWhereTargetsMeet) {
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    TMainForm1 window(nullptr);
    struct Case {
        int x, y, slot;
    };
    const Case cases[] = {
        {16, 72, 0},    {159, 100, 0}, {160, 72, 0},   {160, 111, 0},  {160, 112, 3},  {161, 72, 1},  {304, 112, 3},
        {16, 112, 2},   {100, 112, 2}, {160, 113, 3},  {160, 152, 5},  {16, 152, 4},   {160, 232, 9}, {160, 272, 9},
        {16, 272, 8},   {304, 272, 9}, {15, 100, -1},  {305, 100, -1}, {100, 273, -1}, {100, 71, -1}, {8, 40, -1},
        {312, 280, -1}, {3, 3, -1},    {100, 300, -1}, {50, 50, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.SlotAt({c.x, c.y}), c.slot) << "at " << c.x << "," << c.y;
}

TEST(DescriptionFromPath, LastNameCutAndShorn) {
    const std::string fifty(50, 'n');
    const std::string fortyOneDotExt = std::string(41, 'a') + ".txt";
    // 39 letters, then a two-byte letter that the cut at 40 bytes would split.
    const std::string split = std::string(39, 'b') + "\xC3\xA9" + "tail";
    struct Case {
        std::string path, description;
    };
    const Case cases[] = {
        {"/usr/bin/editor.exe", "editor"},
        {"/home/ann/Letters", "Letters"},
        {"/data/report.2.txt", "report.2"},
        {"/data/archive.tar.gz", "archive.tar.gz"},
        {"/data/photo.jpeg", "photo.jpeg"},
        {"/data/My.Dir", "My"},
        {"/", ""},
        {"notes.txt", "notes.txt"},
        {"C:\\Windows\\notepad.exe", "C:\\Windows\\notepad.exe"},  // a backslash is part of a name here
        {"/data/" + fifty, std::string(40, 'n')},
        {"/data/" + fortyOneDotExt, std::string(40, 'a')},
        {"/data/" + std::string(36, 'c') + ".abc.def", std::string(36, 'c')},
        {"/data/" + split, std::string(39, 'b')},
        {"/data/.txt", ""},
        {"/data/Bücher.pdf", "Bücher"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMainForm1::DescriptionFromPath(c.path), c.description) << c.path;
}

TEST_F(Drop, AFileDroppedOnAButtonBindsItShowsItAndIsSaved) {
    StartShown();
    form->SlideOut();
    ButtonData& record = form->currentPage->slots[4];
    record.color = clRed;
    form->ExecBtn5->SetColor(clRed);
    const std::string path = config.Path() + "/Reports/summary.txt";
    WriteBytes(path, "x");

    DropAt({20, 160}, {File(config.Path() + "/first.txt"), File(config.Path()), File(path)});  // the last one counts

    EXPECT_EQ(record.file, path);
    EXPECT_EQ(record.description, "summary");
    EXPECT_EQ(form->ExecBtn5->Caption(), "summary");
    EXPECT_EQ(record.color, clRed);  // colour and font stay
    EXPECT_EQ(form->ExecBtn5->Color(), clRed);
    EXPECT_EQ(form->ExecBtn5->Font(), *form->defaultFont);
    EXPECT_EQ(form->HintBox->Text(), "Hint: Press the boxes to open their contents!");
    const SettingsRead saved = DecodeSettings(ReadBytes(SettingsFile()));
    ASSERT_EQ(saved.pages.size(), 2u);
    EXPECT_EQ(saved.pages[0].page->slots[4].file, path);
    EXPECT_EQ(saved.pages[0].page->slots[4].color, clRed);
}

TEST_F(Drop, FoldersTheRootAndLongPathsAreBoundWhole) {
    StartShown();
    const std::string longName = config.Path() + "/" + std::string(200, 'd') + "/" + std::string(120, 'f') + ".txt";
    struct Case {
        std::string path, caption;
        QPoint at;
        TPanel* TMainForm1::*button;
    };
    const Case cases[] = {
        {config.Path(), std::filesystem::path(config.Path()).filename().string(), {200, 80}, &TMainForm1::ExecBtn2},
        {"/", "", {160, 112}, &TMainForm1::ExecBtn4},
        {longName, std::string(40, 'f'), {20, 240}, &TMainForm1::ExecBtn9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DropAt(c.at, {File(c.path)});
        const int slot = form->buttonSlots.at(form.get()->*c.button);
        EXPECT_EQ(form->currentPage->slots[slot].file, c.path);
        EXPECT_EQ((form.get()->*c.button)->Caption(), c.caption);
    }
    EXPECT_GT(longName.size(), 259u);
    EXPECT_EQ(DecodeSettings(ReadBytes(SettingsFile())).pages[0].page->slots[8].file, longName);
}

// The source is never told "moved" (it would delete the file): the launcher takes a copy or a link, and
// refuses a drag that offers neither, or that is over a place that binds nothing.
TEST_F(Drop, TakesACopyOrALinkAndRefusesWhatWouldBindNothing) {
    StartShown();
    const std::string hint = form->HintBox->Text();
    const QUrl file = File(config.Path());
    struct Case {
        const char* what;
        QPoint at;
        QList<QUrl> urls;
        Qt::DropActions possible;
        Qt::DropAction proposed, answer;
    };
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const Case cases[] = {
        {"the top bar", {100, 10}, {file}, Qt::CopyAction, Qt::CopyAction, Qt::IgnoreAction},
        {"the tab row", {100, 50}, {file}, Qt::CopyAction, Qt::CopyAction, Qt::IgnoreAction},
        {"the hint box", {100, 300}, {file}, Qt::CopyAction, Qt::CopyAction, Qt::IgnoreAction},
        {"the frame's margin", {10, 150}, {file}, Qt::CopyAction, Qt::CopyAction, Qt::IgnoreAction},
        {"no local file", {20, 80}, {QUrl("https://example.org/page")}, all, Qt::CopyAction, Qt::IgnoreAction},
        {"only a move offered", {20, 80}, {file}, Qt::MoveAction, Qt::MoveAction, Qt::IgnoreAction},
        {"a move proposed", {20, 80}, {file}, all, Qt::MoveAction, Qt::CopyAction},
        {"a move or a link", {200, 80}, {file}, Qt::MoveAction | Qt::LinkAction, Qt::MoveAction, Qt::LinkAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DropAt(c.at, c.urls, c.possible, c.proposed), c.answer);
        if (c.answer == Qt::IgnoreAction) {  // the refusals come first: nothing changed or written yet
            EXPECT_EQ(form->HintBox->Text(), hint);
            EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
        }
    }
    const ButtonPage& page = *form->currentPage;
    for (int slot = 2; slot < 10; ++slot)
        EXPECT_EQ(page.slots[slot], ButtonData{}) << slot;
    EXPECT_EQ(page.slots[0].file, config.Path());
    EXPECT_EQ(page.slots[1].file, config.Path());
}

TEST_F(Drop, ADropBindsThePageOnDisplay) {
    StartShown();
    form->PageTabs->SetTabIndex(1);
    form->PageTabsChange(form->PageTabs);

    DropAt({20, 80}, {File("/etc")});

    EXPECT_EQ(form->pages.at("Documents")->slots[0].file, "/etc");
    EXPECT_EQ(form->pages.at("Main")->slots[0].file, "");
}

}  // namespace
