#include "platform/qt/TabRowWidget.h"

#include "platform/qt/QtSupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// How long a screen reader is given to look at a tab it was told has the keyboard, before it hears of the control
// that has it again (Orca 43 took up to a fifth of a second to come to a tab's news).
constexpr int kTabHeardMs = 800;

class TabRowAccessible;

// One tab as a screen reader meets it: its name, its place, whether it is the chosen one; pressing it chooses it,
// as a click does.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(const TabRowAccessible* row, int index) : row_(row), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TabRowWidget* Row() const;

    const TabRowAccessible* row_;
    int index_;
};

// The row: its tabs, then its two scroll buttons.
class TabRowAccessible : public QAccessibleWidget {
public:
    explicit TabRowAccessible(TabRowWidget* row) : QAccessibleWidget(row, QAccessible::PageTabList) {}
    ~TabRowAccessible() override {
        for (const auto& [index, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    TabRowWidget* Row() const { return static_cast<TabRowWidget*>(widget()); }

    int childCount() const override { return Row()->Count() + QAccessibleWidget::childCount(); }

    // Each tab's interface is made when first asked for, and kept: a screen reader holds on to it.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index >= Row()->Count())
            return QAccessibleWidget::child(index - Row()->Count());
        if (const auto known = tabs_.find(index); known != tabs_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* tab = new TabAccessible(this, index);
        tabs_[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : tabs_)
            if (QAccessible::accessibleInterface(id) == child)
                return index < Row()->Count() ? index : -1;
        const int button = QAccessibleWidget::indexOfChild(child);
        return button < 0 ? -1 : Row()->Count() + button;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = Row()->mapFromGlobal(QPoint(x, y));
        for (int button = 0; button < QAccessibleWidget::childCount(); ++button)
            if (QAccessibleInterface* shown = QAccessibleWidget::child(button);
                shown && shown->rect().contains(x, y) && !shown->state().invisible)
                return shown;
        const int tab = Row()->TabAt(at);
        return tab < 0 ? nullptr : child(tab);
    }

private:
    mutable std::map<int, QAccessible::Id> tabs_;
};

TabRowWidget* TabAccessible::Row() const { return row_->Row(); }

bool TabAccessible::isValid() const { return row_->isValid() && index_ < Row()->Count(); }

QWindow* TabAccessible::window() const { return row_->window(); }

QAccessibleInterface* TabAccessible::parent() const { return const_cast<TabRowAccessible*>(row_); }

QRect TabAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect place = Row()->TabRect(index_);
    return place.translated(Row()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TabAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = Row()->Current() == index_;
    state.focused = state.selected && (Row()->hasFocus() || Row()->TabToldFocus());
    state.invisible = !Row()->isVisible();
    state.offscreen = !Row()->rect().intersects(Row()->TabRect(index_));
    return state;
}

QString TabAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name || !isValid())
        return {};
    return ToQString(Row()->Tabs().Text(index_));  // the name itself, an ampersand as it is
}

void TabAccessible::doAction(const QString& name) {
    if (name == pressAction() && isValid())
        Row()->SetCurrent(index_);
}

// The chosen tab's page as a screen reader meets it: a page named by the chosen tab, holding the controls that show
// it (TTabControl::SetPageControls). One object for every tab, so that the controls keep their place in a screen
// reader's eyes: the toolkit tells no screen reader of a control's new parent.
class PageAccessible : public QAccessibleInterface {
public:
    explicit PageAccessible(TabRowWidget* row) : row_(row) {}

    bool isValid() const override { return row_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row_ ? row_->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !row_;
        state.invisible = !row_ || !row_->isVisible();
        state.focused = row_ && row_->PageToldFocus();
        return state;
    }
    QRect rect() const override {
        QRect area;
        for (QAccessibleInterface* control : Controls())
            area = area.united(control->rect());
        return area;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !row_ || row_->Current() < 0)
            return {};
        return ToQString(row_->Tabs().Text(row_->Current()));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override {
        return row_ ? QAccessible::queryAccessibleInterface(row_->parentWidget()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> controls = Controls();
        return index >= 0 && index < static_cast<int>(controls.size()) ? controls[index] : nullptr;
    }
    int childCount() const override { return static_cast<int>(Controls().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> controls = Controls();
        const auto at = std::find(controls.begin(), controls.end(), child);
        return at == controls.end() ? -1 : static_cast<int>(at - controls.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* control : Controls())
            if (control->rect().contains(x, y))
                return control;
        return nullptr;
    }

private:
    std::vector<QAccessibleInterface*> Controls() const {
        std::vector<QAccessibleInterface*> controls;
        if (row_)
            for (TWinControl* control : row_->Control().PageControls())
                if (control->WidgetMade())
                    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QtWidget(control)))
                        controls.push_back(accessible);
        return controls;
    }

    QPointer<TabRowWidget> row_;
};

QAccessibleInterface* TabRowAccessibleFor(const QString&, QObject* object) {
    if (auto* row = dynamic_cast<TabRowWidget*>(object))
        return new TabRowAccessible(row);
    return nullptr;
}

}  // namespace

QAccessibleInterface* TabRowWidget::PageAccessible() {
    if (!pageAccessible_)
        pageAccessible_ = QAccessible::registerAccessibleInterface(new ::PageAccessible(this));
    return QAccessible::accessibleInterface(pageAccessible_);
}

TabRowWidget::~TabRowWidget() {
    QObject::disconnect(focusWatch_);
    if (pageAccessible_)
        QAccessible::deleteAccessibleInterface(pageAccessible_);
}

QAccessibleInterface* PageAccessibleOf(const TTabControl& control) {
    return control.WidgetMade() ? static_cast<TabRowWidget*>(QtWidget(control))->PageAccessible() : nullptr;
}

void TabRowWidget::ServeScreenReaders() {
    static const bool installed = (QAccessible::installFactory(TabRowAccessibleFor), true);
    (void)installed;
}

// The keyboard on the row is on its chosen tab.
void TabRowWidget::TellFocus() {
    if (!QAccessible::isActive() || !hasFocus() || !Valid(Current()))
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(Current());
    QAccessible::updateAccessibility(&focused);
}

void TabRowWidget::TellRenamed(int index) {
    if (!QAccessible::isActive() || !Valid(index))
        return;
    QAccessibleEvent tab(this, QAccessible::NameChanged);
    tab.setChild(index);
    QAccessible::updateAccessibility(&tab);
    if (pageAccessible_ && index == Current()) {
        QAccessibleEvent page(PageAccessible(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&page);
    }
}

QWidget* TabRowWidget::FocusedBeside() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && focused != this && focused->window() == window() ? focused : nullptr;
}

void TabRowWidget::TellScreenReaders(int index) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent chosen(this, QAccessible::Selection);
    chosen.setChild(index);
    QAccessible::updateAccessibility(&chosen);
    if (pageAccessible_) {
        QAccessibleEvent renamed(PageAccessible(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // The keyboard in the window: the user hears the new tab, or with the keyboard on a control of the page, the
    // page now named by it. The control that has the keyboard is told again only a moment later: that news takes
    // the keyboard from the tab in a screen reader's eyes, and told at once it reaches the screen reader before it
    // has looked at the tab, which then goes unheard.
    QWidget* focused = FocusedBeside();
    const auto& page = control_->PageControls();
    const bool onPage = focused && std::any_of(page.begin(), page.end(), [focused](const TWinControl* control) {
                            return control->WidgetMade() && QtWidget(control) == focused;
                        });
    told_ = !focused ? Told::Nothing : onPage ? Told::Page : Told::Tab;
    if (told_ == Told::Page) {
        QAccessibleEvent shown(PageAccessible(), QAccessible::Focus);
        QAccessible::updateAccessibility(&shown);
    } else if (hasFocus() || told_ == Told::Tab) {
        QAccessibleEvent tab(this, QAccessible::Focus);
        tab.setChild(index);
        QAccessible::updateAccessibility(&tab);
    }
    if (told_ != Told::Nothing)
        focusAgain_->start(kTabHeardMs);
}

// Once the page shows the new tab: the program may show it only after the tab was chosen.
void TabRowWidget::TellFocusAgain() {
    if (told_ == Told::Nothing)
        return;  // the keyboard moved meanwhile, and screen readers heard where
    told_ = Told::Nothing;
    if (QWidget* focused = FocusedBeside(); focused && QAccessible::isActive()) {
        QAccessibleEvent again(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&again);
    }
}
