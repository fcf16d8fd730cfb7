#include "platform/Panel.h"

#include "platform/qt/QtSupport.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : panel_(panel) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect rect(0, 0, width(), height());
        Bevel(painter, rect, panel_->bevelOuter_);
        Bevel(painter, rect, panel_->bevelInner_);
        painter.fillRect(rect, ToQColor(panel_->Color()));
        TCanvas canvas{painter};
        panel_->PaintControls(canvas);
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

    // The second press of a double-click is a press, but it makes no click on release.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const TPoint at = PointOf(event);
        const bool click = event->button() == Qt::LeftButton && clickPending_ && rect().contains(at.x, at.y);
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

    TPanel* panel_;
    bool clickPending_ = false;
};

TPanel::TPanel(TComponent* owner) : TWinControl(owner, [this] { return AsNative(new PanelWidget(this)); }) {
    SetColor(clBtnFace);
}
