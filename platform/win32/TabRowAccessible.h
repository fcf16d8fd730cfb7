#pragma once

// Inside the Windows backend only: the tab row as screen readers meet it (Microsoft Active Accessibility).

#include "platform/win32/Win32.h"

#include "platform/Types.h"
#include "platform/win32/AccessibleObject.h"

// What a screen reader may learn of a tab row and do with it.
class AccessibleTabs {
public:
    virtual int Count() const = 0;
    virtual AnsiString Name(int index) const = 0;
    virtual int Current() const = 0;
    // In the row's client coordinates.
    virtual RECT Place(int index) const = 0;
    virtual bool InView(int index) const = 0;
    virtual int TabAtPoint(POINT client) const = 0;
    // As the user's choice.
    virtual void Choose(int index) = 0;

protected:
    ~AccessibleTabs() = default;
};

// The row and its tabs: a page tab list whose children are page tabs, each with its name, its place and
// whether it is the chosen one; its default action chooses it, as a click does. The window's own parts (its
// parent, its place, its state) are the system's standard object's. Made with one reference; Forget() when the
// row goes, as screen readers may hold on to it.
class TabRowAccessible : public AccessibleObject {
public:
    TabRowAccessible(AccessibleTabs& tabs, HWND window);
    ~TabRowAccessible() override;

    void Forget() { tabs_ = nullptr; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The tab a child number names (1 for the first), -1 for the row itself; false for no such child.
    bool TabOf(const VARIANT& child, int& index) const;

    AccessibleTabs* tabs_;
    HWND window_;
    IAccessible* standard_ = nullptr;
};
