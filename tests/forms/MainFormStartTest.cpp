/*
 * Checks the launcher as its construction leaves it: its corner, its pages when the settings file
 * is absent, empty or damaged, the places and looks of its controls, and what lies beneath the
 * buttons. Start builds the window and reads the settings in the same call, so a test has its file
 * and its box watcher in place before it. The last test goes another way: it creates the
 * application's main form and runs the event loop until that window closes.
 */
#include "tests/forms/LauncherTest.h"

#include "platform/Screen.h"
#include "platform/Timer.h"

#include <optional>

namespace {

class MainFormStart : public LauncherTest {};

// The font at start of the ten launch buttons and of "Exit" and "Release" alike.
TFont ExpectedButtonFont() {
    TFont font;
    font.Name = "MS Sans Serif";
    font.Height = -11;
    font.Color = clBlue;
    font.Style = fsUnderline;
    font.Charset = ANSI_CHARSET;
    return font;
}

TEST_F(MainFormStart, CornerPlace) {
    struct Case {
        int screenWidth, screenHeight, left, top;
    };
    // In both cases the window's top left lies 9 pixels from the right and bottom edges: 800 - 9 =
    // 791, 600 - 9 = 591. Most of the 320x320 window is therefore off the screen.
    const Case cases[] = {{1024, 768, 1015, 759}, {800, 600, 791, 591}};
    const auto it = std::find_if(std::begin(cases), std::end(cases), [](const Case& c) {
        return c.screenWidth == Screen->Width() && c.screenHeight == Screen->Height();
    });
    // Has to stop the test here, since `it` is dereferenced below.
    ASSERT_NE(it, std::end(cases)) << "no expectation for a screen of " << Screen->Width() << "x" << Screen->Height();

    TMainForm1& window = Start();

    EXPECT_EQ(window.Left(), it->left);
    EXPECT_EQ(window.Top(), it->top);
    EXPECT_EQ(window.ClientWidth(), 320);
    EXPECT_EQ(window.ClientHeight(), 320);
}

TEST_F(MainFormStart, WithoutAUsableFileTheTwoDefaultPages) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool damaged;
    };
    // An empty file counts as no file, without a warning, while one to three bytes are damage even
    // when all are zero. The last case gives its length of 8, because a string built from the
    // literal alone would end at the first zero byte.
    const Case cases[] = {
        {"no file", std::nullopt, false},
        {"an empty file", std::string(), false},
        {"one byte", std::string(1, '\0'), true},
        {"two bytes", std::string(2, '\0'), true},
        {"three bytes", std::string(3, '\0'), true},
        {"a first word that is not 0", std::string("\x01\0\0\0\x01\0\0\0", 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the folder, so that no file of the case before is read or
        // listed, and "no file" also means no folder.
        std::filesystem::remove_all(SettingsFolder());
        if (c.file)
            WriteBytes(SettingsFile(), *c.file);
        // In place before Start, because a warning comes while the window is being built.
        seam::BoxWatcher boxes;

        TMainForm1& window = Start();

        EXPECT_EQ(TabNames(), (std::vector<std::string>{"Main", "Documents"}));
        EXPECT_EQ(window.PageTabs->TabIndex(), 0);
        ASSERT_EQ(window.pages.size(), 2u);
        EXPECT_EQ(window.currentPage, window.pages.at("Main").get());
        EXPECT_EQ(window.pages.at("Main")->slots, ButtonPage().slots);
        // Nothing is written at start: the file stays as it was, or absent.
        if (c.file) {
            EXPECT_EQ(ReadBytes(SettingsFile()), *c.file);
            EXPECT_EQ(FolderNames(SettingsFolder()), std::vector<std::string>{"qs.cfg"});
        } else {
            EXPECT_FALSE(std::filesystem::exists(SettingsFolder()));
        }
        // An assertion, because the first box is read below. The sound cases must show no box at
        // all.
        ASSERT_EQ(boxes.Seen().size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            const seam::BoxSeen& told = boxes.Seen()[0];
            EXPECT_EQ(told.caption, "Quickshelf");
            // The box names the ".damaged" file although none exists yet: the listing above found
            // qs.cfg alone.
            EXPECT_NE(told.text.find(SettingsFile() + ".damaged"), std::string::npos);
            EXPECT_EQ(told.icon, MB_ICONWARNING);
            EXPECT_EQ(told.buttons, MB_OK);
        }
        // Ends this window before the next case removes and rewrites the folder; Start would do so
        // only afterwards.
        form.reset();
    }
}

TEST_F(MainFormStart, TheDesignedLook) {
    TMainForm1& window = Start();

    EXPECT_EQ(window.Caption(), "Quickshelf");
    EXPECT_EQ(window.BorderStyle(), bsNone);
    EXPECT_EQ(window.FormStyle(), fsStayOnTop);
    EXPECT_FALSE(Application->OnTaskbar());

    struct Slot {
        TPanel* TMainForm1::*button;
        int left, top, width;
    };
    // Two columns without a gap, as 16 + 144 = 160, and rows 40 apart, which is the height of a
    // button. The right column is one pixel wider.
    const Slot places[] = {
        {&TMainForm1::ExecBtn1, 16, 72, 144},  {&TMainForm1::ExecBtn2, 160, 72, 145},
        {&TMainForm1::ExecBtn3, 16, 112, 144}, {&TMainForm1::ExecBtn4, 160, 112, 145},
        {&TMainForm1::ExecBtn5, 16, 152, 144}, {&TMainForm1::ExecBtn6, 160, 152, 145},
        {&TMainForm1::ExecBtn7, 16, 192, 144}, {&TMainForm1::ExecBtn8, 160, 192, 145},
        {&TMainForm1::ExecBtn9, 16, 232, 144}, {&TMainForm1::ExecBtn10, 160, 232, 145},
    };
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE("ExecBtn" + std::to_string(slot + 1));
        TPanel* button = window.*places[slot].button;
        EXPECT_EQ(window.buttons[slot], button);
        // `buttons` leads from slot to button and `buttonSlots` back again; the two must agree.
        // The size checked after the loop rules out entries for other controls.
        EXPECT_EQ(window.buttonSlots.at(button), slot);
        EXPECT_EQ(button->Parent(), window.MainPanel);
        EXPECT_EQ(button->Left(), places[slot].left);
        EXPECT_EQ(button->Top(), places[slot].top);
        EXPECT_EQ(button->Width(), places[slot].width);
        EXPECT_EQ(button->Height(), 40);
        EXPECT_EQ(button->Caption(), "");
        EXPECT_EQ(button->Color(), clBtnFace);
        EXPECT_EQ(button->Font(), ExpectedButtonFont());
        EXPECT_EQ(button->BevelOuter(), bvRaised);
        EXPECT_EQ(button->BevelInner(), bvNone);
    }
    EXPECT_EQ(window.buttonSlots.size(), 10u);
    // Compares addresses: the default is the font of "Exit" itself, not a copy, so a change to
    // that font changes the default too.
    EXPECT_EQ(window.defaultFont, &window.ExitBtn->Font());

    for (TPanel* top : {window.ExitBtn, window.ReleaseBtn}) {
        EXPECT_EQ(top->Parent(), window.Panel2);
        EXPECT_EQ(top->BevelInner(), bvLowered);
        EXPECT_EQ(top->Font(), ExpectedButtonFont());
    }
    EXPECT_EQ(window.ExitBtn->Caption(), "Exit");
    EXPECT_EQ(window.ReleaseBtn->Caption(), "Release");
    EXPECT_EQ(window.ReleaseBtn->Left(), 232);
    EXPECT_EQ(
        window.HintBox->Lines(),
        (std::vector<std::string>{"Hint: Drag files or folders to the boxes above for fast access to ", "them!"}));
    EXPECT_TRUE(window.HintBox->ReadOnly());
    EXPECT_EQ(window.PullUp->Interval(), 1000);
    EXPECT_TRUE(window.PullUp->Enabled());
}

TEST_F(MainFormStart, TheDropTargetsLieUnderTheButtons) {
    TMainForm1& window = Start();
    struct Case {
        TPoint at;
        TControl* expected;
    };
    // Image2 is created before Image1, so where the first two meet the first one wins.
    const Case cases[] = {
        {{20, 80}, window.Image1},   {{160, 80}, window.Image1}, {{161, 80}, window.Image2},
        {{160, 112}, window.Image4}, {{16, 272}, window.Image9}, {{10, 50}, window.Bevel1},
    };
    // The buttons cover these images, yet the lookup passes over them: (20, 80) lies inside
    // ExecBtn1 and gives Image1. The images reach a little further than the buttons: x = 160 is
    // ExecBtn2's first column but still Image1, and y = 272 is just below ExecBtn9 (232 + 40) but
    // still Image9.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(window.MainPanel->ControlAtPos(c.at, true), c.expected);
    }
    EXPECT_EQ(window.MainPanel->ControlAtPos({2, 2}, true), nullptr);
}

TEST_F(MainFormStart, ClosingTheWindowEndsTheProgramAndWritesNothing) {
    WriteBytes(SettingsFile(), ReadBytes(SettingsFile()));  // an empty file, to see that nothing touches it
    const auto written = std::filesystem::last_write_time(SettingsFile());

    // Fills the global MainForm1 and leaves the fixture's `form` empty. The file is written before
    // this, so that the window finds it at start.
    Application->CreateForm(MainForm1);
    ASSERT_EQ(Application->MainForm(), MainForm1);
    TTimer closing(nullptr);
    closing.SetInterval(100);
    // Run does not return while the window is open, so the closing has to come from inside its
    // loop. The timer stops itself first and asks only once.
    closing.OnTimer = [&closing](TObject*) {
        closing.SetEnabled(false);
        MainForm1->Close();
    };
    Application->Run();  // returns once the window has closed

    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(ReadBytes(SettingsFile()), "");
    // The time matters as well as the content: writing an empty file over an empty one would
    // change nothing else.
    EXPECT_EQ(std::filesystem::last_write_time(SettingsFile()), written);
}

}  // namespace
