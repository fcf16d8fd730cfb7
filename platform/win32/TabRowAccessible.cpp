/*
 * Answers Active Accessibility calls about a row of tabs. Callers number the row 0 and its tabs
 * from 1, while AccessibleTabs counts from 0, so a child number that matters goes through TabOf
 * first. Questions about a tab are then put to tabs_ afresh on each call, and the row's own
 * parent, name, state and place are passed on to standard_. After Forget() tab numbers are refused
 * and calls that need the count or the current tab return RPC_E_DISCONNECTED, but standard_ still
 * answers for the row.
 */
#include "platform/win32/TabRowAccessible.h"

namespace {

// Roles and state flags travel as VT_I4 just as child numbers do, so this fills those results too.
void SetChild(VARIANT* variant, long child) {
    variant->vt = VT_I4;
    variant->lVal = child;
}

}  // namespace

TabRowAccessible::TabRowAccessible(AccessibleTabs& tabs, HWND window) : tabs_(&tabs), window_(window) {
    // standard_ stays null when no object is made, so each use tests it. The reference received
    // here is released in the destructor.
    OnDemand::CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessibleInterface,
                                        reinterpret_cast<void**>(&standard_));
}

TabRowAccessible::~TabRowAccessible() {
    if (standard_)
        standard_->Release();
}

// Number 0 is accepted even without tabs_, so only a true result with an index of 0 or more proves
// that tabs_ is there. With three tabs, 0 gives -1, 3 gives 2, and 4 is refused although index is
// already written: use index only after true.
bool TabRowAccessible::TabOf(const VARIANT& child, int& index) const {
    if (child.vt != VT_I4)
        return false;
    index = child.lVal - 1;
    return child.lVal == CHILDID_SELF || (tabs_ && child.lVal >= 1 && child.lVal <= tabs_->Count());
}

HRESULT TabRowAccessible::get_accParent(IDispatch** parent) {
    return standard_ ? standard_->get_accParent(parent) : E_FAIL;
}

HRESULT TabRowAccessible::get_accChildCount(long* count) {
    if (!tabs_)
        return RPC_E_DISCONNECTED;
    *count = tabs_->Count();
    return S_OK;
}

// The tabs are simple children: they have no object of their own.
HRESULT TabRowAccessible::get_accChild(VARIANT child, IDispatch** object) {
    *object = nullptr;
    int index;
    // S_FALSE with a null object tells the caller to ask this object again with the tab's number.
    // The row is refused, as it is not its own child.
    return TabOf(child, index) && index >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT TabRowAccessible::get_accName(VARIANT child, BSTR* name) {
    *name = nullptr;
    int index;
    if (!TabOf(child, index))
        return E_INVALIDARG;
    if (index < 0)
        return standard_ ? standard_->get_accName(child, name) : S_FALSE;
    *name = TextOf(tabs_->Name(index));  // the name itself, an ampersand as it is
    return S_OK;
}

HRESULT TabRowAccessible::get_accValue(VARIANT, BSTR* value) {
    *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TabRowAccessible::get_accDescription(VARIANT, BSTR* description) {
    *description = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TabRowAccessible::get_accRole(VARIANT child, VARIANT* role) {
    int index;
    if (!TabOf(child, index))
        return E_INVALIDARG;
    SetChild(role, index < 0 ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB);
    return S_OK;
}

HRESULT TabRowAccessible::get_accState(VARIANT child, VARIANT* state) {
    int index;
    if (!TabOf(child, index))
        return E_INVALIDARG;
    if (index < 0)
        return standard_ ? standard_->get_accState(child, state) : E_FAIL;
    long flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    // The keyboard focus belongs to the whole window, so it is reported on the current tab alone.
    if (index == tabs_->Current()) {
        flags |= STATE_SYSTEM_SELECTED;
        if (GetFocus() == window_)
            flags |= STATE_SYSTEM_FOCUSED;
    }
    if (!tabs_->InView(index))
        flags |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    SetChild(state, flags);
    return S_OK;
}

HRESULT TabRowAccessible::get_accHelp(VARIANT, BSTR* help) {
    *help = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TabRowAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    *file = nullptr;
    *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TabRowAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    *shortcut = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TabRowAccessible::get_accFocus(VARIANT* focus) {
    if (!tabs_)
        return RPC_E_DISCONNECTED;
    if (GetFocus() != window_) {
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    // With no current tab, -1 + 1 gives 0, which puts the focus on the row itself.
    SetChild(focus, tabs_->Current() + 1);
    return S_OK;
}

HRESULT TabRowAccessible::get_accSelection(VARIANT* selection) {
    if (!tabs_)
        return RPC_E_DISCONNECTED;
    // Unlike the focus, a missing choice must not become child 0, which would report the row as
    // selected.
    if (tabs_->Current() < 0) {
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    SetChild(selection, tabs_->Current() + 1);
    return S_OK;
}

HRESULT TabRowAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    *action = nullptr;
    int index;
    if (!TabOf(child, index))
        return E_INVALIDARG;
    if (index < 0)
        return DISP_E_MEMBERNOTFOUND;
    *action = OnDemand::SysAllocString(L"Switch");
    return S_OK;
}

HRESULT TabRowAccessible::accSelect(long flags, VARIANT child) {
    int index;
    if (!TabOf(child, index) || index < 0)
        return E_INVALIDARG;
    // A tab has no window to focus, so taking the focus means focusing the row's window and
    // choosing the tab, which then counts as the focused one.
    if (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS)) {
        if (flags & SELFLAG_TAKEFOCUS)
            SetFocus(window_);
        tabs_->Choose(index);
    }
    return S_OK;
}

HRESULT TabRowAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    int index;
    if (!TabOf(child, index))
        return E_INVALIDARG;
    if (index < 0)
        return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
    // Place() is in client coordinates, so only the corner needs converting; the size is the same
    // on the screen.
    const RECT place = tabs_->Place(index);
    POINT corner{place.left, place.top};
    ClientToScreen(window_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

HRESULT TabRowAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    end->vt = VT_EMPTY;
    if (!tabs_)
        return RPC_E_DISCONNECTED;
    int index;
    if (!TabOf(start, index))
        return E_INVALIDARG;
    const int count = tabs_->Count();
    // -2 stays for directions a tab does not know, such as up, and ends in S_FALSE below. With
    // three tabs, next from child 3 gives 3, which is past the end; the last child of an empty row
    // gives -1. The row's moves to its siblings go to standard_, which knows the windows around
    // it.
    int to = -2;
    if (index < 0 && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD))
        to = direction == NAVDIR_FIRSTCHILD ? 0 : count - 1;
    else if (index >= 0 && (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT))
        to = index + 1;
    else if (index >= 0 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT))
        to = index - 1;
    else if (index < 0)
        return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    if (to < 0 || to >= count)
        return S_FALSE;
    SetChild(end, to + 1);
    return S_OK;
}

HRESULT TabRowAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!tabs_)
        return RPC_E_DISCONNECTED;
    POINT client{x, y};
    ScreenToClient(window_, &client);
    RECT area;
    GetClientRect(window_, &area);
    if (!PtInRect(&area, client)) {
        child->vt = VT_EMPTY;
        return S_FALSE;
    }
    SetChild(child, tabs_->TabAtPoint(client) + 1);  // the row itself where no tab is
    return S_OK;
}

HRESULT TabRowAccessible::accDoDefaultAction(VARIANT child) {
    int index;
    if (!TabOf(child, index) || index < 0)
        return E_INVALIDARG;
    tabs_->Choose(index);
    return S_OK;
}
