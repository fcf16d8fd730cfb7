#include "platform/Form.h"

// Each backend turns the border and style into its window's (UpdateWindowFlags).

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    UpdateWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    UpdateWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    UpdateWindowFlags();
}
