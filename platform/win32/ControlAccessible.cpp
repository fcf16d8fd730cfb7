/*
 * Answers screen readers for one control: what the control says of itself comes first, and the
 * rest is asked of the system's standard object for the same window, which is held from
 * construction to destruction. The methods that read the control answer RPC_E_DISCONNECTED once
 * the pointer to it is null; those that merely forward do not look at it. Questions about a child
 * rather than the object itself go to the standard object too. When there is no standard object, a
 * fixed code is returned instead.
 */
#include "platform/win32/ControlAccessible.h"

#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/win32/NativeControl.h"

ControlAccessible::ControlAccessible(TWinControl& control, HWND window) : control_(&control), window_(window) {
    // The result is not looked at here: each method asks whether standard_ is set before using it.
    OnDemand::CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessibleInterface,
                                        reinterpret_cast<void**>(&standard_));
}

ControlAccessible::~ControlAccessible() {
    if (standard_)
        standard_->Release();
}

// A panel acting as a button needs this object even without a spoken name, for its role and its
// press. A spoken description alone is not enough.
bool ControlAccessible::Needed(const TWinControl& control) {
    const auto* panel = dynamic_cast<const TPanel*>(&control);
    return (panel && panel->ActsAsButton()) || !control.SpokenName().empty();
}

bool ControlAccessible::IsButton() const {
    const auto* panel = dynamic_cast<const TPanel*>(control_);
    return panel && panel->ActsAsButton();
}

// What the control says of itself; the rest is the standard object's.

HRESULT ControlAccessible::get_accName(VARIANT child, BSTR* name) {
    *name = nullptr;
    if (!control_)
        return RPC_E_DISCONNECTED;
    // S_FALSE with a null string means that there is no name, which is not an error.
    if (!Self(child) || control_->SpokenName().empty())
        return standard_ ? standard_->get_accName(child, name) : S_FALSE;
    *name = TextOf(control_->SpokenName());
    return S_OK;
}

HRESULT ControlAccessible::get_accDescription(VARIANT child, BSTR* description) {
    *description = nullptr;
    if (!control_)
        return RPC_E_DISCONNECTED;
    // Empty for a child as well, so that a child and a control without a description take the same
    // way to the standard object.
    const AnsiString told = Self(child) ? control_->SpokenDescription() : AnsiString();
    if (told.empty())
        return standard_ ? standard_->get_accDescription(child, description) : S_FALSE;
    *description = TextOf(told);
    return S_OK;
}

HRESULT ControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!control_)
        return RPC_E_DISCONNECTED;
    const auto* form = dynamic_cast<const TForm*>(control_);
    const bool dialog = form && form->SpokenAsDialog();
    // Two kinds have a role of their own, a panel acting as a button and a form spoken as a
    // dialog; a plain control with just a spoken name keeps the role of its window.
    if (!Self(child) || (!IsButton() && !dialog))
        return standard_ ? standard_->get_accRole(child, role) : E_FAIL;
    role->vt = VT_I4;
    role->lVal = dialog ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
}

HRESULT ControlAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!control_)
        return RPC_E_DISCONNECTED;
    if (!standard_)
        return E_FAIL;
    const HRESULT got = standard_->get_accState(child, state);
    // The standard object's state is kept and one bit added to it. That is done only when the call
    // succeeded and gave a VT_I4, since otherwise lVal does not hold the state.
    if (SUCCEEDED(got) && Self(child) && IsButton() && state->vt == VT_I4)
        state->lVal |= STATE_SYSTEM_FOCUSABLE;
    return got;
}

HRESULT ControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    *action = nullptr;
    if (!control_)
        return RPC_E_DISCONNECTED;
    // Without a standard object the code says that there is no default action, not that asking
    // failed.
    if (!Self(child) || !IsButton())
        return standard_ ? standard_->get_accDefaultAction(child, action) : DISP_E_MEMBERNOTFOUND;
    *action = OnDemand::SysAllocString(L"Press");
    return S_OK;
}

// As a click does, from the queue: a screen reader's press comes in the middle of its own call.
HRESULT ControlAccessible::accDoDefaultAction(VARIANT child) {
    if (!control_)
        return RPC_E_DISCONNECTED;
    if (!Self(child) || !IsButton())
        return standard_ ? standard_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
    // The window's handle goes into the queue, not this object or the panel: either may be gone
    // when the press is carried out.
    const HWND window = window_;
    PostToQueue([window] {
        // Looked up anew at that moment; if the window has no native control by then, or one that
        // is not a panel, the press is dropped.
        NativeControl* native = NativeControl::Of(window);
        if (auto* panel = native ? dynamic_cast<TPanel*>(native->control) : nullptr)
            Fire(panel->OnClick, panel);
    });
    // Says that the press was queued, not that OnClick has run.
    return S_OK;
}

// ---- the standard object's

HRESULT ControlAccessible::get_accParent(IDispatch** parent) {
    *parent = nullptr;
    // The result is cleared before the standard object is asked, here and in the methods below
    // that give back a pointer or a VARIANT, so that the caller does not read a stale value when
    // there is no such object.
    return standard_ ? standard_->get_accParent(parent) : E_FAIL;
}

HRESULT ControlAccessible::get_accChildCount(long* count) {
    *count = 0;
    return standard_ ? standard_->get_accChildCount(count) : E_FAIL;
}

HRESULT ControlAccessible::get_accChild(VARIANT child, IDispatch** object) {
    *object = nullptr;
    return standard_ ? standard_->get_accChild(child, object) : E_FAIL;
}

HRESULT ControlAccessible::get_accValue(VARIANT child, BSTR* value) {
    *value = nullptr;
    return standard_ ? standard_->get_accValue(child, value) : DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccessible::put_accValue(VARIANT child, BSTR value) {
    return standard_ ? standard_->put_accValue(child, value) : DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccessible::get_accHelp(VARIANT child, BSTR* help) {
    *help = nullptr;
    return standard_ ? standard_->get_accHelp(child, help) : DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    *file = nullptr;
    *topic = 0;
    // Two results are given, the file and the topic, so both are cleared first.
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    *shortcut = nullptr;
    return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccessible::get_accFocus(VARIANT* focus) {
    // VT_EMPTY is the VARIANT's way of saying that nothing has the focus.
    focus->vt = VT_EMPTY;
    return standard_ ? standard_->get_accFocus(focus) : E_FAIL;
}

HRESULT ControlAccessible::get_accSelection(VARIANT* selection) {
    selection->vt = VT_EMPTY;
    return standard_ ? standard_->get_accSelection(selection) : E_FAIL;
}

HRESULT ControlAccessible::accSelect(long flags, VARIANT child) {
    return standard_ ? standard_->accSelect(flags, child) : E_FAIL;
}

HRESULT ControlAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    // The four results are left as the caller had them when there is no standard object; E_FAIL
    // tells the caller not to use them.
    return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
}

HRESULT ControlAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    end->vt = VT_EMPTY;
    return standard_ ? standard_->accNavigate(direction, start, end) : E_FAIL;
}

HRESULT ControlAccessible::accHitTest(long x, long y, VARIANT* child) {
    // An empty VARIANT means that the point is outside the object, so a caller that looks past the
    // code still finds no hit.
    child->vt = VT_EMPTY;
    return standard_ ? standard_->accHitTest(x, y, child) : E_FAIL;
}
