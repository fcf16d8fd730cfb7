#include "platform/Panel.h"

// What the panel shows is drawn by each backend; its state is kept here.

void TPanel::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    Repaint();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    bevelOuter_ = bevel;
    Repaint();
}

void TPanel::SetBevelInner(TBevelCut bevel) {
    bevelInner_ = bevel;
    Repaint();
}

void TPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Repaint();
}
