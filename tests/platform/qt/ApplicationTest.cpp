/*
 * Checks what the message boxes show and what their callers get back. Each test sets up a
 * MessageBoxWatcher before the call that opens a box, then reads the box's caption, text and icon
 * from the watcher's list. The button handed to the watcher stands for the user's answer.
 */
#include "platform/Application.h"
#include "platform/WinApi.h"
#include "tests/support/MessageBoxWatcher.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, FlagsChooseIconAndButtonsAndTheAnswerComesBack) {
    struct Case {
        int flags;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        int answer;
    };
    // MB_YESNO stands here twice with different buttons, so the answer must follow the button
    // pressed and not the flags alone.
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, QMessageBox::Warning, IDOK},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, QMessageBox::Question, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, QMessageBox::Question, IDNO},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Critical, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Cancel, QMessageBox::Information, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // A new watcher for each case, so the count of one below covers this case's box only.
        MessageBoxWatcher watcher(c.press);
        EXPECT_EQ(Application->MessageBox("Are you sure you wish to remove the current tab: \"Main\" ?", "Remove Tab",
                                          c.flags),
                  c.answer);
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_EQ(watcher.seen[0].caption, "Remove Tab");
        EXPECT_EQ(watcher.seen[0].text, "Are you sure you wish to remove the current tab: \"Main\" ?");
        EXPECT_EQ(watcher.seen[0].icon, c.icon);
    }
}

// A tab or file name is shown as it is: markup in it stays text, entities stay as typed.
TEST(MessageBox, ShowsNamesAsPlainText) {
    const std::string question = "Are you sure you wish to remove the current tab: \"<b>Work</b> &lt;old&gt;\" ?";
    MessageBoxWatcher watcher(QMessageBox::No);

    Application->MessageBox(question, "Remove Tab", MB_YESNO | MB_ICONQUESTION);

    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].text, question);
    // The text would compare equal even if the box drew it as markup, so its format is checked as
    // well.
    EXPECT_TRUE(watcher.seen[0].plainText);
}

TEST(ShowException, OneBoxCaptionedWithTheTitle) {
    Application->SetTitle("Quickshelf");
    MessageBoxWatcher watcher;

    Application->ShowException(Exception("Out of memory."));

    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].caption, "Quickshelf");
    EXPECT_EQ(watcher.seen[0].text, "Out of memory.");
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
}

}  // namespace
