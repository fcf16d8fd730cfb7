#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Events.h"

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

// A modal form's close ends its loop, as its Cancel does.
void TForm::Close() {
    if (modalLoop_)
        SetModalResult(mrCancel);
    else if (WidgetMade())
        CloseWindow(*this);
}

void TForm::Closed() {
    if (Application->MainForm() == this)
        Application->Terminate();
}

// While a box or dialog is up, the stay-on-top forms let it come over them; they go back on top afterwards.
std::vector<TForm*> TForm::LowerStayOnTopForms() {
    std::vector<TForm*> lowered;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (form && form->formStyle_ == fsStayOnTop && form->Showing()) {
            LetOthersOver(*form);
            lowered.push_back(form);
        }
    }
    return lowered;
}

void TForm::RaiseForms(const std::vector<TForm*>& forms) {
    for (TForm* form : forms)
        if (form->Showing())
            PutOnTop(*form);
}

void TForm::SetFocusCues(bool shown) {
    if (shown == focusCues_)
        return;
    focusCues_ = shown;
    if (WidgetMade())
        RepaintTree(*this);
}

bool TForm::SpokenAsDialog() const {
    return borderStyle_ == bsDialog || dynamic_cast<const TForm*>(Owner()) != nullptr;
}

bool TForm::KeyDown(unsigned short key, TShiftState shift) {
    SetFocusCues(true);
    Fire(OnKeyDown, this, key, shift);
    return key == 0;
}

void TForm::KeyboardLost() { SetFocusCues(false); }
