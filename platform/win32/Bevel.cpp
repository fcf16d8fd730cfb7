/*
 * Paints a bevel as strips one pixel thick in two system colours: the style decides which comes
 * first, the shape where the strips lie. A strip is given by its left, top, width and height, and
 * right and bottom are the last column and row inside the control. Where strips cross, the later
 * one covers the earlier, so the order of the calls decides the corners.
 */
#include "platform/win32/Win32.h"

#include "platform/Bevel.h"

#include "platform/win32/Graphics.h"

namespace {

void Line(HDC dc, int left, int top, int width, int height, TColor color) {
    FillColour(dc, RECT{left, top, left + width, top + height}, color);
}

}  // namespace

// The first colour goes above and left, the second below and right: a lowered frame is shadow then light.
void TBevel::Paint(TCanvas& canvas) {
    const HDC dc = canvas.dc;
    const TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    const int width = Width(), height = Height(), right = width - 1, bottom = height - 1;
    switch (shape_) {
    case bsBox:
        Line(dc, 0, 0, width, 1, first);
        Line(dc, 0, 0, 1, height, first);
        // Drawn after the first colour, so the second one takes the top right and bottom left
        // corners.
        Line(dc, right, 0, 1, height, second);
        Line(dc, 0, bottom, width, 1, second);
        break;
    case bsFrame:
        // Two outlines a pixel apart: the second colour's below and right of the first's.
        Line(dc, 1, 1, width - 1, 1, second);
        Line(dc, 1, 1, 1, height - 1, second);
        Line(dc, right, 1, 1, height - 1, second);
        Line(dc, 1, bottom, width - 1, 1, second);
        // In a width of 10 the second colour's outline runs from column 1 to 9 and this one from 0
        // to 8.
        Line(dc, 0, 0, width - 1, 1, first);
        Line(dc, 0, 0, 1, height - 1, first);
        Line(dc, right - 1, 0, 1, height - 1, first);
        Line(dc, 0, bottom - 1, width - 1, 1, first);
        break;
    case bsTopLine:
        Line(dc, 0, 0, width, 1, first);
        Line(dc, 0, 1, width, 1, second);
        break;
    case bsBottomLine:
        Line(dc, 0, bottom - 1, width, 1, first);
        Line(dc, 0, bottom, width, 1, second);
        break;
    case bsLeftLine:
        Line(dc, 0, 0, 1, height, first);
        Line(dc, 1, 0, 1, height, second);
        break;
    case bsRightLine:
        Line(dc, right - 1, 0, 1, height, first);
        Line(dc, right, 0, 1, height, second);
        break;
    case bsSpacer:
        break;
    }
}
