/*
 * Paints a panel and turns mouse, key and screen reader input into its click and mouse handlers.
 * PanelWidget keeps a pointer to its TPanel and reads colours, bevels, caption and button role
 * from it at each paint or event, so of these only the role is also pushed to the widget, as a
 * focus policy. A key, a mouse release and a screen reader's press all end in the same OnClick. An
 * accessibility factory wraps each PanelWidget as a plain panel or a button, and puts a tab's page
 * in place of the panels that show it.
 */
#include "platform/Panel.h"

#include "platform/qt/QtSupport.h"
#include "platform/qt/TabRowWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : panel_(panel) {
        // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
        // plain hovering.
        setMouseTracking(true);
        TakeKeys(panel->actsAsButton_);
        ServeScreenReaders();
    }

    TPanel* Panel() const { return panel_; }

    // A button panel is reached by Tab and the arrows; a click leaves the keyboard where it is, as the design's
    // panels did.
    void TakeKeys(bool take) { setFocusPolicy(take ? Qt::TabFocus : Qt::NoFocus); }

    // As a click does, from the queue: a screen reader's press comes in the middle of its own call.
    void ClickLater() {
        // With this widget as the context, a click still queued when the widget is destroyed is
        // dropped.
        QMetaObject::invokeMethod(
            this, [this] { Fire(panel_->OnClick, panel_); }, Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect rect(0, 0, width(), height());
        // Bevel takes rect by reference, so the outer cut goes first and the rest uses what it
        // leaves: an outer bvSpace on a 100 by 40 panel leaves 98 by 38, starting at (1, 1).
        Bevel(painter, rect, panel_->bevelOuter_);
        Bevel(painter, rect, panel_->bevelInner_);
        painter.fillRect(rect, ToQColor(panel_->Color()));
        TCanvas canvas{painter};
        // Drawn after the fill, which would cover them, and before the caption, which lies on top.
        panel_->PaintControls(canvas);
        if (panel_->ShowsFocus()) {
            painter.save();
            painter.setPen(QPen(ToQColor(clWindowText), 1, Qt::DotLine));
            // With a one-pixel pen drawRect reaches one pixel past the rectangle's right and
            // bottom, so -3 there matches 2 at the left and top: the line runs two pixels inside
            // each edge.
            painter.drawRect(rect.adjusted(2, 2, -3, -3));
            painter.restore();
        }
        if (panel_->caption_.empty())
            return;
        painter.setFont(ToQFont(panel_->Font()));
        painter.setPen(ToQColor(panel_->Font().Color));
        const int align = panel_->alignment_ == taLeftJustify    ? Qt::AlignLeft
                          : panel_->alignment_ == taRightJustify ? Qt::AlignRight
                                                                 : Qt::AlignHCenter;
        painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(panel_->caption_));
    }

    void mousePressEvent(QMouseEvent* event) override { Press(event); }

    // Enter and Space click a button panel, as a click does.
    void keyPressEvent(QKeyEvent* event) override {
        const bool clicks =
            event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
        // Keypad Enter carries KeypadModifier, so that one is let through, while Ctrl, Shift or
        // Alt makes it no click. An ignored key goes on to the parent widget.
        if (!panel_->actsAsButton_ || !clicks || event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        event->accept();
        Fire(panel_->OnClick, panel_);
    }

    // The dotted line is drawn in paintEvent, so a change of focus has to ask for a repaint.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

    // The second press of a double-click is a press, but it makes no click on release.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const TPoint at = PointOf(event);
        // Worked out before the flag is cleared below. Pressing here, dragging out and letting go
        // outside makes no click.
        const bool click = event->button() == Qt::LeftButton && clickPending_ && rect().contains(at.x, at.y);
        // Releasing another button in between leaves a pending left click alone.
        if (event->button() == Qt::LeftButton)
            clickPending_ = false;
        if (click)
            Fire(panel_->OnClick, panel_);
        Fire(panel_->OnMouseUp, panel_, ToMouseButton(event->button()), ToShiftState(*event), at.x, at.y);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        const TPoint at = PointOf(event);
        // Over a shape of its own (a frame, a picture) the move belongs to that shape, which takes none.
        if (!(event->buttons() & Qt::LeftButton) && panel_->ControlAtPos(at, true))
            return;
        // While the left button is held the move is reported even over such a shape, so a drag
        // goes on across it.
        Fire(panel_->OnMouseMove, panel_, ToShiftState(*event), at.x, at.y);
    }

private:
    static TPoint PointOf(const QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        return {p.x(), p.y()};
    }

    void Press(QMouseEvent* event) {
        event->accept();
        const TPoint at = PointOf(event);
        // A whole double-click thus gives two OnMouseDown and two OnMouseUp, but one OnClick, from
        // the first release.
        if (event->button() == Qt::LeftButton)
            clickPending_ = event->type() == QEvent::MouseButtonPress;
        Fire(panel_->OnMouseDown, panel_, ToMouseButton(event->button()), ToShiftState(*event), at.x, at.y);
    }

    static void Bevel(QPainter& painter, QRect& rect, TBevelCut cut) {
        if (cut == bvNone)
            return;
        if (cut == bvSpace) {
            rect.adjust(1, 1, -1, -1);
            return;
        }
        const QColor light = ToQColor(clBtnHighlight), shadow = ToQColor(clBtnShadow);
        if (cut == bvRaised)
            Frame3D(painter, rect, light, shadow);
        else
            Frame3D(painter, rect, shadow, light);
    }

    static void ServeScreenReaders();

    // Not owned, and used without a check in the constructor and the handlers, so it must stay
    // valid while events and repaints can come.
    TPanel* panel_;
    // True from a plain left press until the left button is released or pressed again as a
    // double-click.
    bool clickPending_ = false;
};

namespace {

// A panel as a screen reader meets it. The panels that show a tab's page (TTabControl::SetPageControls) are met
// inside that page, which stands among their parent's parts in place of them.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(PanelWidget* widget, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(widget, role) {}

    TPanel* Panel() const { return static_cast<PanelWidget*>(widget())->Panel(); }

    QAccessibleInterface* parent() const override {
        // Has to agree with Parts, which lists the page in place of this panel; otherwise walking
        // up and walking down would give different trees.
        if (const TTabControl* row = Panel()->PageOf())
            if (QAccessibleInterface* page = PageAccessibleOf(*row))
                return page;
        return QAccessibleWidget::parent();
    }

    // Count, child and index all go through Parts, so an index means a place in that list, not
    // among Qt's own children.
    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> parts = Parts();
        return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> parts = Parts();
        const auto at = std::find(parts.begin(), parts.end(), child);
        return at == parts.end() ? -1 : static_cast<int>(at - parts.begin());
    }

private:
    std::vector<QAccessibleInterface*> Parts() const {
        std::vector<QAccessibleInterface*> parts;
        // The base class is named outright here: the overrides of childCount and child call Parts
        // and would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* part = QAccessibleWidget::child(i);
            const auto* panel = part ? dynamic_cast<PanelWidget*>(part->object()) : nullptr;
            if (const TTabControl* row = panel ? panel->Panel()->PageOf() : nullptr)
                part = PageAccessibleOf(*row);
            // Several panels can lead to one page, which is listed once, at the first of them: a
            // button and two panels of the same page give two parts. A page with no interface is
            // left out.
            if (part && std::find(parts.begin(), parts.end(), part) == parts.end())
                parts.push_back(part);
        }
        return parts;
    }
};

// A button panel as a screen reader meets it: a push button named by its caption, its colour as its description,
// pressed as a click does.
class ButtonAccessible : public PanelAccessible {
public:
    explicit ButtonAccessible(PanelWidget* widget) : PanelAccessible(widget, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return ToQString(Panel()->SpokenName());
        if (kind == QAccessible::Description)
            return ToQString(Panel()->SpokenDescription());
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& name) override {
        if (name == pressAction())
            static_cast<PanelWidget*>(widget())->ClickLater();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* PanelAccessibleFor(const QString&, QObject* object) {
    auto* panel = dynamic_cast<PanelWidget*>(object);
    // A null answer lets Qt go on to the other installed factories.
    if (!panel)
        return nullptr;
    if (panel->Panel()->ActsAsButton())
        return new ButtonAccessible(panel);
    return new PanelAccessible(panel);
}

}  // namespace

// Defined down here because the factory and its classes need the complete PanelWidget.
void PanelWidget::ServeScreenReaders() {
    // The initialiser of a static local runs once, so the first panel installs the factory for all
    // later ones.
    static const bool installed = (QAccessible::installFactory(PanelAccessibleFor), true);
    (void)installed;
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner, [this] { return AsNative(new PanelWidget(this)); }) {
    SetColor(clBtnFace);
}

void TPanel::SetActsAsButton(bool acts) {
    actsAsButton_ = acts;
    // Before the widget exists the flag is enough, since the PanelWidget constructor takes its
    // focus policy from it.
    if (WidgetMade())
        static_cast<PanelWidget*>(QtWidget(this))->TakeKeys(acts);
}
