#include "platform/win32/Win32.h"

#include "platform/Form.h"
#include "platform/ShellApi.h"
#include "platform/win32/DropTarget.h"
#include "platform/win32/NativeControl.h"
#include "tests/platform/win32/OnDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a drag brings: files (CF_HDROP), or something else only (an address).
class DragData : public IDataObject {
public:
    explicit DragData(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IUnknown || iid == IID_IDataObject ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return !paths_.empty() && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK
                                                                                                  : DV_E_FORMATETC;
    }
    // Each request gets a drop handle of its own, which its receiver releases.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = reinterpret_cast<HGLOBAL>(NewDrop(paths_, {0, 0}, true));
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::vector<std::string> paths_;
};

// A form that takes drops on its left half only, and keeps what it got.
class HalfTarget : public TForm {
public:
    HalfTarget() : TForm(nullptr) { SetBounds(100, 100, 200, 100); }
    bool DropTargetAt(TPoint point) const override { return point.x < 100; }
    void Dispatch(TMessage& message) override {
        if (message.Msg != WM_DROPFILES)
            return TForm::Dispatch(message);
        auto* drop = reinterpret_cast<DropFiles*>(message.WParam);
        std::string path(DragQueryFileA(drop, 0, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFileA(drop, 0, path.data(), static_cast<unsigned>(path.size())));
        dropped.push_back(path);
        DragQueryPoint(drop, &at);
        DragFinish(drop);
    }
    std::vector<std::string> dropped;
    TPoint at;
};

struct DragOnForm : OnDesktop {
    DragOnForm() { form.Show(); }
    ~DragOnForm() override { target->Release(); }

    POINTL Screen(int x, int y) {
        POINT at{x, y};
        ClientToScreen(WindowOf(&form), &at);
        return {at.x, at.y};
    }

    HalfTarget form;
    DropTarget* target = new DropTarget(&form, WindowOf(&form));
};

// Files are taken as a copy, or else a link, never as a move; nowhere over a place that takes none; and an
// address alone is refused.
TEST_F(DragOnForm, WhatTheFormAnswers) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        DWORD offered;
        int x;
        DWORD answer;
    };
    const Case cases[] = {
        {"copy or move offered", {"C:\\a.txt"}, DROPEFFECT_COPY | DROPEFFECT_MOVE, 50, DROPEFFECT_COPY},
        {"link or move offered", {"C:\\a.txt"}, DROPEFFECT_LINK | DROPEFFECT_MOVE, 50, DROPEFFECT_LINK},
        {"move only", {"C:\\a.txt"}, DROPEFFECT_MOVE, 50, DROPEFFECT_NONE},
        {"where nothing takes it", {"C:\\a.txt"}, DROPEFFECT_COPY, 150, DROPEFFECT_NONE},
        {"an address alone", {}, DROPEFFECT_COPY | DROPEFFECT_LINK, 50, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragData data(c.paths);
        DWORD effect = c.offered;
        EXPECT_EQ(target->DragEnter(&data, 0, Screen(c.x, 20), &effect), S_OK);
        EXPECT_EQ(effect, c.answer);
        effect = c.offered;
        target->DragOver(0, Screen(c.x, 30), &effect);
        EXPECT_EQ(effect, c.answer);
        effect = c.offered;
        target->Drop(&data, 0, Screen(c.x, 40), &effect);
        EXPECT_EQ(effect, c.answer);
    }
    // Only the drops that were taken reached the form, as the message of the system's simple drop.
    EXPECT_EQ(form.dropped, (std::vector<std::string>{"C:\\a.txt", "C:\\a.txt"}));
    EXPECT_EQ(form.at, (TPoint{50, 40}));
}

// A drag that leaves and comes back without files is refused; a form that is going takes nothing.
TEST_F(DragOnForm, AfterLeavingAndWhenTheFormIsGoing) {
    DragData files({"C:\\a.txt"}), address({});
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(&files, 0, Screen(50, 20), &effect);
    target->DragLeave();
    effect = DROPEFFECT_COPY;
    target->DragEnter(&address, 0, Screen(50, 20), &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    target->Forget();
    effect = DROPEFFECT_COPY;
    target->DragEnter(&files, 0, Screen(50, 20), &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    target->Drop(&files, 0, Screen(50, 20), &effect);
    EXPECT_TRUE(form.dropped.empty());
}

}  // namespace
