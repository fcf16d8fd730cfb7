#pragma once

// The functions of the system's libraries that only later commands use: the common dialogs, COM and the drag and
// drop it serves, the accessibility server and the shell. Each library is loaded at the first call of one of its
// functions, from the system's own folder, so that the start loads only what the first frame needs. Each function
// is the system's of the same name; when the system cannot give it, the call fails as the function reports a
// failure itself (the dialog as not shown, E_FAIL, null...).

#include "platform/win32/Win32.h"

#include <objbase.h>
#include <oleacc.h>
#include <shlobj.h>

namespace OnDemand {

// comdlg32
BOOL GetOpenFileNameW(OPENFILENAMEW* dialog);
BOOL ChooseColorW(CHOOSECOLORW* dialog);
BOOL ChooseFontW(CHOOSEFONTW* dialog);
DWORD CommDlgExtendedError();

// ole32
// OLE set up on this thread, the windows' own, at the first need of it (a drop target, the dialog to open a
// file, whose folder view is the shell's): whether it is.
bool OleOnThisThread();
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
void ReleaseStgMedium(STGMEDIUM* medium);
HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
void CoTaskMemFree(void* memory);

// oleaut32
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);

// oleacc
HRESULT CreateStdAccessibleObject(HWND window, LONG object, REFIID interfaceId, void** made);
LRESULT LresultFromObject(REFIID interfaceId, WPARAM wParam, IUnknown* object);

// shell32
UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, wchar_t** path);
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);

}  // namespace OnDemand
