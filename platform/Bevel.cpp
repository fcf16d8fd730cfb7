#include "platform/Bevel.h"

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    Repaint();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    Repaint();
}
