#include "platform/TabControl.h"

#include "platform/QtSupport.h"

#include <QMouseEvent>
#include <QTabBar>

#include <stdexcept>
#include <vector>

class TabRowWidget : public QTabBar {
public:
    explicit TabRowWidget(TTabControl* control) : control_(control) {
        setDrawBase(true);
        setExpanding(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideNone);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);  // a click on the row gives it the keys that choose a tab
        connect(this, &QTabBar::currentChanged, this, [this](int) {
            if (!control_->changingFromCode_)
                Fire(control_->OnChange, control_);
        });
    }

    std::vector<AnsiString> texts;  // the tabs' own bytes; the shown texts are for display only

protected:
    // The tab row chooses its tab first; the mouse-down event follows, as on the first desktop.
    void mousePressEvent(QMouseEvent* event) override {
        QTabBar::mousePressEvent(event);
        event->accept();
        const QPoint at = event->position().toPoint();
        Fire(control_->OnMouseDown, control_, ToMouseButton(event->button()), ToShiftState(*event), at.x(), at.y());
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        QTabBar::mouseMoveEvent(event);
        event->accept();
    }

private:
    TTabControl* control_;
};

static TabRowWidget& Row(const TTabControl& control) { return *static_cast<TabRowWidget*>(control.Widget()); }

// A tab shows its text as it is: an ampersand is no keyboard accelerator here.
static QString Shown(const AnsiString& text) { return ToQString(text).replace('&', QStringLiteral("&&")); }

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner, new TabRowWidget(this)) {}

int TTabControl::TabIndex() const { return Row(*this).currentIndex(); }

void TTabControl::SetTabIndex(int index) {
    changingFromCode_ = true;
    Row(*this).setCurrentIndex(index);
    changingFromCode_ = false;
}

int TTabStrings::Count() const { return static_cast<int>(Row(owner_).texts.size()); }

void TTabStrings::Add(const AnsiString& text) {
    TabRowWidget& row = Row(owner_);
    owner_.changingFromCode_ = true;
    row.texts.push_back(text);
    row.addTab(Shown(text));
    owner_.changingFromCode_ = false;
}

void TTabStrings::Delete(int index) {
    TabRowWidget& row = Row(owner_);
    if (index < 0 || index >= Count())
        throw std::out_of_range("tab index out of range");
    owner_.changingFromCode_ = true;
    row.texts.erase(row.texts.begin() + index);
    row.removeTab(index);
    owner_.changingFromCode_ = false;
}

AnsiString TTabStrings::Strings(int index) const { return Row(owner_).texts.at(index); }

void TTabStrings::SetStrings(int index, const AnsiString& text) {
    TabRowWidget& row = Row(owner_);
    row.texts.at(index) = text;
    row.setTabText(index, Shown(text));
}
