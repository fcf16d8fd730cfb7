#include "platform/Bevel.h"

#include "platform/qt/QtSupport.h"

// Lines are filled rectangles one pixel thick, which stay whole on a scaled screen (see Frame3D).
void TBevel::Paint(TCanvas& canvas) {
    QPainter& painter = canvas.painter;
    const QColor shadow = ToQColor(clBtnShadow), light = ToQColor(clBtnHighlight);
    const QColor& first = style_ == bsLowered ? shadow : light;
    const QColor& second = style_ == bsLowered ? light : shadow;
    const int width = Width(), height = Height(), right = width - 1, bottom = height - 1;
    switch (shape_) {
    case bsBox: {
        QRect rect(0, 0, width, height);
        Frame3D(painter, rect, first, second);
        break;
    }
    case bsFrame: {
        // Two outlines a pixel apart: the second colour's below and right of the first's.
        QRect inner(1, 1, width - 1, height - 1), outer(0, 0, width - 1, height - 1);
        Frame3D(painter, inner, second, second);
        Frame3D(painter, outer, first, first);
        break;
    }
    case bsTopLine:
        painter.fillRect(0, 0, width, 1, first);
        painter.fillRect(0, 1, width, 1, second);
        break;
    case bsBottomLine:
        painter.fillRect(0, bottom - 1, width, 1, first);
        painter.fillRect(0, bottom, width, 1, second);
        break;
    case bsLeftLine:
        painter.fillRect(0, 0, 1, height, first);
        painter.fillRect(1, 0, 1, height, second);
        break;
    case bsRightLine:
        painter.fillRect(right - 1, 0, 1, height, first);
        painter.fillRect(right, 0, 1, height, second);
        break;
    case bsSpacer:
        break;
    }
}
