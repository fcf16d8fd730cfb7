#include "tests/forms/LauncherTest.h"
#include "tests/support/PopupWatcher.h"

namespace {

class Launch : public LauncherTest {
protected:
    // Slid out, with slot 2 (ExecBtn3) bound to a folder of its own.
    void SetUpBound() {
        StartShown();
        bound = config.Path() + "/a folder; with \"quotes\"";
        std::filesystem::create_directories(bound);
        form->currentPage->slots[2].file = bound;
        form->SlideOut();
    }
    void Click(TPanel* panel) { QTest::mouseClick(W(panel), Qt::LeftButton, {}, QPoint(20, 20)); }

    std::string bound;
};

TEST_F(Launch, ABoundButtonOpensItsFileOnceAndGoesBack) {
    SetUpBound();

    Click(form->ExecBtn3);

    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (ProcessRequest{"xdg-open", {bound}, true}));  // the whole text, one name
    EXPECT_FALSE(form->slidOut);
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), (TPoint{1015, 759}));
    EXPECT_EQ(form->HintBox->Text(), "Hint: Press \"Release\" to send the window back to it's corner!");
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvRaised);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));  // launching saves nothing
}

TEST_F(Launch, AnEmptyButtonDoesNothingAtAll) {
    SetUpBound();
    const std::string hint = form->HintBox->Text();

    Click(form->ExecBtn4);

    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(form->slidOut);
    EXPECT_EQ(form->HintBox->Text(), hint);
}

TEST_F(Launch, OnlyAPressAndReleaseInsideLaunchesAndADoubleClickOnlyOnce) {
    SetUpBound();
    QWidget* button = W(form->ExecBtn3);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvLowered);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 20));  // let go beside it
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvRaised);
    EXPECT_TRUE(started.empty());

    // As the window system reports it: press, release, press, release, the second press being a double-click.
    QTest::mouseDClick(W(form.get())->windowHandle(), Qt::LeftButton, {}, button->mapTo(W(form.get()), QPoint(20, 20)));
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvRaised);
}

TEST_F(Launch, ExitAndReleaseLookPressedWhileHeld) {
    StartShown();
    for (TPanel* panel : {form->ExitBtn, form->ReleaseBtn}) {
        QTest::mousePress(W(panel), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(panel->BevelOuter(), bvLowered);
        QTest::mouseRelease(W(panel), Qt::LeftButton, {}, QPoint(-20, 10));
        EXPECT_EQ(panel->BevelOuter(), bvRaised);
    }
    EXPECT_TRUE(form->Showing());  // "Exit" was let go outside: no click
}

TEST_F(Launch, ARightPressOnALaunchButtonOpensTheButtonMenuAtThePointer) {
    StartShown();
    form->SlideOut();
    bool keptOnTopDuringMenu = true;
    PopupWatcher watcher([&](QMenu* menu) {
        keptOnTopDuringMenu = form->keepOnTop;
        QTest::keyClick(menu, Qt::Key_Escape);
    });

    QTest::mousePress(W(form->ExecBtn1), Qt::RightButton, {}, QPoint(30, 12));

    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].items,
              (std::vector<std::string>{"Edit Description...", "Choose File...", "Choose Button Color...",
                                        "Choose Font...", "Edit Command...", "Clear!"}));
    EXPECT_EQ(watcher.seen[0].topLeft, QPoint(705 + 16 + 30, 449 + 72 + 12));
    EXPECT_EQ(form->menuButton, form->ExecBtn1);
    EXPECT_FALSE(keptOnTopDuringMenu);
    EXPECT_TRUE(form->keepOnTop);
    EXPECT_EQ(form->ExecBtn1->BevelOuter(), bvRaised);
}

TEST_F(Launch, RightPressesOnExitOrReleaseAndMiddlePressesChangeNothing) {
    SetUpBound();
    PopupWatcher watcher;
    QTest::mousePress(W(form->ExitBtn), Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(W(form->ReleaseBtn), Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseClick(W(form->ExecBtn3), Qt::MiddleButton, {}, QPoint(10, 10));
    QTest::qWait(50);

    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_EQ(form->menuButton, nullptr);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(form->slidOut);
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvRaised);
}

TEST_F(Launch, SwitchingTabsShowsThatPageWhole) {
    StartShown();
    ButtonData& red = form->pages.at("Main")->slots[3];
    red.description = "red";
    red.color = clRed;
    red.font = ButtonFont{"Serif", -16, clBlack, fsItalic, ANSI_CHARSET};
    form->ShowPage();
    QWidget* row = W(form->PageTabs);
    const auto centreOf = [&](int index) {
        const TRect rect = form->PageTabs->TabRect(index);
        return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    };

    QTest::mouseClick(row, Qt::LeftButton, {}, centreOf(1));

    EXPECT_EQ(form->currentPage, form->pages.at("Documents").get());
    EXPECT_EQ(form->ExecBtn4->Caption(), "");
    EXPECT_EQ(form->ExecBtn4->Color(), clBtnFace);
    EXPECT_EQ(form->ExecBtn4->Font(), *form->defaultFont);

    QTest::mouseClick(row, Qt::LeftButton, {}, centreOf(0));
    EXPECT_EQ(form->ExecBtn4->Caption(), "red");
    EXPECT_EQ(form->ExecBtn4->Font().Style, fsItalic);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));  // switching saves nothing
}

}  // namespace
