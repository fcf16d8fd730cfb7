/*
 * Shows a tab row in a Qt window of its own and plays a user's mouse and keys on it through QTest,
 * so that the widget's own event handling runs.
 */
#include "tests/platform/TabRowSystem.h"

#include "platform/qt/QtSupport.h"

#include <QTest>

struct ShownTabRow::Window {
    TTabControl row{nullptr};
};

ShownTabRow::ShownTabRow() : window_(std::make_unique<Window>()) {
    window_->row.SetBounds(0, 0, 305, 26);
    QtWidget(window_->row)->show();
}

ShownTabRow::~ShownTabRow() = default;

const char* ShownTabRow::CannotShow() { return nullptr; }

TTabControl& ShownTabRow::Row() { return window_->row; }

void ShownTabRow::Click(TMouseButton button, int index) {
    // The click goes to the middle of the tab: edges 0 and 61 give x = 30. Any button but mbRight
    // counts as the left one.
    const TRect place = window_->row.TabRect(index);
    QTest::mouseClick(QtWidget(window_->row), button == mbRight ? Qt::RightButton : Qt::LeftButton, {},
                      QPoint((place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2));
}

void ShownTabRow::Arrow(bool next) { QTest::keyClick(QtWidget(window_->row), next ? Qt::Key_Right : Qt::Key_Left); }
