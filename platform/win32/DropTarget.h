#pragma once

// Inside the Windows backend only: a form as the target of the system's drag and drop.

#include "platform/win32/Win32.h"

#include "platform/win32/ComObject.h"

#include <ole2.h>

class TForm;

// The form takes a drag of files as a copy, or else a link, never as a move (a source told its files moved
// deletes them), and only where DropTargetAt says; addresses alone are refused. The drop reaches the form as
// the WM_DROPFILES message the system's simple drop sends, its handle a copy of the drag's, with the drop point
// in the window's client coordinates. Returned with one reference; Forget() before the form goes.
class DropTarget : public ComObject<IDropTarget> {
public:
    DropTarget(TForm* form, HWND window) : form_(form), window_(window) {}

    void Forget() { form_ = nullptr; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

private:
    bool Answers(REFIID iid) const override { return iid == IID_IDropTarget; }
    DWORD Answer(POINTL at, DWORD offered) const;

    TForm* form_;
    HWND window_;
    bool files_ = false;  // the drag over the window brings files
};
