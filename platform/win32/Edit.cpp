#include "platform/win32/Win32.h"

#include "platform/Edit.h"

#include "platform/win32/FontFallback.h"
#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

#include <string>

static std::wstring ShownText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class EditWidget : public NativeControl {
public:
    explicit EditWidget(TEdit* edit)
        : NativeControl(edit, CreateChildWindow(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE)), edit_(edit) {}

    // The bytes last set, and the text the entry showed for them: bytes that are not UTF-8 would not come back
    // from the shown text, so they are handed back whole while it is unchanged.
    AnsiString givenBytes;
    std::wstring givenShown;

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_CHAR)
            return Typed(wParam, lParam, result);
        return NativeControl::Handle(message, wParam, lParam, result);
    }

    // A text with letters the entry's face has not is shown in a face that has them all.
    void Commanded(WORD code) override {
        if (code != EN_CHANGE)
            return;
        const HFONT wanted = FontWithEvery(FontHandleOf(edit_->Font()), ShownText(hwnd));
        if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != wanted)
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(wanted), TRUE);
    }

    HBRUSH ChildColours(HDC dc) override {
        SetTextColor(dc, ColorRefOf(edit_->Font().Color));
        SetBkColor(dc, ColorRefOf(edit_->Color()));
        return BrushOf(edit_->Color());
    }

private:
    // The key-press event sees each character first and may change it; Enter and Escape are its own (the
    // entry would only beep at them), and a character it clears goes nowhere. A character beyond ASCII (a
    // UTF-16 unit here) is more than the event's one byte can hold: it goes to the entry as typed.
    bool Typed(WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (wParam >= 0x80)
            return false;
        char key = static_cast<char>(wParam);
        Fire(edit_->OnKeyPress, edit_, key);
        result = 0;
        if (key == 0 || key == 13 || key == 27)
            return true;
        if (static_cast<WPARAM>(static_cast<unsigned char>(key)) == wParam)
            return false;
        result = Base(WM_CHAR, static_cast<unsigned char>(key), lParam);
        return true;
    }

    TEdit* edit_;
};

static EditWidget& Entry(const TEdit& edit) { return *static_cast<EditWidget*>(edit.Native()); }

TEdit::TEdit(TComponent* owner) : TWinControl(owner, [this] { return new EditWidget(this); }) { SetColor(clWindow); }

void TEdit::WidgetCreated() { SetMaxLength(maxLength_); }

AnsiString TEdit::Text() const {
    EditWidget& entry = Entry(*this);
    return ShownText(entry.hwnd) == entry.givenShown ? entry.givenBytes : WindowTextOf(entry.hwnd);
}

// The caret goes to the end of the new text, where typing goes on.
void TEdit::SetText(const AnsiString& text) {
    EditWidget& entry = Entry(*this);
    SetWindowTextW(entry.hwnd, ShownWide(text).c_str());
    const int end = GetWindowTextLengthW(entry.hwnd);
    SendMessageW(entry.hwnd, EM_SETSEL, static_cast<WPARAM>(end), end);
    entry.givenBytes = text;
    entry.givenShown = ShownText(entry.hwnd);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    if (WidgetMade())
        SendMessageW(WindowOf(this), EM_SETLIMITTEXT, maxLength > 0 ? static_cast<WPARAM>(maxLength) : 0, 0);
}
