#include "tests/platform/win32/Win32TestSupport.h"

#include "platform/Application.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"
#include "platform/OpenDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The system's dialogs, answered by a user from a timer: each one is up as a modal window of the program with
// its stay-on-top forms below it, and what was preset comes back when the user accepts it as it is.
class CommonDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDesktop())
            GTEST_SKIP() << "no desktop to show the dialogs on";
    }

    // Runs a dialog answered with `answer`; gives what Execute gave.
    bool Answer(int answer, const std::function<bool()>& execute) {
        StayOnTopForm launcher;
        DialogAnswerer user(answer, launcher.Window());
        const bool accepted = execute();
        EXPECT_EQ(user.SeenDialogs().size(), 1u);
        for (const DialogAnswerer::Seen& seen : user.SeenDialogs()) {
            EXPECT_EQ(seen.modalCount, 1) << seen.title;
            EXPECT_TRUE(seen.aboveWatched) << seen.title;
        }
        EXPECT_EQ(Application->ModalCount(), 0);
        EXPECT_TRUE(IsOnTop(launcher.Window()));
        return accepted;
    }

    TOpenDialog openDialog{nullptr};
    TColorDialog colorDialog{nullptr};
    TFontDialog fontDialog{nullptr};
};

TEST_F(CommonDialog, OpenGivesTheWholePathOfThePresetFile) {
    TempFolder folder;
    const std::string file = folder.Path() + "\\a letter.txt";
    WriteBytes(file, "text");
    openDialog.Filter = "Text (*.txt)|*.txt|Any file (*.*)|*.*";
    openDialog.Options = ofFileMustExist;

    openDialog.FileName = file;
    EXPECT_FALSE(Answer(IDCANCEL, [&] { return openDialog.Execute(); }));
    EXPECT_EQ(openDialog.FileName, file);

    openDialog.FileName = file;
    ASSERT_TRUE(Answer(IDOK, [&] { return openDialog.Execute(); }));
    EXPECT_EQ(lstrcmpiA(openDialog.FileName.c_str(), file.c_str()), 0) << openDialog.FileName;
}

TEST_F(CommonDialog, ColorComesBackAsChosen) {
    colorDialog.Color = 0x123456;
    EXPECT_FALSE(Answer(IDCANCEL, [&] { return colorDialog.Execute(); }));
    EXPECT_EQ(colorDialog.Color, 0x123456);

    ASSERT_TRUE(Answer(IDOK, [&] { return colorDialog.Execute(); }));
    EXPECT_EQ(colorDialog.Color, 0x123456);

    // A system colour is offered as what it is now.
    colorDialog.Color = clWindow;
    ASSERT_TRUE(Answer(IDOK, [&] { return colorDialog.Execute(); }));
    EXPECT_EQ(colorDialog.Color, static_cast<TColor>(GetSysColor(COLOR_WINDOW)));
}

// A scalable font of the screen with the western character set, to be found in the dialog's list.
std::string AScalableFont() {
    std::string name;
    LOGFONTA wanted{};
    wanted.lfCharSet = ANSI_CHARSET;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(
        screen, &wanted,
        [](const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM found) -> int {
            auto& name = *reinterpret_cast<std::string*>(found);
            if (!(type & TRUETYPE_FONTTYPE) || font->lfFaceName[0] == '@')  // '@': set sideways, for vertical text
                return 1;
            if (name.empty() || std::string(font->lfFaceName) == "Tahoma")
                name = font->lfFaceName;
            return name != "Tahoma";  // Windows has it; elsewhere the first one will do
        },
        reinterpret_cast<LPARAM>(&name), 0);
    ReleaseDC(nullptr, screen);
    return name;
}

// Every part of the font goes through the dialog's logical font and back.
TEST_F(CommonDialog, FontComesBackAsChosen) {
    TFont font;
    font.Name = AScalableFont();
    ASSERT_FALSE(font.Name.empty());
    font.Height = -16;  // 12 points on a screen of 96 dots an inch: whole points, so no rounding
    font.Style = fsBold | fsItalic | fsUnderline | fsStrikeOut;
    font.Color = 0x000080;  // one of the dialog's colours
    font.Charset = ANSI_CHARSET;
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi != 96)
        GTEST_SKIP() << "the screen has " << dpi << " dots an inch";

    fontDialog.Font = font;
    ASSERT_TRUE(Answer(IDOK, [&] { return fontDialog.Execute(); }));
    EXPECT_EQ(fontDialog.Font.Name, font.Name);
    EXPECT_EQ(fontDialog.Font.Height, font.Height);
    EXPECT_EQ(fontDialog.Font.Style, font.Style);
    EXPECT_EQ(fontDialog.Font.Color, font.Color);
    EXPECT_EQ(fontDialog.Font.Charset, font.Charset);

    fontDialog.Font.Style = 0;
    EXPECT_FALSE(Answer(IDCANCEL, [&] { return fontDialog.Execute(); }));
    EXPECT_EQ(fontDialog.Font.Style, 0u);
}

}  // namespace
