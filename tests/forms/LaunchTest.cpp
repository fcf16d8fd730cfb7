/*
 * Drives a shown launcher with simulated mouse events and checks what a click brings about: a
 * bound button makes one request and sends the window back to its corner, a right press opens a
 * menu, and a click on a tab puts that page's records on the buttons. The requests end in the
 * fixture's `started`, where the tests count them. Bindings and looks are written straight into
 * the page in memory, and ShowPage is called where a test needs the buttons to look like their
 * records.
 */
#include "tests/forms/LauncherTest.h"
#include "tests/forms/Opening.h"

namespace {

class Launch : public LauncherTest {
protected:
    // Slid out, with slot 2 (ExecBtn3) bound to a folder of its own.
    void SetUpBound() {
        StartShown();
        bound = InTestFolder({kAwkwardFolderName});
        std::filesystem::create_directories(bound);
        // Only the record is changed, without ShowPage, so the launch has to find the file in the
        // page's slot. StartShown must come before this, since it makes the form that owns the
        // page.
        form->currentPage->slots[2].file = bound;
        form->SlideOut();
    }
    static void Click(TPanel* panel) { seam::Click(*panel, mbLeft, {20, 20}); }

    std::string bound;
};

TEST_F(Launch, ABoundButtonOpensItsFileOnceAndGoesBack) {
    SetUpBound();

    Click(form->ExecBtn3);

    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], OpenRequest(bound));  // the whole text, one name
    EXPECT_FALSE(form->slidOut);
    // The corner on a screen of 1024x768: 1024 - 9 = 1015 and 768 - 9 = 759. The numbers hold for
    // that size only.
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
    TPanel& button = *form->ExecBtn3;

    seam::Press(button, mbLeft, {20, 20});
    EXPECT_EQ(button.BevelOuter(), bvLowered);
    // The button is 144 wide, so x = 200 lies outside it: the bevel comes up again, but no request
    // is made.
    seam::Release(button, mbLeft, {200, 20});  // let go beside it
    EXPECT_EQ(button.BevelOuter(), bvRaised);
    EXPECT_TRUE(started.empty());

    seam::DoubleClick(button, mbLeft, {20, 20});
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(button.BevelOuter(), bvRaised);
}

TEST_F(Launch, ExitAndReleaseLookPressedWhileHeld) {
    StartShown();
    for (TPanel* panel : {form->ExitBtn, form->ReleaseBtn}) {
        seam::Press(*panel, mbLeft, {10, 10});
        EXPECT_EQ(panel->BevelOuter(), bvLowered);
        seam::Release(*panel, mbLeft, {-20, 10});
        EXPECT_EQ(panel->BevelOuter(), bvRaised);
    }
    EXPECT_TRUE(form->Showing());  // "Exit" was let go outside: no click
}

TEST_F(Launch, ARightPressOnALaunchButtonOpensTheButtonMenuAtThePointer) {
    StartShown();
    form->SlideOut();
    // Starts as true, so that the check below fails if the look during the menu never took place.
    bool keptOnTopDuringMenu = true;
    seam::MenuSeen menu;
    // The user must be waiting before the press, because nothing below waits for the menu. InTurn
    // joins the look at keepOnTop and the closing of the menu into one step, hence the count of 1.
    seam::ScriptedUser user(
        {seam::InTurn({seam::Meanwhile([&] { keptOnTopDuringMenu = form->keepOnTop; }), seam::CloseMenu(&menu)})});

    seam::Press(*form->ExecBtn1, mbRight, {30, 12});
    seam::Release(*form->ExecBtn1, mbRight, {30, 12});

    ASSERT_EQ(user.StepsDone(), 1u);
    EXPECT_EQ(menu.items, (std::vector<std::string>{"Edit Description...", "Choose File...", "Choose Button Color...",
                                                    "Choose Font...", "Edit Command...", "Clear!"}));
    // The slid-out window's corner, the button's place in it and the point pressed, added up:
    // (751, 533).
    EXPECT_EQ(menu.topLeft, (TPoint{705 + 16 + 30, 449 + 72 + 12}));
    EXPECT_EQ(form->menuButton, form->ExecBtn1);
    EXPECT_FALSE(keptOnTopDuringMenu);
    EXPECT_TRUE(form->keepOnTop);
    EXPECT_EQ(form->ExecBtn1->BevelOuter(), bvRaised);
}

TEST_F(Launch, RightClicksOnExitOrReleaseAndMiddleClicksChangeNothing) {
    SetUpBound();
    // Stands by to close a menu that should not come; a step done would mean that one did.
    seam::ScriptedUser user({seam::CloseMenu()});
    seam::Click(*form->ExitBtn, mbRight, {10, 10});
    seam::Click(*form->ReleaseBtn, mbRight, {10, 10});
    seam::Click(*form->ExecBtn3, mbMiddle, {10, 10});
    seam::LetEventsRun(50);

    EXPECT_EQ(user.StepsDone(), 0u) << "a menu came";
    EXPECT_EQ(form->menuButton, nullptr);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(form->slidOut);
    EXPECT_EQ(form->ExecBtn3->BevelOuter(), bvRaised);
}

TEST_F(Launch, SwitchingTabsShowsThatPageWhole) {
    StartShown();
    // Slot 3 belongs to ExecBtn4. Each property set here differs from an empty button's, so
    // anything left over after the switch would show.
    ButtonData& red = form->pages.at("Main")->slots[3];
    red.description = "red";
    red.color = clRed;
    red.font = ButtonFont{"Serif", -16, clBlack, fsItalic, ANSI_CHARSET};
    form->ShowPage();
    const auto centreOf = [&](int index) {
        const TRect rect = form->PageTabs->TabRect(index);
        return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    };

    seam::Click(*form->PageTabs, mbLeft, centreOf(1));

    EXPECT_EQ(form->currentPage, form->pages.at("Documents").get());
    EXPECT_EQ(form->ExecBtn4->Caption(), "");
    EXPECT_EQ(form->ExecBtn4->Color(), clBtnFace);
    // The empty record on "Documents" brings back the default font, not the one last shown.
    EXPECT_EQ(form->ExecBtn4->Font(), *form->defaultFont);

    seam::Click(*form->PageTabs, mbLeft, centreOf(0));
    EXPECT_EQ(form->ExecBtn4->Caption(), "red");
    EXPECT_EQ(form->ExecBtn4->Font().Style, fsItalic);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));  // switching saves nothing
}

}  // namespace
