#pragma once

// Inside the Windows backend: what the system's dialogs and boxes share.

#include "platform/win32/Win32.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Types.h"
#include "platform/win32/NativeControl.h"

// A dialog or box of the system counts as a modal window of the program while it is up, and the stay-on-top
// forms go below it, so that it is seen. Gives what `show` gives.
template <class Show> auto RunModal(Show&& show) {
    const std::vector<TForm*> lowered = TForm::LowerStayOnTopForms();
    Application->ModalStarted();
    const auto result = show();
    Application->ModalEnded();
    TForm::RaiseForms(lowered);
    return result;
}

// The window a dialog belongs to, which takes no input while the dialog is up: the given one's, else the
// program's window of the moment (the active one, else the main form).
inline HWND DialogOwner(TObject* owner = nullptr) {
    if (auto* control = dynamic_cast<TWinControl*>(owner))
        return WindowOf(control);
    return ProgramWindow();
}

// A colour of the layer as the system's dialogs take it: a system colour is looked up now.
inline COLORREF SystemRgb(TColor color) {
    return color < 0 ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color & 0xFFFFFF);
}
