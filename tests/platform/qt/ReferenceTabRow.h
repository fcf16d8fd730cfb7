#pragma once

// The toolkit's own tab bar set up as the launcher's tab row used to be, for comparing the row with it: same
// settings, the same change and mouse-down reports, texts shown with their ampersands doubled.

#include <QMouseEvent>
#include <QTabBar>

#include <functional>
#include <string>

class ReferenceTabRow : public QTabBar {
public:
    explicit ReferenceTabRow(QWidget* parent = nullptr) : QTabBar(parent) {
        setDrawBase(true);
        setExpanding(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideNone);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_NoMousePropagation);  // as every windowed control of the launcher
        connect(this, &QTabBar::currentChanged, this, [this](int) {
            if (!fromCode_ && onChange)
                onChange();
        });
    }

    static QString Shown(const std::string& text) {
        return QString::fromStdString(text).replace('&', QStringLiteral("&&"));
    }

    void Add(const std::string& text) {
        FromCode([&] { addTab(Shown(text)); });
    }
    void Delete(int index) {
        FromCode([&] { removeTab(index); });
    }
    void Rename(int index, const std::string& text) { setTabText(index, Shown(text)); }
    void Choose(int index) {
        FromCode([&] { setCurrentIndex(index); });
    }

    std::function<void()> onChange;
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTabBar::mousePressEvent(event);
        event->accept();
        if (onMouseDown)
            onMouseDown(event->button(), event->position().toPoint());
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        QTabBar::mouseMoveEvent(event);
        event->accept();
    }

private:
    template <class Action> void FromCode(Action action) {
        fromCode_ = true;
        action();
        fromCode_ = false;
    }

    bool fromCode_ = false;
};
