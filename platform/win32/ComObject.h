#pragma once

// Inside the Windows backend only: what every COM object of the program does alike.

#include "platform/win32/Win32.h"

#include <unknwn.h>

// An object behind one COM interface: made with one reference, deleted at its last release, and found by
// IUnknown's identifier and those Answers names.
template <class Interface> class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || Answers(iid)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;
    // The interfaces besides IUnknown that the object is.
    virtual bool Answers(REFIID iid) const = 0;

private:
    ULONG references_ = 1;
};
