/*
 * Turns an OLE drag over a window into a WM_DROPFILES message for its form. DragEnter and Drop
 * look into the data object and keep the finding in files_, because DragOver is given no data
 * object; Answer weighs it with the place and the offered effects. An accepted Drop copies the
 * handle, has its names checked and dispatches the message before it returns.
 */
#include "platform/win32/DropTarget.h"

#include "platform/Form.h"
#include "platform/win32/DropFiles.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/OnDemand.h"

#include <shlobj.h>  // DROPFILES

#include <cstring>

namespace {

FORMATETC FilesFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool HasFiles(IDataObject* data) {
    FORMATETC format = FilesFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

// A copy of the drag's drop handle, with the drop point of this window; the form's handler frees it.
HGLOBAL CopyOfDrop(IDataObject* data, POINT client, bool inClientArea) {
    FORMATETC format = FilesFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return nullptr;
    HGLOBAL copy = nullptr;
    const SIZE_T size = GlobalSize(medium.hGlobal);
    const void* from = GlobalLock(medium.hGlobal);
    // A block too small for the header, or a failed lock or allocation, leaves copy null, which
    // Drop reports as no effect.
    if (from && size >= sizeof(DROPFILES) && (copy = GlobalAlloc(GMEM_MOVEABLE, size))) {
        auto* files = static_cast<DROPFILES*>(GlobalLock(copy));
        std::memcpy(files, from, size);
        files->pt = client;
        files->fNC = !inClientArea;
        GlobalUnlock(copy);
    }
    if (from)
        GlobalUnlock(medium.hGlobal);
    // GetData made the medium the caller's to release; the copy is separate memory and outlives
    // it.
    OnDemand::ReleaseStgMedium(&medium);
    return copy;
}

}  // namespace

// A copy where it may be dropped, else a link; nothing over a place that binds nothing.
DWORD DropTarget::Answer(POINTL at, DWORD offered) const {
    POINT client{at.x, at.y};
    ScreenToClient(window_, &client);
    if (!form_ || !files_ || !form_->DropTargetAt({client.x, client.y}))
        return DROPEFFECT_NONE;
    // Offered copy and link (1 | 4 = 5), the answer is copy; offered move alone (2), it is none.
    if (offered & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    return offered & DROPEFFECT_LINK ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    files_ = HasFiles(data);
    *effect = Answer(at, *effect);
    return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL at, DWORD* effect) {
    *effect = Answer(at, *effect);
    return S_OK;
}

HRESULT DropTarget::DragLeave() {
    files_ = false;
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    files_ = HasFiles(data);
    *effect = Answer(at, *effect);
    // Cleared once Answer has read it, since OLE sends no DragLeave after a Drop.
    files_ = false;
    if (*effect == DROPEFFECT_NONE)
        return S_OK;
    POINT client{at.x, at.y};
    ScreenToClient(window_, &client);
    RECT area;
    GetClientRect(window_, &area);
    const auto drop = static_cast<HDROP>(CopyOfDrop(data, client, PtInRect(&area, client) != FALSE));
    // On refusal WithBindableNames has already finished the drop, so the handle is not freed again
    // here.
    if (!drop || !WithBindableNames(drop)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    TMessage message;
    message.Msg = WM_DROPFILES;
    message.WParam = reinterpret_cast<std::uintptr_t>(drop);
    Fire([this](TMessage& m) { form_->Dispatch(m); }, message);
    return S_OK;
}
