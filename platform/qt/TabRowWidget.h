#pragma once

// Inside the Qt backend only: the tab row's widget, which TabControl.cpp draws and drives and
// TabRowAccessible.cpp shows to screen readers.

#include "platform/TabControl.h"
#include "platform/TabRow.h"

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QStyleOptionTab;
class QStyleOptionTabBarBase;
class QTimer;
class QToolButton;

// The tab row, drawn by the style as the toolkit's own tab bar draws it, and behaving as that bar does with the
// settings the launcher always used (base line drawn, tabs never stretched nor elided, scroll buttons on
// overflow). Unlike that bar it keeps each tab's size from the moment its name is set, keeps the tabs' places as
// running sums of those sizes, brought up to date only when asked for, and paints only the tabs in view: a row
// of many thousands of tabs loads and works at the cost of a short one.
// The page of a tab row's chosen tab as screen readers meet it (TTabControl::SetPageControls); null before the row
// is made.
QAccessibleInterface* PageAccessibleOf(const TTabControl& control);

class TabRowWidget : public QWidget, public TabRowBackend {
public:
    explicit TabRowWidget(TTabControl* control);

    int Count() const { return tabs_.Count(); }
    int Current() const { return tabs_.Current(); }
    const TabRowModel& Tabs() const override { return tabs_; }
    void Append(const AnsiString& text) override;
    void Remove(int index) override;
    void Rename(int index, const AnsiString& text) override;
    void SetCurrent(int index) override;
    TRect TabArea(int index) override;
    // Where a tab is shown now, in the row's coordinates; null for an index out of range.
    QRect TabRect(int index);
    // The tab under a point of the row, or -1.
    int TabAt(QPoint at);

    ~TabRowWidget() override;

    // Whether screen readers were told that the keyboard is on the chosen tab, or on the page, while it is on
    // another control of the window (another tab chosen from there), until they are told of that control again. A
    // screen reader believes an object it was told of only while the object says it has the keyboard.
    bool TabToldFocus() const { return told_ == Told::Tab; }
    bool PageToldFocus() const { return told_ == Told::Page; }
    // The chosen tab's page as screen readers meet it, made at the first need.
    QAccessibleInterface* PageAccessible();
    TTabControl& Control() const { return *control_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool Valid(int index) const { return tabs_.Valid(index); }
    static QString Shown(const AnsiString& text);
    TabRowModel::Size Measure(int index, const QString& shown) const;
    void MeasureAll();

    // Places along the row before any scrolling.
    int Start(int index) const { return tabs_.Start(index); }
    int End(int index) const { return tabs_.End(index); }
    int Total() const { return tabs_.Total(); }
    int TabHeight() const { return tabs_.Height(); }

    void InitBasicOption(QStyleOptionTab* option, int index);
    void InitOption(QStyleOptionTab* option, int index);
    void InitBaseOption(QStyleOptionTabBarBase* option);
    void LayOut();
    void LayOutIfStale();
    void Refresh();
    QRect ScrollArea(int index);
    void MakeVisible(int index);
    void Scroll(bool towardsStart);
    void Step(int offset);
    void ChosenChanged();
    void Press(QMouseEvent* event);
    // Tells a screen reader, when one listens, which tab is chosen now.
    void TellScreenReaders(int index);
    // Tells it that the keyboard is on the chosen tab.
    void TellFocus();
    // Tells it of a tab's new name, and of the page's when it is the chosen tab.
    void TellRenamed(int index);
    // Tells it again of the control beside the row that has the keyboard.
    void TellFocusAgain();
    // The control of the row's window that has the keyboard, when it is not the row; else null.
    QWidget* FocusedBeside() const;
    // Screen readers meet the row's tabs as tabs, through an interface made for it.
    static void ServeScreenReaders();

    TTabControl* control_;
    QToolButton* backward_;  // towards the first tab
    QToolButton* forward_;   // towards the last tab
    TabRowModel tabs_;       // each tab's size as the style makes it for its name
    int pressed_ = -1;
    int scroll_ = 0;
    bool layoutStale_ = false;
    QPoint mouseAt_{-1, -1};
    QRect hoverRect_;
    QPoint wheelTurned_;
    enum class Told { Nothing, Tab, Page } told_ = Told::Nothing;
    QMetaObject::Connection focusWatch_;  // ended with the row: the widget's own end moves the keyboard
    QTimer* focusAgain_;  // tells of the control again once the tab was heard
    QAccessible::Id pageAccessible_ = 0;
};
