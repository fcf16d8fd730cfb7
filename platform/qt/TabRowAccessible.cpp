#include "platform/qt/TabRowWidget.h"

#include "platform/qt/QtSupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

class TabRowAccessible;

// One tab as a screen reader meets it: its name, its place, whether it is the chosen one, and on the chosen one
// the controls of its page; pressing it chooses it, as a click does.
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
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> page = Page();
        return index >= 0 && index < static_cast<int>(page.size()) ? page[index] : nullptr;
    }
    int childCount() const override { return static_cast<int>(Page().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> page = Page();
        const auto at = std::find(page.begin(), page.end(), child);
        return at == page.end() ? -1 : static_cast<int>(at - page.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* control : Page())
            if (control->rect().contains(x, y))
                return control;
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TabRowWidget* Row() const;
    // The controls of the page, on the chosen tab only.
    std::vector<QAccessibleInterface*> Page() const {
        return isValid() && Row()->Current() == index_ ? Row()->PageAccessibles() : std::vector<QAccessibleInterface*>();
    }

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
    state.focused = state.selected && Row()->hasFocus();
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

QAccessibleInterface* TabRowAccessibleFor(const QString&, QObject* object) {
    if (auto* row = dynamic_cast<TabRowWidget*>(object))
        return new TabRowAccessible(row);
    return nullptr;
}

}  // namespace

void TabRowWidget::ServeScreenReaders() {
    static const bool installed = (QAccessible::installFactory(TabRowAccessibleFor), true);
    (void)installed;
}

std::vector<QAccessibleInterface*> TabRowWidget::PageAccessibles() const {
    std::vector<QAccessibleInterface*> page;
    for (TWinControl* control : control_->PageControls())
        if (control->WidgetMade() && control->Visible())
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QtWidget(control)))
                page.push_back(accessible);
    return page;
}

// The keyboard on the row is on its chosen tab.
void TabRowWidget::TellFocus() {
    if (!QAccessible::isActive() || !hasFocus() || !Valid(Current()))
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(Current());
    QAccessible::updateAccessibility(&focused);
}

QWidget* TabRowWidget::FocusedOnPage() const {
    QWidget* focused = QApplication::focusWidget();
    const auto& page = control_->PageControls();
    const bool onPage = focused && std::any_of(page.begin(), page.end(), [focused](const TWinControl* control) {
                            return control->WidgetMade() && QtWidget(control) == focused;
                        });
    return onPage ? focused : nullptr;
}

void TabRowWidget::TellScreenReaders(int index) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent chosen(this, QAccessible::Selection);
    chosen.setChild(index);
    QAccessible::updateAccessibility(&chosen);
    // The keyboard on the row, or on a control of the page: the user hears the new tab.
    if (hasFocus() || FocusedOnPage()) {
        QAccessibleEvent tab(this, QAccessible::Focus);
        tab.setChild(index);
        QAccessible::updateAccessibility(&tab);
    }
}

void TabRowWidget::TellPageFocus() {
    if (QWidget* focused = FocusedOnPage(); focused && QAccessible::isActive()) {
        QAccessibleEvent again(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&again);
    }
}
