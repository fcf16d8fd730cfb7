#include "platform/qt/TabRowWidget.h"

#include "platform/qt/QtSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

static constexpr QTabBar::Shape kShape = QTabBar::RoundedNorth;

TabRowWidget::TabRowWidget(TTabControl* control) : control_(control) {
    backward_ = new QToolButton(this);
    backward_->setObjectName(QStringLiteral("ScrollLeftButton"));
    backward_->setAutoRepeat(true);
    QObject::connect(backward_, &QToolButton::clicked, this, [this] { Scroll(true); });
    backward_->hide();
    forward_ = new QToolButton(this);
    forward_->setObjectName(QStringLiteral("ScrollRightButton"));
    forward_->setAutoRepeat(true);
    QObject::connect(forward_, &QToolButton::clicked, this, [this] { Scroll(false); });
    forward_->hide();
    backward_->setAccessibleName(QCoreApplication::translate("QTabBar", "Scroll Left"));
    forward_->setAccessibleName(QCoreApplication::translate("QTabBar", "Scroll Right"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);  // a click on the row gives it the keys that choose a tab
    ServeScreenReaders();
    // Screen readers hear of the keyboard moving: the tab is no longer where they were told it is.
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this] { told_ = Told::Nothing; });
    focusAgain_ = new QTimer(this);
    focusAgain_->setSingleShot(true);
    QObject::connect(focusAgain_, &QTimer::timeout, this, [this] { TellFocusAgain(); });
}

// A tab shows its text as it is: an ampersand is no keyboard accelerator here.
QString TabRowWidget::Shown(const AnsiString& text) { return ToQString(text).replace('&', QStringLiteral("&&")); }

// ---- sizes and places

TabRowModel::Size TabRowWidget::Measure(int index, const QString& shown) const {
    // The frame the style puts round a tab's text, and the text's own extent.
    QStyleOptionTab option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (index == Current())
        option.state |= QStyle::State_Selected;
    option.shape = kShape;
    option.text = shown;
    const int iconExtent = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    option.iconSize = QSize(iconExtent, iconExtent);
    option.tabIndex = index;
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QSize text = metrics.size(Qt::TextShowMnemonic, shown);
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                                 QSize(text.width() + hframe, metrics.height() + vframe), this);
    return {size.width(), size.height()};
}

// After a change of font or style every name is measured again, once.
void TabRowWidget::MeasureAll() {
    for (int i = 0; i < Count(); ++i)
        tabs_.Resize(i, Measure(i, Shown(tabs_.Text(i))));
}

QSize TabRowWidget::sizeHint() const { return QSize(Total(), TabHeight()); }

QSize TabRowWidget::minimumSizeHint() const {
    return QSize(forward_->sizeHint().width() * 2 + 75, sizeHint().height());
}

// ---- the tabs as shown

// All a tab's drawing needs but the text's last pass: enough for placing things round it.
void TabRowWidget::InitBasicOption(QStyleOptionTab* option, int index) {
    if (!Valid(index))
        return;
    option->initFrom(this);
    option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option->rect = TabRect(index);
    option->row = 0;
    if (index == pressed_)
        option->state |= QStyle::State_Sunken;
    if (index == Current()) {
        option->state |= QStyle::State_Selected;
        if (hasFocus())
            option->state |= QStyle::State_HasFocus;
    }
    if (isActiveWindow())
        option->state |= QStyle::State_Active;
    if (option->rect == hoverRect_)
        option->state |= QStyle::State_MouseOver;
    option->shape = kShape;
    option->text = Shown(tabs_.Text(index));
    const int iconExtent = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    option->iconSize = QSize(iconExtent, iconExtent);
    option->documentMode = false;
    if (index > 0 && index - 1 == Current())
        option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (index + 1 < Count() && index + 1 == Current())
        option->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option->selectedPosition = QStyleOptionTab::NotAdjacent;
    const bool first = index == 0, last = index == Count() - 1;
    option->position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
    option->tabIndex = index;
}

void TabRowWidget::InitOption(QStyleOptionTab* option, int index) {
    if (!Valid(index))
        return;
    InitBasicOption(option, index);
    // Never shortened (names are not elided), but passed through the same call so the text is the same.
    const QRect textRect = style()->subElementRect(QStyle::SE_TabBarTabText, option, this);
    option->text = fontMetrics().elidedText(option->text, Qt::ElideNone, textRect.width(), Qt::TextShowMnemonic);
}

void TabRowWidget::InitBaseOption(QStyleOptionTabBarBase* option) {
    QStyleOptionTab overlapOption;
    overlapOption.shape = kShape;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &overlapOption, this);
    option->initFrom(this);
    option->shape = kShape;
    option->documentMode = false;
    // On its own the row draws its base line along the top; inside a window, along the bottom under the tabs.
    if (parentWidget() && overlap > 0)
        option->rect.setRect(0, height() - overlap, width(), overlap);
}

QRect TabRowWidget::TabRect(int index) {
    if (!Valid(index))
        return {};
    LayOutIfStale();
    const QRect along(Start(index) - scroll_, 0, tabs_.SizeOf(index).width, TabHeight());
    return QStyle::visualRect(layoutDirection(), rect(), along);
}

int TabRowWidget::TabAt(QPoint at) {
    if (Valid(Current()) && TabRect(Current()).contains(at))
        return Current();
    if (Count() == 0)
        return -1;
    LayOutIfStale();
    if (at.y() < 0 || at.y() >= TabHeight())
        return -1;
    const int x = isRightToLeft() ? width() - 1 - at.x() : at.x();
    return tabs_.TabOver(x + scroll_);
}

// ---- layout and scrolling

// Places the scroll buttons and scrolls back to the first tab. Costs no more than bringing the places up to
// date: after tabs are only added, nothing but the new ones.
void TabRowWidget::LayOut() {
    layoutStale_ = false;
    const int total = Total();
    if (Count() > 0 && total > width()) {
        const QRect area = ScrollArea(0);
        scroll_ = -area.left();
        QStyleOption option;
        option.initFrom(this);
        QRect backRect = style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this);
        QRect foreRect = style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, this);
        const int buttonWidth = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, &option, this);
        // The style's place for a button may be wider than a button: the rest is a margin towards the tabs.
        if (isRightToLeft()) {
            foreRect.setWidth(buttonWidth);
            backRect.setX(backRect.right() + 1 - buttonWidth);
            backRect.setWidth(buttonWidth);
            backward_->setArrowType(Qt::RightArrow);
            forward_->setArrowType(Qt::LeftArrow);
        } else {
            backRect.setWidth(buttonWidth);
            foreRect.setX(foreRect.right() + 1 - buttonWidth);
            foreRect.setWidth(buttonWidth);
            backward_->setArrowType(Qt::LeftArrow);
            forward_->setArrowType(Qt::RightArrow);
        }
        backward_->setGeometry(backRect);
        backward_->setEnabled(false);
        backward_->show();
        forward_->setGeometry(foreRect);
        forward_->setEnabled(total - scroll_ > area.x() + area.width());
        forward_->show();
    } else {
        scroll_ = 0;
        forward_->hide();
        backward_->hide();
    }
}

void TabRowWidget::LayOutIfStale() {
    if (layoutStale_)
        LayOut();
}

// A hidden row lays out when next asked where a tab is; a shown one at once, with the current tab in view.
void TabRowWidget::Refresh() {
    if (!isVisible()) {
        layoutStale_ = true;
    } else {
        LayOut();
        MakeVisible(Current());
        update();
        updateGeometry();
    }
}

// The stretch of the row that shows tabs, left to right, clear of the scroll buttons and of a tear at either
// end (there is a tear at an end unless the tab for index lies there or the row is scrolled to that end).
QRect TabRowWidget::ScrollArea(int index) {
    QStyleOptionTab option;
    InitBasicOption(&option, Current());
    option.rect = rect();
    QRect backRect = style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this);
    QRect foreRect = style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, this);
    QRect tearStart = style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &option, this);
    QRect tearEnd = style()->subElementRect(QStyle::SE_TabBarTearIndicatorRight, &option, this);
    if (isRightToLeft()) {
        backRect = QStyle::visualRect(Qt::RightToLeft, rect(), backRect);
        foreRect = QStyle::visualRect(Qt::RightToLeft, rect(), foreRect);
        tearStart = QStyle::visualRect(Qt::RightToLeft, rect(), tearStart);
        tearEnd = QStyle::visualRect(Qt::RightToLeft, rect(), tearEnd);
    }
    const bool backOnLeft = backRect.x() < width() / 2;
    const bool foreOnLeft = foreRect.x() < width() / 2;
    int leftEdge, rightEdge;
    if (backOnLeft && foreOnLeft) {
        leftEdge = foreRect.right() + 1;
        rightEdge = width();
    } else if (!backOnLeft && !foreOnLeft) {
        leftEdge = 0;
        rightEdge = backRect.left();
    } else {
        leftEdge = backRect.right() + 1;
        rightEdge = foreRect.left();
    }
    const bool tornAtStart = index != 0 && leftEdge != -scroll_;
    const bool tornAtEnd = index != Count() - 1 && rightEdge != Total() - scroll_;
    if (tornAtStart && !tearStart.isNull())
        leftEdge = tearStart.right() + 1;
    if (tornAtEnd && !tearEnd.isNull())
        rightEdge = tearEnd.left();
    return QRect(leftEdge, 0, rightEdge - leftEdge, height());
}

// Scrolls no further than needed to show the whole tab.
void TabRowWidget::MakeVisible(int index) {
    if (!Valid(index) || backward_->isHidden())
        return;
    const int oldScroll = scroll_;
    const int tabStart = Start(index);
    const int tabEnd = End(index) - 1;
    const int lastEnd = Total() - 1;
    const QRect area = ScrollArea(index);
    const int shownStart = std::max(1, area.left() + scroll_);
    const int shownEnd = std::min(lastEnd - 1, area.right() + scroll_);
    if (tabStart < shownStart)
        scroll_ = tabStart - area.left();
    else if (tabEnd > shownEnd)
        scroll_ = tabEnd - area.right();
    backward_->setEnabled(scroll_ > -area.left());
    forward_->setEnabled(scroll_ < lastEnd - area.right());
    if (oldScroll != scroll_)
        update();
}

// A scroll button brings in the tab cut off at its end: the last tab starting before the shown stretch, or the
// first one reaching past it.
void TabRowWidget::Scroll(bool towardsStart) {
    if (Count() == 0)
        return;
    const QRect area = ScrollArea(-1).translated(scroll_, 0);
    if (towardsStart) {
        const int before = tabs_.FirstStartingFrom(area.left()) - 1;
        if (before >= 0)
            MakeVisible(before);
    } else {
        const int index = std::max(tabs_.FirstEndingAfter(area.right()), tabs_.FirstStartingAfter(scroll_));
        if (index < Count())
            MakeVisible(index);
    }
}

// ---- changes

void TabRowWidget::SetCurrent(int index) {
    if (tabs_.Choose(index))
        ChosenChanged();
}

void TabRowWidget::ChosenChanged() {
    const int index = Current();
    if (Valid(index)) {
        // A tab shorter than the row must make it lay out again before scrolling to it.
        const TabRowModel::Size size = tabs_.SizeOf(index);
        if (TabRect(index).size() != QSize(size.width, size.height))
            LayOut();
        update();
        MakeVisible(index);
        TellScreenReaders(index);
    }
    control_->TellChange();
}

void TabRowWidget::Step(int offset) { SetCurrent(tabs_.Stepped(offset)); }

void TabRowWidget::Append(const AnsiString& text) {
    const int index = Count();
    const bool chosen = tabs_.Append(text, Measure(index, Shown(text)));
    Refresh();
    if (chosen)
        ChosenChanged();
    // A tab that lands under the pointer is the hovered one.
    if (TabAt(mouseAt_) == index)
        hoverRect_ = TabRect(index);
}

void TabRowWidget::Remove(int index) {
    if (tabs_.Remove(index))
        ChosenChanged();
    Refresh();
    if (hoverRect_.isValid()) {
        update(hoverRect_);
        const int hovered = TabAt(mouseAt_);
        hoverRect_ = Valid(hovered) ? TabRect(hovered) : QRect();
        if (hoverRect_.isValid())
            update(hoverRect_);
    }
}

void TabRowWidget::Rename(int index, const AnsiString& text) {
    tabs_.Rename(index, text, Measure(index, Shown(text)));
    Refresh();
    TellRenamed(index);
}

// ---- events

bool TabRowWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        mouseAt_ = static_cast<QHoverEvent*>(event)->position().toPoint();
        if (!hoverRect_.contains(mouseAt_)) {
            if (hoverRect_.isValid())
                update(hoverRect_);
            const int hovered = TabAt(mouseAt_);
            hoverRect_ = Valid(hovered) ? TabRect(hovered) : QRect();
            if (hoverRect_.isValid())
                update(hoverRect_);
        }
        return true;
    }
    case QEvent::HoverLeave:
        mouseAt_ = {-1, -1};
        if (hoverRect_.isValid())
            update(hoverRect_);
        hoverRect_ = QRect();
        wheelTurned_ = QPoint();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        mouseAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::FocusIn:
        // After the toolkit has told screen readers of the row as a whole, which says no tab.
        QMetaObject::invokeMethod(
            this, [this] { TellFocus(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TabRowWidget::paintEvent(QPaintEvent*) {
    LayOutIfStale();
    QStyleOptionTabBarBase base;
    InitBaseOption(&base);
    QStylePainter painter(this);
    const QRect area = ScrollArea(-1);
    if (Count() > 0)
        base.tabBarRect = TabRect(0) | TabRect(Count() - 1);
    base.selectedTabRect = TabRect(Current());
    painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);

    // The tabs go under the scroll buttons, which need not cover all of their place.
    if (backward_->isVisible() || forward_->isVisible()) {
        QStyleOption option;
        option.initFrom(this);
        QRegion buttons;
        if (backward_->isVisible())
            buttons |= style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this);
        if (forward_->isVisible())
            buttons |= style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, this);
        if (!buttons.isEmpty())
            painter.setClipRegion(QRegion(rect()) - buttons);
    }

    // Only the tabs near the shown stretch are looked at.
    int first = 0, last = -1;
    if (Count() > 0) {
        first = std::max(0, tabs_.TabOver(std::max(0, scroll_ - 2)));
        const int lastOver = tabs_.TabOver(scroll_ + width() + 2);
        last = lastOver < 0 ? Count() - 1 : lastOver;
    }
    for (int i = first; i <= last; ++i) {
        if (i == Current())
            continue;
        QStyleOptionTab option;
        InitOption(&option, i);
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        if (option.rect.right() < 0 || option.rect.left() > width())
            continue;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
    // The current tab last, over its neighbours.
    if (Valid(Current())) {
        QStyleOptionTab option;
        InitOption(&option, Current());
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

    // Tears where tabs are cut off: the last tab starting before the shown stretch, and the row's last tab if
    // it reaches past that stretch.
    if (Count() == 0)
        return;
    const int shownLeft = area.left() + scroll_, shownRight = area.right() + scroll_;
    const int cutAtStart = tabs_.FirstStartingFrom(shownLeft) - 1;
    const int lastTab = Count() - 1;
    const int cutAtEnd = Start(lastTab) >= shownLeft && End(lastTab) - 1 > shownRight ? lastTab : -1;
    const auto tear = [&](int index, QStyle::SubElement where, QStyle::PrimitiveElement what) {
        QStyleOptionTab option;
        InitOption(&option, index);
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        option.rect = rect();
        option.rect = style()->subElementRect(where, &option, this);
        painter.drawPrimitive(what, option);
    };
    if (backward_->isVisible() && cutAtStart >= 0)
        tear(cutAtStart, QStyle::SE_TabBarTearIndicatorLeft, QStyle::PE_IndicatorTabTearLeft);
    if (forward_->isVisible() && cutAtEnd >= 0)
        tear(cutAtEnd, QStyle::SE_TabBarTearIndicatorRight, QStyle::PE_IndicatorTabTearRight);
}

void TabRowWidget::resizeEvent(QResizeEvent*) {
    if (layoutStale_)
        updateGeometry();
    LayOut();
    MakeVisible(Current());
}

void TabRowWidget::showEvent(QShowEvent*) {
    if (layoutStale_)
        Refresh();
    if (!Valid(Current()))
        SetCurrent(0);
}

void TabRowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        MeasureAll();
        Refresh();
    }
    QWidget::changeEvent(event);
}

// Only the left button chooses a tab, and only as it goes down; the others are passed on as presses.
void TabRowWidget::Press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    pressed_ = TabAt(at);
    if (Valid(pressed_)) {
        QStyleOptionTabBarBase option;
        option.initFrom(this);
        option.documentMode = false;
        if (event->type() == style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &option, this))
            SetCurrent(pressed_);
        else
            repaint(TabRect(pressed_));
    }
}

// The tab row chooses its tab first; the mouse-down event follows, as on the first desktop.
void TabRowWidget::mousePressEvent(QMouseEvent* event) {
    Press(event);
    event->accept();
    const QPoint at = event->position().toPoint();
    Fire(control_->OnMouseDown, control_, ToMouseButton(event->button()), ToShiftState(*event), at.x(), at.y());
}

// The second press of a double click is another press, but it does not choose.
void TabRowWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TabRowWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void TabRowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int wasPressed = pressed_;
    const int released = TabAt(event->position().toPoint()) == pressed_ ? pressed_ : -1;
    pressed_ = -1;
    QStyleOptionTabBarBase option;
    option.initFrom(this);
    option.documentMode = false;
    if (style()->styleHint(QStyle::SH_TabBar_SelectMouseType, &option, this) == QEvent::MouseButtonRelease)
        SetCurrent(released);
    if (Valid(wasPressed))
        update(TabRect(wasPressed));
}

void TabRowWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        event->ignore();
        return;
    }
    Step(event->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1);
}

// A wheel that turns in notches steps to the next or previous tab; a touchpad that scrolls by pixels slides
// the row along.
void TabRowWidget::wheelEvent(QWheelEvent* event) {
    if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling))
        return;
    const bool wheelVertical = qAbs(event->angleDelta().y()) > qAbs(event->angleDelta().x());
    if (event->device()->capabilities().testFlag(QInputDevice::Capability::PixelScroll)) {
        int delta = wheelVertical ? 0 : event->pixelDelta().x();
        if (isRightToLeft())
            delta = -delta;
        if (delta && Count() > 0) {
            const int oldScroll = scroll_;
            const int last = Count() - 1;
            const QRect area = ScrollArea(last);
            int areaEnd = area.right();
            if (!backward_->isVisible())
                areaEnd += backward_->width();
            if (!forward_->isVisible())
                areaEnd += forward_->width();
            const int maxScroll = std::max(End(last) - 1 - areaEnd, 0);
            scroll_ = std::clamp(scroll_ - delta, 0, maxScroll);
            backward_->setEnabled(scroll_ > -area.left());
            forward_->setEnabled(maxScroll > scroll_);
            if (oldScroll != scroll_) {
                event->accept();
                update();
                return;
            }
        }
    } else {
        wheelTurned_ += event->angleDelta();
        const int xSteps = wheelTurned_.x() / QWheelEvent::DefaultDeltasPerStep;
        const int ySteps = wheelTurned_.y() / QWheelEvent::DefaultDeltasPerStep;
        int offset = 0;
        if (xSteps > 0 || ySteps > 0) {
            offset = -1;
            wheelTurned_ = QPoint();
        } else if (xSteps < 0 || ySteps < 0) {
            offset = 1;
            wheelTurned_ = QPoint();
        }
        const int oldCurrent = Current();
        Step(offset);
        if (oldCurrent != Current()) {
            event->accept();
            return;
        }
    }
    QWidget::wheelEvent(event);
}

// ---- the control

static TabRowWidget& Row(const TTabControl& control) { return *static_cast<TabRowWidget*>(QtWidget(control)); }

TTabControl::TTabControl(TComponent* owner) : TWinControl(owner, AsNative(new TabRowWidget(this))) {}

TabRowBackend& RowOf(const TTabControl& control) { return Row(control); }

TRect TabRowWidget::TabArea(int index) {
    const QRect rect = TabRect(index);
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
