// The preferences form on the toolkit's own widgets: which widgets stand for its controls, and that a hidden form
// makes none at all.

#include "tests/forms/PreferencesDesign.h"

#include "forms/QueryForm.h"
#include "platform/qt/QtSupport.h"
#include "tests/support/Seam.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Takes the application's widget count around building and reading unshown forms, then shows a
// form and casts the widgets behind its controls to toolkit classes. QtWidget is asked for a
// widget only once ShowAndWait has succeeded. The radio button check runs on both the hidden and
// the shown form.
TEST(PreferencesWidgets, AHiddenFormMakesNoWidgetAtAll) {
    const auto widgets = QApplication::allWidgets().size();
    TPreferencesForm form(nullptr);
    TQueryForm1 popup(nullptr);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets) << "a hidden form made widgets";

    ExpectTheDesign(form);
    ExpectRadioButtonsOfAGroupExcludeEachOther(form);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets) << "reading a hidden form made widgets";
}

TEST(PreferencesWidgets, ShownOnTheToolkitsWidgets) {
    TPreferencesForm form(nullptr);
    ASSERT_TRUE(seam::ShowAndWait(form));

    EXPECT_EQ(QtWidget(form)->windowTitle(), "Preferences");
    const auto* pages = qobject_cast<QTabWidget*>(QtWidget(form.PreferencePages));
    // qobject_cast gives null for a widget of another class, so the test must stop here before the
    // pointer is used.
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "General");
    EXPECT_EQ(pages->currentWidget(), QtWidget(form.GeneralPage));
    const auto* hiding = qobject_cast<QGroupBox*>(QtWidget(form.Hiding));
    ASSERT_NE(hiding, nullptr);
    EXPECT_EQ(hiding->title(), "Hiding");
    // Relative to the parent widget, as x, y, width and height: the box spans x from 8 up to 8 +
    // 177 = 185.
    EXPECT_EQ(hiding->geometry(), QRect(8, 0, 177, 81));
    EXPECT_TRUE(hiding->isVisible());
    const auto* autohide = qobject_cast<QRadioButton*>(QtWidget(form.AutohideRadio));
    ASSERT_NE(autohide, nullptr);
    EXPECT_EQ(autohide->parentWidget(), hiding);
    EXPECT_EQ(autohide->text(), "Autohide");
    EXPECT_TRUE(autohide->isChecked());
    EXPECT_TRUE(autohide->isVisible());
    ExpectRadioButtonsOfAGroupExcludeEachOther(form);
    // Autohide was checked before the call above, so this shows that the call's changes reach the
    // widget itself.
    EXPECT_FALSE(autohide->isChecked());
}

}  // namespace
