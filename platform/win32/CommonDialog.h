#pragma once

// Inside the Windows backend: what the system's dialogs and boxes share.

#include "platform/win32/Win32.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Types.h"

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

// The window the dialog belongs to: the program's active one, which is disabled while the dialog is up.
inline HWND DialogOwner() { return GetActiveWindow(); }

// A colour of the layer as the system's dialogs take it: a system colour is looked up now.
inline COLORREF SystemRgb(TColor color) {
    return color < 0 ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color & 0xFFFFFF);
}
