#include "tests/forms/LauncherTest.h"
#include "tests/forms/Opening.h"

namespace {

using seam::Key;
using seam::ScreenReaderView;

// The launcher of a person without a mouse, or who cannot see it: the first button bound to "notes", the second
// red and empty, the fourth bound to "report" with its caption cleared; after "Documents" a third tab, whose first
// button is bound to "third".
class WithoutAMouse : public LauncherTest {
protected:
    WithoutAMouse() {
        StartShown();
        form->AddPage("Third");
        Bind(form->pages.at("Main")->slots[0], "notes");
        Bind(form->pages.at("Third")->slots[0], "third");
        form->pages.at("Main")->slots[1].color = clRed;
        Bind(form->pages.at("Main")->slots[3], "report").description.clear();
        form->ShowPage();
    }

    ButtonData& Bind(ButtonData& record, const std::string& name) {
        record.description = name;
        record.file = InTestFolder({name + ".txt"});
        WriteBytes(record.file, name);
        return record;
    }

    // Out of the corner by a later start, as the launcher is summoned.
    void Summon() {
        form->Summon();
        // Under Wine on an X server without a window manager (the Windows build's tests) the keyboard goes where
        // the pointer is, and the window that moved out from under it may have lost it to the desktop: the
        // pointer rests on the hint, where it moves nothing, and the summon comes once more.
        seam::PlacePointer(form->HintBox->ClientToScreen({150, 16}));
        seam::LetEventsRun(50);
        form->Summon();
        ASSERT_TRUE(seam::WaitUntil([&] { return form->ExecBtn1->Focused(); }, 5000))
            << "a summon left the keyboard elsewhere";
    }

    const char* FocusedName() const {
        const std::pair<const char*, const TWinControl*> named[] = {
            {"Exit", form->ExitBtn},      {"Release", form->ReleaseBtn},  {"tab row", form->PageTabs},
            {"button 1", form->ExecBtn1}, {"button 2", form->ExecBtn2},   {"button 3", form->ExecBtn3},
            {"button 4", form->ExecBtn4}, {"button 10", form->ExecBtn10}, {"hint", form->HintBox},
        };
        for (const auto& [name, control] : named)
            if (control->Focused())
                return name;
        return "nothing";
    }
};

ScreenReaderView WithoutFocus(ScreenReaderView view) {
    view.focused = false;
    return view;
}

TEST_F(WithoutAMouse, AScreenReaderMeetsEachControlByItsRoleAndName) {
    const std::string hint = form->HintBox->Text();
    const struct {
        const char* what;
        const TWinControl* control;
        ScreenReaderView met;
    } cases[] = {
        {"Exit", form->ExitBtn, {"push button", "Exit", "", true}},
        {"Release", form->ReleaseBtn, {"push button", "Release", "", true}},
        {"a bound button", form->ExecBtn1, {"push button", "notes", "Opens " + InTestFolder({"notes.txt"}), true}},
        {"an empty red button", form->ExecBtn2, {"push button", "Empty button 2", "Colour: red", true}},
        {"a bound button without a caption",
         form->ExecBtn4,
         {"push button", "report", "Opens " + InTestFolder({"report.txt"}), true}},
        {"the last button", form->ExecBtn10, {"push button", "Empty button 10", "", true}},
        {"the hint", form->HintBox, {"text", hint, "", false}},
        {"the launcher", form.get(), {"window", "Quickshelf", "", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutFocus(seam::MeetAsScreenReader(*c.control)), c.met) << c.what;

    // What changes is met as it is now: a caption, a colour, a button bound and then cleared.
    form->ExecBtn2->SetCaption("two");
    form->ExecBtn2->SetColor(TColor(0x102030));
    form->HintBox->SetText("Hint: Right click the boxes to modify them!");
    EXPECT_EQ(WithoutFocus(seam::MeetAsScreenReader(*form->ExecBtn2)),
              (ScreenReaderView{"push button", "two", "Colour: red 48, green 32, blue 16", true}));
    Bind(form->currentPage->slots[1], "two");
    form->ShowButton(1);
    EXPECT_EQ(seam::MeetAsScreenReader(*form->ExecBtn2).description,
              "Opens " + InTestFolder({"two.txt"}) + ". Colour: red");
    form->currentPage->slots[1] = ButtonData{};
    form->ShowButton(1);
    EXPECT_EQ(WithoutFocus(seam::MeetAsScreenReader(*form->ExecBtn2)),
              (ScreenReaderView{"push button", "Empty button 2", "", true}));
    EXPECT_EQ(seam::MeetAsScreenReader(*form->HintBox).name, "Hint: Right click the boxes to modify them!");
}

TEST_F(WithoutAMouse, AScreenReaderHearsOfANewCaptionColourHintAndTab) {
    const seam::ScreenReaderListener listener;
    if (const char* why = listener.CannotHear())
        GTEST_SKIP() << why;
    form->ExecBtn3->SetCaption("three");
    form->ExecBtn3->SetColor(clBlue);
    form->ExecBtn3->SetFont(form->ExitBtn->Font());  // nothing a screen reader says
    form->HintBox->SetText("Hint: Right click the boxes to modify them!");
    form->PageTabs->SetTabIndex(1);
    EXPECT_EQ(listener.HeardOf(*form->ExecBtn3), (std::vector<std::string>{"name", "description"}));
    EXPECT_EQ(listener.HeardOf(*form->HintBox), std::vector<std::string>{"name"});
    EXPECT_EQ(listener.HeardOf(*form->PageTabs), std::vector<std::string>{"selection"});
}

TEST_F(WithoutAMouse, AScreenReaderHearsTheChosenTabAndWhereTheKeyboardIs) {
    const seam::ScreenReaderListener listener;
    if (const char* why = listener.CannotHear())
        GTEST_SKIP() << why;
    Summon();
    const size_t buttonNews = listener.HeardOf(*form->ExecBtn1).size();

    // Another tab from a button: the tab, then the button again, whose name changed with the page.
    seam::Keystroke(Key::Tab, ssCtrl);
    EXPECT_EQ(listener.HeardOf(*form->PageTabs), (std::vector<std::string>{"selection", "focus on item 1"}));
    const std::vector<std::string> button = listener.HeardOf(*form->ExecBtn1);
    ASSERT_GT(button.size(), buttonNews);
    EXPECT_EQ(button.back(), "focus");

    // Onto the tab row: the chosen tab.
    seam::Keystroke(Key::Up);
    ASSERT_TRUE(form->PageTabs->Focused());
    EXPECT_EQ(listener.HeardOf(*form->PageTabs).back(), "focus on item 1");
}

TEST_F(WithoutAMouse, AScreenReadersPressOpensAButtonAsAClickDoes) {
    form->SlideOut();
    seam::PressAsScreenReader(*form->ExecBtn1);
    ASSERT_TRUE(seam::WaitUntil([&] { return !started.empty(); }, 5000));
    EXPECT_EQ(started, std::vector<ProcessRequest>{OpenRequest(form->currentPage->slots[0].file)});
    EXPECT_FALSE(form->slidOut);
}

TEST_F(WithoutAMouse, TheKeyboardReachesWhatTheMouseReaches) {
    Summon();
    EXPECT_TRUE(seam::MeetAsScreenReader(*form->ExecBtn1).focused);

    // Arrows across the grid and up to the top bar, Tab along the whole row of controls.
    const struct {
        Key key;
        TShiftState shift;
        const char* then;
    } moves[] = {
        {Key::Down, 0, "button 3"},     {Key::Right, 0, "button 4"},     {Key::Left, 0, "button 3"},
        {Key::Up, 0, "button 1"},       {Key::Up, 0, "tab row"},         {Key::Up, 0, "Exit"},
        {Key::Right, 0, "Release"},     {Key::Down, 0, "tab row"},       {Key::Down, 0, "button 1"},
        {Key::Tab, 0, "button 2"},      {Key::Tab, ssShift, "button 1"}, {Key::Tab, ssShift, "tab row"},
        {Key::Tab, ssShift, "Release"}, {Key::Tab, ssShift, "Exit"},     {Key::Tab, ssShift, "button 10"},
        {Key::Tab, 0, "Exit"},          {Key::Tab, 0, "Release"},        {Key::Tab, 0, "tab row"},
        {Key::Tab, 0, "button 1"},
    };
    for (const auto& move : moves) {
        const std::string before = FocusedName();
        seam::Keystroke(move.key, move.shift);
        EXPECT_STREQ(FocusedName(), move.then) << "from " << before;
    }
    EXPECT_TRUE(form->FocusCues());

    // The tabs from anywhere, round from the last to the first and back.
    const struct {
        Key key;
        TShiftState shift;
        const char* shown;
    } tabs[] = {
        {Key::Tab, ssCtrl, ""},
        {Key::PageUp, ssCtrl, "notes"},
        {Key::Tab, ssCtrl | ssShift, "third"},
        {Key::PageDown, ssCtrl, "notes"},
    };
    for (const auto& tab : tabs) {
        seam::Keystroke(tab.key, tab.shift);
        EXPECT_EQ(form->ExecBtn1->Caption(), tab.shown);
    }
    EXPECT_STREQ(FocusedName(), "button 1");

    // The button's menu opens at the button, and the entry popup comes there too, named by its command.
    seam::MenuSeen menu;
    ScreenReaderView popup, entry;
    {
        const seam::Step look = seam::Meanwhile([&] {
            popup = seam::MeetAsScreenReader(*form->queryForm);
            entry = seam::MeetAsScreenReader(*form->queryForm->QueryEntry);
        });
        seam::ScriptedUser user(
            {seam::Choose("Edit Description...", &menu), seam::InTurn({look, seam::Enter("\b\b\b\b\bbills")})});
        seam::Keystroke(Key::F10, ssShift);
        ASSERT_TRUE(seam::WaitUntil([&] { return user.Finished(); }));
    }
    const TPoint middle = form->ExecBtn1->ClientToScreen({72, 20});
    EXPECT_EQ(menu.topLeft, middle);
    EXPECT_EQ((TPoint{form->queryForm->Left(), form->queryForm->Top()}), middle);
    EXPECT_EQ((std::pair{popup.role, popup.name}),
              (std::pair<std::string, std::string>{"dialog", "Edit Description..."}));
    EXPECT_EQ((std::pair{entry.role, entry.name}), (std::pair<std::string, std::string>{"text", "Description"}));
    EXPECT_EQ(form->ExecBtn1->Caption(), "bills");
    EXPECT_EQ(seam::MeetAsScreenReader(*form->ExecBtn1).name, "bills");

    // The tab row's menu from the Menu key; "Exit" and "Release" have none.
    ASSERT_TRUE(seam::WaitUntil([&] { return form->ExecBtn1->Focused(); }, 5000)) << "the keyboard did not come back";
    seam::Keystroke(Key::Up);
    {
        seam::ScriptedUser user({seam::CloseMenu(&menu)});
        seam::Keystroke(Key::Menu);
        ASSERT_TRUE(seam::WaitUntil([&] { return user.Finished(); }));
    }
    EXPECT_EQ(menu.items, (std::vector<AnsiString>{"New Tab...", "Rename Tab..", "Remove Tab"}));
    seam::Keystroke(Key::Down);

    // Enter opens the button and sends the launcher back; so does Space.
    seam::Keystroke(Key::Enter);
    EXPECT_EQ(started, std::vector<ProcessRequest>{OpenRequest(form->currentPage->slots[0].file)});
    EXPECT_FALSE(form->slidOut);
    Summon();
    seam::Keystroke(Key::Space);
    EXPECT_EQ(started.size(), 2u);

    // Escape sends it back as "Release" does.
    Summon();
    seam::Keystroke(Key::Escape);
    EXPECT_FALSE(form->slidOut);
    EXPECT_EQ(form->HintBox->Text(), "Hint: Right click the boxes to modify them!");
}

TEST_F(WithoutAMouse, TheKeyboardComesBackAfterEachDialogAndBox) {
    Summon();
    const std::string chosen = InTestFolder({"chosen.txt"});
    WriteBytes(chosen, "chosen");
    const struct {
        const char* what;
        Key key;  // the menu's key, on the control that has the keyboard
        const char* item;
        seam::Step answer;
        const TWinControl* back;
    } commands[] = {
        {"a file chosen", Key::F10, "Choose File...", seam::ChooseFile(chosen), form->ExecBtn1},
        {"the file dialog cancelled", Key::F10, "Choose File...", seam::ChooseFile(chosen, false), form->ExecBtn1},
        {"a colour chosen", Key::F10, "Choose Button Color...", seam::ChooseColor(clRed), form->ExecBtn1},
        {"the colour dialog cancelled", Key::F10, "Choose Button Color...", seam::ChooseColor(clRed, false),
         form->ExecBtn1},
        {"the font dialog cancelled", Key::F10, "Choose Font...", seam::ChooseFont(nullptr, false), form->ExecBtn1},
        {"the entry popup cancelled", Key::F10, "Edit Description...", seam::Enter("x", Key::Escape), form->ExecBtn1},
        {"\"Remove Tab\" answered No", Key::Menu, "Remove Tab", seam::Answer(IDNO), form->PageTabs},
    };
    for (const auto& c : commands) {
        const_cast<TWinControl*>(c.back)->SetFocus();
        ASSERT_TRUE(seam::WaitUntil([&] { return c.back->Focused(); }, 5000)) << c.what;
        seam::ScriptedUser user({seam::Choose(c.item), c.answer});
        seam::Keystroke(c.key, c.key == Key::F10 ? ssShift : 0);
        ASSERT_TRUE(seam::WaitUntil([&] { return user.Finished(); })) << c.what;
        EXPECT_TRUE(seam::WaitUntil([&] { return c.back->Focused(); }, 5000))
            << c.what << ": the keyboard is on " << FocusedName();
    }
    EXPECT_EQ(form->ExecBtn1->Caption(), "chosen");
    EXPECT_EQ(form->ExecBtn1->Color(), clRed);
    EXPECT_EQ(TabNames().size(), 3u);
}

}  // namespace
