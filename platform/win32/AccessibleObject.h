#pragma once

// Inside the Windows backend only: what every object the program gives screen readers (Microsoft Active
// Accessibility) has alike.

#include "platform/win32/Win32.h"

#include "platform/Types.h"
#include "platform/win32/ComObject.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/Text.h"

#include <oleacc.h>

#include <string>

// IAccessible's interface identifier, as the system documents it: the static libraries of mingw-w64 define the
// system's own twice, in uuid and in oleacc.
inline constexpr IID kAccessibleInterface = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// An IAccessible object whose IDispatch half only says that it has no type information: screen readers call
// IAccessible itself. Nothing of it can be renamed.
class AccessibleObject : public ComObject<IAccessible> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    bool Answers(REFIID iid) const override { return iid == IID_IDispatch || iid == kAccessibleInterface; }

    // A text of the forms as the system's string.
    static BSTR TextOf(const AnsiString& text) {
        const std::wstring wide = ShownWide(text);
        return OnDemand::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    }
};
