/*
 * Wraps the system's multi-line edit control, whose window itself holds the text and the read-only
 * state. Text passes through WithLineEnds on its way in and out, so callers read back LF alone.
 */
#include "platform/win32/Win32.h"

#include "platform/Memo.h"

#include "platform/Backend.h"

#include "platform/win32/Graphics.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/Text.h"

namespace {

class MemoWidget : public NativeControl {
public:
    explicit MemoWidget(TMemo* memo)
        : NativeControl(memo, CreateChildWindow(L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP,
                                                WS_EX_CLIENTEDGE)) {}

    // Its own colours also when read-only, which the system would grey.
    HBRUSH ChildColours(HDC dc) override {
        // A read-only edit control asks with WM_CTLCOLORSTATIC, an editable one with
        // WM_CTLCOLOREDIT; ReflectToChild brings both here.
        SetTextColor(dc, ColorRefOf(control->Font().Color));
        SetBkColor(dc, ColorRefOf(control->Color()));
        return BrushOf(control->Color());
    }
};

// The control ends its lines with CR LF; the forms with LF.
AnsiString WithLineEnds(const AnsiString& text, const char* from, const char* to) {
    AnsiString result;
    const AnsiString pattern = from;
    // The search goes on past each match in the source, so an LF just put in is not found again.
    // An empty pattern would never move on.
    size_t start = 0;
    for (size_t found; (found = text.find(pattern, start)) != AnsiString::npos; start = found + pattern.size())
        result.append(text, start, found - start).append(to);
    return result.append(text, start, AnsiString::npos);
}

}  // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner, [this] { return new MemoWidget(this); }) { SetColor(clWindow); }

AnsiString TMemo::Text() const { return WithLineEnds(WindowTextOf(WindowOf(this)), "\r\n", "\n"); }

void TMemo::SetText(const AnsiString& text) {
    // CR LF becomes LF first, or its LF would gain a second CR: "a\r\nb\nc" goes through "a\nb\nc"
    // to "a\r\nb\r\nc".
    SetWindowTextW(WindowOf(this), ShownWide(WithLineEnds(WithLineEnds(text, "\r\n", "\n"), "\n", "\r\n")).c_str());
    TellScreenReaders(*this, ScreenReaderNews::Name);
}

bool TMemo::ReadOnly() const { return (GetWindowLongPtrW(WindowOf(this), GWL_STYLE) & ES_READONLY) != 0; }

// The message changes the ES_READONLY style bit that ReadOnly reads.
void TMemo::SetReadOnly(bool readOnly) { SendMessageW(WindowOf(this), EM_SETREADONLY, readOnly, 0); }

void TMemo::LookChanged() { TWinControl::LookChanged(); }
