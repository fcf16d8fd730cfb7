// The launcher's tab row against the toolkit's own tab bar set up as the row once was: each scenario is played
// on both, side by side in one window, and after every step the two must agree on the current tab, the events
// reported, where each tab is, the scroll buttons, and every pixel.

#include "platform/TabControl.h"
#include "platform/qt/QtSupport.h"
#include "tests/platform/qt/ReferenceTabRow.h"

#include <QApplication>
#include <QDir>
#include <QPointingDevice>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Any button other than right and middle is written as left. NewSide uses the same three words for
// its own button constants, since the logs are compared as text.
const char* ButtonName(Qt::MouseButton button) {
    return button == Qt::RightButton ? "right" : button == Qt::MiddleButton ? "middle" : "left";
}

// The launcher's main panel, as far as the row can tell: it notes the keys the row passes on.
class Panel : public QWidget {
public:
    // The log belongs to the Side that holds this panel; only a reference is kept here.
    Panel(QWidget* window, std::vector<std::string>& log) : QWidget(window), log_(log) {}

protected:
    // A key arrives here only when the row has left it unaccepted, so the line in the log shows
    // which keys the row does not use. The base handler then lets it travel on to the window as
    // from a plain widget.
    void keyPressEvent(QKeyEvent* event) override {
        log_.push_back("key passed on: " + std::to_string(event->key()));
        QWidget::keyPressEvent(event);
    }

private:
    std::vector<std::string>& log_;
};

// One of the two rows, in a panel of its own, placed as in the launcher.
class Side {
public:
    explicit Side(QWidget* window) : panel(window, log) {}
    // Pair holds the sides through pointers to this base and deletes them through it.
    virtual ~Side() = default;

    virtual QWidget* Row() = 0;
    virtual void Add(const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Rename(int index, const std::string& text) = 0;
    virtual void Choose(int index) = 0;
    virtual int Index() = 0;
    virtual int Count() = 0;
    virtual QRect TabRect(int index) = 0;
    virtual void SetFontHeight(int height) = 0;

    // Never cleared during a scenario, so every comparison covers all reports since the start.
    // Declared before panel, which refers to it and must be destroyed first.
    std::vector<std::string> log;
    Panel panel;
    // Had the keyboard after its last step: given it back before the next, as the other side's step took it.
    bool hadFocus = false;
};

class OldSide : public Side {
public:
    explicit OldSide(QWidget* window) : Side(window), row_(new ReferenceTabRow(&panel)) {
        row_->onChange = [this] { log.push_back("change to " + std::to_string(row_->currentIndex())); };
        // The reference row calls this after the toolkit has handled the press, so the index
        // logged is the current tab after the press, not before it.
        row_->onMouseDown = [this](Qt::MouseButton button, QPoint at) {
            std::ostringstream line;
            line << "down " << ButtonName(button) << " on " << row_->currentIndex() << " at " << at.x() << ","
                 << at.y();
            log.push_back(line.str());
        };
    }
    QWidget* Row() override { return row_; }
    void Add(const std::string& text) override { row_->Add(text); }
    void Delete(int index) override { row_->Delete(index); }
    void Rename(int index, const std::string& text) override { row_->Rename(index, text); }
    // The reference row reports no change made from code. The launcher's row has to be just as
    // silent here, or the logs differ.
    void Choose(int index) override { row_->Choose(index); }
    int Index() override { return row_->currentIndex(); }
    int Count() override { return row_->count(); }
    QRect TabRect(int index) override { return row_->tabRect(index); }
    // The reference row takes a toolkit font, so the height goes through ToQFont, as the font set
    // in Pair's constructor does.
    void SetFontHeight(int height) override {
        TFont font;
        font.Height = height;
        row_->setFont(ToQFont(font));
    }

private:
    // Owned by panel, its Qt parent, and deleted with it.
    ReferenceTabRow* row_;
};

class NewSide : public Side {
public:
    explicit NewSide(QWidget* window) : Side(window) {
        tabs_.SetFont(TFont{});  // the launcher's own font
        // Qt hides a widget when its parent is changed; Pair's constructor shows the row again.
        QtWidget(tabs_)->setParent(&panel);
        tabs_.OnChange = [this](TObject*) { log.push_back("change to " + std::to_string(tabs_.TabIndex())); };
        // Must give the same text, letter for letter, as the handler in OldSide.
        tabs_.OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
            const char* name = button == mbRight ? "right" : button == mbMiddle ? "middle" : "left";
            std::ostringstream line;
            line << "down " << name << " on " << tabs_.TabIndex() << " at " << x << "," << y;
            log.push_back(line.str());
        };
    }
    QWidget* Row() override { return QtWidget(tabs_); }
    void Add(const std::string& text) override { tabs_.Tabs().Add(text); }
    void Delete(int index) override { tabs_.Tabs().Delete(index); }
    void Rename(int index, const std::string& text) override { tabs_.Tabs().SetStrings(index, text); }
    void Choose(int index) override { tabs_.SetTabIndex(index); }
    int Index() override { return tabs_.TabIndex(); }
    int Count() override { return tabs_.Tabs().Count(); }
    // A TRect's right and bottom edges lie just outside it, while a QRect is built from a size:
    // Left 10 and Right 60 give a width of 50, whose last column is 59.
    QRect TabRect(int index) override {
        const TRect rect = tabs_.TabRect(index);
        return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    }
    void SetFontHeight(int height) override {
        TFont font;
        font.Height = height;
        tabs_.SetFont(font);
    }

private:
    TTabControl tabs_{nullptr};  // destroyed before the panel that holds its widget
};

// What a side shows and reports after a step.
struct Snapshot {
    // Start values that Take overwrites. They differ from -1 and 0, the index and count of a row
    // without tabs.
    int index = -2;
    int count = -1;
    bool focused = false;
    std::vector<std::string> log;
    std::vector<QRect> rects;
    std::string buttons;
    QImage image;
};

// Puts the state of the row's own buttons into text, so that a failed comparison shows at a glance
// which property differs. The buttons come in the order the row holds them, so that order has to
// agree too. Visible and hidden are both noted because they are not opposites: a button that was
// never hidden itself is still not visible while its row is hidden.
std::string DescribeButtons(QWidget* row) {
    std::ostringstream text;
    for (QToolButton* button : row->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = button->geometry();
        text << button->objectName().toStdString() << ": visible " << button->isVisible() << ", hidden "
             << button->isHidden() << ", enabled " << button->isEnabled() << ", at " << g.x() << "," << g.y() << " "
             << g.width() << "x" << g.height() << ", arrow " << button->arrowType() << ", repeat "
             << button->autoRepeat() << " " << button->autoRepeatDelay() << " " << button->autoRepeatInterval()
             << ", focus " << button->focusPolicy() << ", down " << button->isDown() << "\n";
    }
    return text.str();
}

// Reads everything the comparison needs from one side. It also changes the side: hadFocus is
// stored for the next Play on it, so Take has to follow each Play before the other side moves.
Snapshot Take(Side& side) {
    Snapshot shot;
    QWidget* row = side.Row();
    shot.index = side.Index();
    shot.count = side.Count();
    shot.focused = side.hadFocus = row->hasFocus();
    shot.log = side.log;
    // For a hidden row the rectangles, buttons and picture stay empty, and only index, count,
    // focus and log are really compared. The limit of 1000 tabs below is above the 600 of the
    // largest scenario.
    if (row->isVisible()) {
        // Asking where tabs are makes a hidden row lay out: done only when shown, so as not to change the
        // path a hidden row takes.
        for (int i = 0; i < shot.count && i < 1000; ++i)
            shot.rects.push_back(side.TabRect(i));
        shot.buttons = DescribeButtons(row);
        // The picture includes the row's child widgets, so the scroll buttons are compared pixel
        // by pixel as well.
        shot.image = row->grab().toImage();
    }
    return shot;
}

// ---- scenarios

enum class Op {
    Add,      // text
    AddMany,  // count
    Delete,   // index
    Rename,   // index, text
    Choose,   // index (from code)
    Click,    // button at a place
    DClick,   // button at a place: the second press of a double click
    Press,    // left button down at a place
    Release,  // left button up at a place
    Key,      // key, modifiers
    Wheel,    // notches (angle) x, y from a wheel mouse
    Slide,    // pixels x, y from a touchpad
    Scroll,   // a scroll button: forward, towards the last tab (1), or back (0)
    Hover,    // the pointer moved to a place
    Focus,    // the row gets the keyboard by the Tab key
    Hide,     // the row
    Show,     // the row, and its window if not yet shown
    Resize,   // width
    Font,     // character height in pixels
    Mirror,   // right to left (1) or left to right (0)
    Enable,   // enabled (1) or disabled (0)
};

// A place on the row, found on the reference row before the step.
using Place = std::function<QPoint(Side&)>;

// The tab is looked up when the step is played, not when the table of scenarios is built, because
// earlier steps add, delete and scroll tabs.
Place Centre(int index) {
    return [index](Side& side) { return side.TabRect(index).center(); };
}
// For places no tab index can name, in the row's own coordinates. They may lie outside the row, as
// -20,-20 does in the Hover scenario.
Place At(int x, int y) {
    return [x, y](Side&) { return QPoint(x, y); };
}

struct Step {
    Step(Op op, int a = 0, int b = 0, std::string text = {}, Place place = {})
        : op(op), a(a), b(b), text(std::move(text)), place(std::move(place)) {}
    Op op;
    // An index, count, button, key, width, height, x distance or 0/1 switch, depending on op. Play
    // turns it back into the right type.
    int a;
    // Used by Key for the modifiers and by Wheel and Slide for the y distance; 0 for the others.
    int b;
    std::string text;
    // Empty for steps that need no place; the test then passes the point 0,0, which Play does not
    // use for them.
    Place place;
};

Step Add(std::string text) { return Step(Op::Add, 0, 0, std::move(text)); }
Step AddMany(int count) { return Step(Op::AddMany, count); }
Step Delete(int index) { return Step(Op::Delete, index); }
Step Rename(int index, std::string text) { return Step(Op::Rename, index, 0, std::move(text)); }
Step Choose(int index) { return Step(Op::Choose, index); }
// The button travels as a number in a, and Play casts it back.
Step Click(Place place, Qt::MouseButton button = Qt::LeftButton) {
    return Step(Op::Click, int(button), 0, std::string(), place);
}
Step DClick(Place place, Qt::MouseButton button = Qt::LeftButton) {
    return Step(Op::DClick, int(button), 0, std::string(), place);
}
// No button is stored for Press and Release: Play uses the left one for both.
Step Press(Place place) { return Step(Op::Press, 0, 0, std::string(), place); }
Step Release(Place place) { return Step(Op::Release, 0, 0, std::string(), place); }
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return Step(Op::Key, key, int(modifiers)); }
Step Wheel(int x, int y) { return Step(Op::Wheel, x, y); }
Step Slide(int x, int y) { return Step(Op::Slide, x, y); }
Step Scroll(bool forward) { return Step(Op::Scroll, forward); }
Step Hover(Place place) { return Step(Op::Hover, 0, 0, std::string(), place); }
Step Focus() { return Step(Op::Focus); }
Step Hide() { return Step(Op::Hide); }
Step Show() { return Step(Op::Show); }
Step Resize(int width) { return Step(Op::Resize, width); }
Step Font(int height) { return Step(Op::Font, height); }
Step Mirror(bool rightToLeft) { return Step(Op::Mirror, rightToLeft); }
Step Enable(bool enabled) { return Step(Op::Enable, enabled); }

// The copies are separate steps, each compared on its own, so a difference is reported at the
// exact repetition where it appears.
std::vector<Step> Times(int count, const Step& step) { return std::vector<Step>(count, step); }

// Names of all lengths, some with ampersands.
std::string NameOf(int i) {
    static const char* const words[] = {"Main",        "Documents", "Programs & Tools",    "Web",  "Games",
                                        "Office work", "X",         "Graphics and photos", "Mail", "Development"};
    // The number keeps names apart when the ten words come round again: 2 gives "Programs & Tools
    // 2" and 12 gives "Programs & Tools 12".
    return std::string(words[i % 10]) + " " + std::to_string(i);
}

struct Scenario {
    // Becomes part of the test's name, so it must be unique and made of letters and digits, and
    // part of the file names of the pictures kept after a failure.
    const char* name;
    // Nested so that the result of Times can stand beside lists written out by hand.
    std::vector<std::vector<Step>> parts;  // joined in order
    // Pair then leaves the window unshown, and the scenario needs a Show step before any tab
    // rectangle or picture is compared.
    bool startHidden = false;
};

// Lets the test framework print a scenario by its name instead of by its raw bytes.
std::ostream& operator<<(std::ostream& os, const Scenario& scenario) { return os << scenario.name; }

// Built once, on the first call, and kept for the whole run, so a reference to it can be handed
// out.
const std::vector<Scenario>& Scenarios() {
    // An index counts the tabs as they are at that step. In DeletedWhileHidden, tab 35 is chosen
    // out of 40; Delete(0) moves it to 34, so the later Delete(34) removes the current tab. Some
    // indexes are out of range on purpose of the comparison, such as Choose(-1) and Choose(5) in
    // OneTab, where both rows must react alike.
    static const std::vector<Scenario> all = {
        {"OneTab",
         {{Add("Main"), Click(Centre(0)), Click(Centre(0), Qt::RightButton), Key(Qt::Key_Right), Key(Qt::Key_Left),
           Click(At(200, 10)), Delete(0), Add("Again"), Choose(-1), Choose(5)}}},
        {"TwoTabs",
         {{Add("Main"), Add("Documents"), Click(Centre(1)), Click(Centre(0)), Click(Centre(1), Qt::RightButton),
           Click(Centre(1), Qt::MiddleButton), Click(At(250, 10)), Click(At(30, 25)), Click(Centre(1)),
           DClick(Centre(1)), Release(Centre(1)), DClick(Centre(0)), Release(Centre(0)),
           DClick(Centre(0), Qt::RightButton), Delete(1), Delete(0)}}},
        {"Ampersands",
         {{Add("A&B"), Add("&&"), Add("Tom & Jerry"), Add("&Files"), Add("ends with &"), Choose(2),
           Key(Qt::Key_F, Qt::AltModifier), Key(Qt::Key_B, Qt::AltModifier), Rename(0, "&"), Click(Centre(3))}}},
        {"OverflowCurrentAtStart",
         {{AddMany(40), Click(Centre(1)), Click(At(270, 10)), Click(Centre(0)), Add("one more")}}},
        {"OverflowCurrentInTheMiddle",
         {{AddMany(40), Choose(20), Choose(19), Choose(21), Click(At(3, 10)), Click(At(272, 10)), Click(At(2, 10))}}},
        {"OverflowCurrentAtTheEnd",
         {{AddMany(40), Choose(39), Choose(0), Choose(39), Click(At(3, 10)), Choose(39), Add("after the last"),
           Delete(40)}}},
        {"ScrollButtons", {{AddMany(40)}, Times(14, Scroll(true)), Times(16, Scroll(false)), {Scroll(true)}}},
        {"ScrollButtonsThenChoose",
         {{AddMany(40)},
          Times(5, Scroll(true)),
          {Click(At(3, 10)), Click(At(271, 10))},
          Times(2, Scroll(false)),
          {Add("added while scrolled")}}},
        {"KeysWithFocus",
         {{AddMany(40), Focus()},
          Times(26, Key(Qt::Key_Right)),
          Times(3, Key(Qt::Key_Left)),
          {Key(Qt::Key_Home), Key(Qt::Key_Up), Key(Qt::Key_Right, Qt::ControlModifier), Choose(0), Key(Qt::Key_Left),
           Choose(39), Key(Qt::Key_Right), Click(Centre(0), Qt::RightButton)}}},
        {"KeysWithoutFocus", {{AddMany(40)}, Times(4, Key(Qt::Key_Right))}},
        {"MouseWheel",
         {{AddMany(40)},
          Times(3, Wheel(0, -120)),
          {Wheel(0, 120)},
          Times(3, Wheel(0, -40)),
          {Wheel(-120, 0)},
          {Wheel(0, 360), Choose(39), Wheel(0, -120), Choose(0), Wheel(0, 120)}}},
        {"TouchpadSlide",
         {{AddMany(40)},
          Times(4, Slide(-30, 0)),
          {Slide(10, 0), Slide(0, -30), Slide(-5000, 0), Slide(5000, 0)},
          {Click(At(3, 10))}}},
        {"WheelOnAFewTabs", {{Add("Main"), Add("Documents"), Wheel(0, -120), Wheel(0, -120), Slide(-30, 0)}}},
        {"Hover",
         {{Add("Main"), Add("Documents"), Hover(Centre(1)), Hover(At(250, 10)), AddMany(40), Hover(At(280, 10)),
           Hover(At(296, 10)), Hover(Centre(2)), Hover(At(-20, -20))}}},
        {"PressHeld",
         {{AddMany(12), Press(Centre(2)), Release(Centre(3)), Press(At(250, 10)), Release(At(250, 10)),
           Press(Centre(1)), Release(Centre(1))}}},
        {"DeleteInAShortRow",
         {{AddMany(6), Choose(3), Delete(3), Delete(1), Choose(3), Delete(3), Delete(0), Delete(1), Delete(0)}}},
        {"DeleteInALongRow",
         {{AddMany(40), Choose(20), Delete(20), Delete(5), Choose(37), Delete(37), Delete(36), Choose(0), Delete(0),
           Delete(20)}}},
        {"DeleteWhileScrolled", {{AddMany(40)}, Times(6, Scroll(true)), {Delete(39), Delete(0)}}},
        {"WiderThanTheRow",
         {{Add("Main"), Add(std::string(70, 'W')), Add("Documents"), Add(std::string(50, 'M')), AddMany(6)},
          Times(8, Scroll(true)),
          Times(8, Scroll(false)),
          {Choose(1), Choose(3), Click(At(100, 10)), Slide(-40, 0), Click(At(3, 10)), Choose(0), Choose(1),
           Slide(40, 0), Scroll(true)}}},
        {"SixHundredTabs",
         {{AddMany(600), Choose(599), Choose(300), Delete(3), Delete(300), Click(Centre(300)), Key(Qt::Key_Right),
           Rename(10, "a name long enough to move every tab after it"), Scroll(true), Scroll(false), Wheel(0, 120),
           Choose(0), Add("the last")}}},
        {"Rename",
         {{AddMany(5), Choose(2), Rename(1, std::string(60, 'W') + " a much longer name"), Choose(4),
           Rename(4, "and this one too, long enough to need the scroll buttons twice over"), Rename(1, "short"),
           Rename(4, "s"), Rename(0, "")}}},
        {"LoadedWhileHidden", {{AddMany(40), Choose(30), Show(), Click(At(3, 10)), Add("new")}}, true},
        {"ChangedWhileHidden",
         {{AddMany(40), Choose(35), Hide(), Delete(35), Add("added while hidden"), Rename(2, "renamed"), Choose(38),
           Show(), Hide(), Choose(1), Show()}}},
        {"DeletedWhileHidden", {{AddMany(40), Choose(35), Hide(), Delete(0), Show(), Hide(), Delete(34), Show()}}},
        {"Resize", {{AddMany(12), Choose(11), Resize(200), Resize(305), Resize(900), Resize(305)}}},
        {"FontChange", {{AddMany(20), Choose(10), Font(-16), Font(-11), Click(Centre(11))}}},
        {"RightToLeft",
         {{AddMany(40), Mirror(true), Choose(20), Click(Centre(21)), Click(At(300, 10)), Click(At(40, 10))},
          Times(3, Scroll(true)),
          Times(2, Scroll(false)),
          {Key(Qt::Key_Right), Key(Qt::Key_Left), Wheel(0, -120), Slide(-30, 0), Slide(30, 0), Delete(21),
           Mirror(false)}}},
        {"Disabled",
         {{AddMany(40), Choose(5), Enable(false), Scroll(true), Choose(30), Enable(true), Click(Centre(31))}}},
    };
    return all;
}

// ---- the two rows side by side

// Both rows in one window, so that they are equally active; each in a panel as big as the launcher's window.
class Pair {
public:
    explicit Pair(bool shown) {
        window_.resize(660, 330);
        sides_[0]->panel.setGeometry(0, 0, 320, 320);
        // 320 for the first panel and a gap of 10. Each row has the same place and size within its
        // own panel, so their coordinates can be compared directly.
        sides_[1]->panel.setGeometry(330, 0, 320, 320);
        for (auto& side : sides_) {
            side->Row()->setGeometry(8, 40, 305, 26);
            // The window is not shown yet, so this only lifts the row's own hidden state; it
            // becomes visible together with the window.
            side->Row()->show();
        }
        // Only the reference row needs this: NewSide has set the font in its constructor.
        sides_[0]->Row()->setFont(ToQFont(TFont{}));
        if (shown)
            ShowWindow();
    }

    Side& Old() { return *sides_[0]; }
    Side& New() { return *sides_[1]; }

    // Plays a step on one side; at is the step's place, found on the reference row before either side moved.
    void Play(const Step& step, Side& side, QPoint at) {
        QWidget* row = side.Row();
        if (side.hadFocus)
            row->setFocus(Qt::OtherFocusReason);
        switch (step.op) {
        case Op::Add:
            side.Add(step.text);
            break;
        case Op::AddMany:
            // Names go on from the present count: with two tabs, AddMany(40) uses the numbers 2 to
            // 41. The end is worked out once, because Count grows with every Add and a limit read
            // anew would keep moving away.
            for (int i = side.Count(), end = side.Count() + step.a; i < end; ++i)
                side.Add(NameOf(i));
            break;
        case Op::Delete:
            side.Delete(step.a);
            break;
        case Op::Rename:
            side.Rename(step.a, step.text);
            break;
        case Op::Choose:
            side.Choose(step.a);
            break;
        case Op::Click:
            QTest::mouseClick(row, Qt::MouseButton(step.a), {}, at);
            break;
        case Op::DClick:
            QTest::mouseDClick(row, Qt::MouseButton(step.a), {}, at);
            break;
        case Op::Press:
            QTest::mousePress(row, Qt::LeftButton, {}, at);
            break;
        case Op::Release:
            // The place need not be that of the press: PressHeld presses tab 2 and releases over
            // tab 3.
            QTest::mouseRelease(row, Qt::LeftButton, {}, at);
            break;
        case Op::Key:
            // The key is sent to the row itself, so it arrives even when the row does not have the
            // keyboard. KeysWithoutFocus relies on that.
            QTest::keyClick(row, Qt::Key(step.a), Qt::KeyboardModifiers(step.b));
            break;
        case Op::Wheel:
        case Op::Slide: {
            const bool slide = step.op == Op::Slide;
            const QPoint centre = row->rect().center();
            // Angles are in eighths of a degree, and 120 is one notch of a common wheel, 15
            // degrees. The three steps of -40 in MouseWheel therefore add up to one notch. For a
            // Slide the same numbers serve as pixels and as the angle.
            const QPoint delta(step.a, step.b);
            // A touchpad reports its slide in pixels and as an angle too.
            QWheelEvent wheel(centre, row->mapToGlobal(centre), slide ? delta : QPoint(), delta, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized,
                              slide ? &touchpad_ : &mouse_);
            // Handled before the call returns, so the event can live on the stack and its accepted
            // state can be read on the next line.
            QApplication::sendEvent(row, &wheel);
            // Part of the log, so a wheel turn that moves nothing must still be taken or passed on
            // alike by both rows.
            side.log.push_back(wheel.isAccepted() ? "wheel taken" : "wheel passed on");
            break;
        }
        case Op::Scroll:
            // Forward means the button named ScrollRightButton, and back any other visible one.
            // The name is used rather than the position, so the step also works in a mirrored row.
            // With no button visible the step does nothing.
            for (QToolButton* button : row->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
                if (button->isVisible() && (button->objectName() == "ScrollRightButton") == bool(step.a))
                    QTest::mouseClick(button, Qt::LeftButton);
            break;
        case Op::Hover:
            QTest::mouseMove(row, at);
            break;
        case Op::Focus:
            row->setFocus(Qt::TabFocusReason);
            // Set on the window that both rows share, so it holds for the new row as well as for
            // the old one.
            window_.setAttribute(Qt::WA_KeyboardFocusChange);  // as after the Tab key
            break;
        case Op::Hide:
            row->hide();
            break;
        case Op::Show:
            row->show();
            // Both sides play Show, but the window is shown only once, during the old side's step,
            // and the new row appears with it.
            if (!window_.isVisible())
                ShowWindow();
            break;
        case Op::Resize:
            // Only the row changes, not its panel; the height stays at the 26 set in the
            // constructor.
            row->resize(step.a, row->height());
            break;
        case Op::Font:
            side.SetFontHeight(step.a);  // the launcher's font, of another size
            break;
        case Op::Mirror:
            row->setLayoutDirection(step.a ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        case Op::Enable:
            row->setEnabled(step.a);
            break;
        }
    }

private:
    // Waits until the window is on screen and active, since focus and the look of the rows depend
    // on it. A wait that runs out is recorded as a failure, which ends the scenario at its next
    // check.
    void ShowWindow() {
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        // An activated window gives the keyboard to its first control, which here would be the old row only.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    // Declared before sides_ and so destroyed after them: each panel leaves its parent as its side
    // goes, and the window has no panel left to delete.
    QWidget window_;
    // The reference row comes first and the launcher's second; Old, New and the constructor count
    // on this order.
    std::unique_ptr<Side> sides_[2] = {std::make_unique<OldSide>(&window_), std::make_unique<NewSide>(&window_)};
    // Named as the source of Wheel events. It has no PixelScroll ability, in keeping with the
    // empty pixel distance that Play gives those events.
    QPointingDevice mouse_{"wheel mouse",
                           4001,
                           QInputDevice::DeviceType::Mouse,
                           QPointingDevice::PointerType::Generic,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Scroll,
                           1,
                           3};
    // The source of Slide events, which carry a distance in pixels; hence the PixelScroll ability.
    QPointingDevice touchpad_{"touchpad",
                              4002,
                              QInputDevice::DeviceType::TouchPad,
                              QPointingDevice::PointerType::Finger,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
                                  QInputDevice::Capability::PixelScroll,
                              5,
                              1};
};

// Gives text such as "8,40 305x26", so that a failed comparison is easy to read.
std::string Describe(const QRect& r) {
    std::ostringstream text;
    text << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return text.str();
}

// Says where two pictures first differ, and keeps both for a look.
void ExpectSamePicture(const QImage& old, const QImage& now, const std::string& where) {
    // Two hidden rows give two null images, which count as equal.
    if (old == now)
        return;
    std::ostringstream text;
    text << where << ": the pictures differ";
    // Pixels are compared only for equal sizes, as the loop below would otherwise read outside the
    // smaller picture.
    if (old.size() != now.size()) {
        text << " in size";
    } else {
        // The counter is raised only when two pixels differ, so the test for 0 holds just once, at
        // the first difference. The scan goes line by line from the top, so that is the leftmost
        // one in the topmost line that differs.
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < old.height(); ++y)
            for (int x = 0; x < old.width(); ++x)
                if (old.pixel(x, y) != now.pixel(x, y) && differing++ == 0)
                    firstX = x, firstY = y;
        text << " in " << differing << " pixels, first at " << firstX << "," << firstY;
    }
    // The scenario and step are in the name, as in tabrow-Hover-step7-old.png, so failures of
    // different scenarios do not overwrite each other's pictures.
    const QString base = QDir::temp().filePath(QString::fromStdString("tabrow-" + where));
    old.save(base + "-old.png");
    now.save(base + "-new.png");
    text << " (kept as " << base.toStdString() << "-old.png and -new.png)";
    ADD_FAILURE() << text.str();
}

// The reference row's snapshot is the expected one. Most checks go on after a failure, so one step
// shows all the ways in which the rows differ.
void ExpectSame(const Snapshot& old, const Snapshot& now, const std::string& where) {
    EXPECT_EQ(now.index, old.index) << where;
    EXPECT_EQ(now.count, old.count) << where;
    EXPECT_EQ(now.focused, old.focused) << where;
    EXPECT_EQ(now.log, old.log) << where;
    // Must stop here when the numbers differ, because the loop uses one index for both lists. It
    // leaves only this function, and the buttons and pictures are then not compared.
    ASSERT_EQ(now.rects.size(), old.rects.size()) << where;
    for (size_t i = 0; i < old.rects.size(); ++i)
        EXPECT_EQ(Describe(now.rects[i]), Describe(old.rects[i])) << where << ", tab " << i;
    EXPECT_EQ(now.buttons, old.buttons) << where;
    ExpectSamePicture(old.image, now.image, where);
}

class TabRowLikeTabBar : public ::testing::TestWithParam<Scenario> {};

TEST_P(TabRowLikeTabBar, ShowsAndBehavesTheSame) {
    const Scenario& scenario = GetParam();
    Pair pair(!scenario.startHidden);
    // The empty rows must already agree, otherwise a later difference would be blamed on the wrong
    // step.
    ExpectSame(Take(pair.Old()), Take(pair.New()), std::string(scenario.name) + "-start");
    // Counts through all parts without starting again. In ScrollButtons, AddMany is step 1, the
    // scrolls forward are 2 to 15, those back 16 to 31, and the last one is 32.
    int number = 0;
    for (const auto& part : scenario.parts) {
        for (const Step& step : part) {
            const std::string where = std::string(scenario.name) + "-step" + std::to_string(++number);
            // Each side is pictured right after its own step: the pointer and the keyboard then leave it.
            const QPoint at = step.place ? step.place(pair.Old()) : QPoint();
            pair.Play(step, pair.Old(), at);
            const Snapshot old = Take(pair.Old());
            // The same point as for the old side, not one looked up on the new row. If a tab of
            // the new row is out of place, the mouse meets something else there, and the reports
            // can differ too.
            pair.Play(step, pair.New(), at);
            const Snapshot now = Take(pair.New());
            ExpectSame(old, now, where);
            // Also true after a failed wait for the window. Once the rows differ, later steps
            // would start from different states and say little more.
            if (::testing::Test::HasFailure())
                return;  // one step's difference is enough to look at
        }
    }
}

// The scenario's name replaces the running number in the test's name, so a single scenario can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Scenarios, TabRowLikeTabBar, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace
