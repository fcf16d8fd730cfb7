/*
 * Forwards calls to functions of the system's libraries through pointers found at run time. Each
 * wrapper keeps its pointer in a static of its own, filled by Find, which gets the module from
 * SystemLibrary. A failed lookup is kept like a good one, so that wrapper gives its fallback for
 * the rest of the run.
 */
#include "platform/win32/OnDemand.h"

#include <cderr.h>

#include <string>

namespace {

// From the system's folder only, never a library of the same name beside the program or in the current folder.
// Loaded for good: the program keeps what it once used.
HMODULE SystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the closing zero; for a buffer too small it is the size
    // needed, and folder holds no usable path.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    // Wrappers of one library each come through here; the loader hands back the module already
    // loaded and only raises its count.
    return LoadLibraryW(path.c_str());
}

// Null when either the library or the function is absent. The step through void (*)() keeps
// compilers from warning about a cast between unlike function types.
template <typename Function> Function Find(const wchar_t* library, const char* name) {
    const HMODULE module = SystemLibrary(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

constexpr const wchar_t* kDialogs = L"comdlg32.dll";
constexpr const wchar_t* kCom = L"ole32.dll";
constexpr const wchar_t* kAutomation = L"oleaut32.dll";
constexpr const wchar_t* kAccessibility = L"oleacc.dll";
constexpr const wchar_t* kShell = L"shell32.dll";

}  // namespace

// Each looks its function up once, at its first call.
#define FOUND(library, function) static const auto found = Find<decltype(&::function)>(library, #function)

BOOL OnDemand::GetOpenFileNameW(OPENFILENAMEW* dialog) {
    // The :: in the macro picks the system's declaration, not this wrapper of the same name, and
    // decltype only reads its type, so no import is linked.
    FOUND(kDialogs, GetOpenFileNameW);
    return found ? found(dialog) : FALSE;
}

BOOL OnDemand::ChooseColorW(CHOOSECOLORW* dialog) {
    FOUND(kDialogs, ChooseColorW);
    return found ? found(dialog) : FALSE;
}

BOOL OnDemand::ChooseFontW(CHOOSEFONTW* dialog) {
    FOUND(kDialogs, ChooseFontW);
    return found ? found(dialog) : FALSE;
}

// Without the library no dialog was shown: the error is that it could not start.
DWORD OnDemand::CommDlgExtendedError() {
    FOUND(kDialogs, CommDlgExtendedError);
    // TOpenDialog::Execute goes round again only on FNERR_BUFFERTOOSMALL, so this code ends its
    // loop.
    return found ? found() : CDERR_INITIALIZATION;
}

bool OnDemand::OleOnThisThread() {
    FOUND(kCom, OleInitialize);
    // Run once for the whole program, not once per thread: the first call must come from the
    // windows' thread. S_FALSE, OLE already set up there, counts as ready.
    static const bool ready = found && SUCCEEDED(found(nullptr));
    return ready;
}

HRESULT OnDemand::RegisterDragDrop(HWND window, IDropTarget* target) {
    FOUND(kCom, RegisterDragDrop);
    return found ? found(window, target) : E_FAIL;
}

HRESULT OnDemand::RevokeDragDrop(HWND window) {
    FOUND(kCom, RevokeDragDrop);
    return found ? found(window) : E_FAIL;
}

void OnDemand::ReleaseStgMedium(STGMEDIUM* medium) {
    FOUND(kCom, ReleaseStgMedium);
    if (found)
        found(medium);
}

HRESULT OnDemand::CoInitializeEx(void* reserved, DWORD model) {
    FOUND(kCom, CoInitializeEx);
    return found ? found(reserved, model) : E_FAIL;
}

void OnDemand::CoUninitialize() {
    FOUND(kCom, CoUninitialize);
    if (found)
        found();
}

void OnDemand::CoTaskMemFree(void* memory) {
    FOUND(kCom, CoTaskMemFree);
    if (found)
        found(memory);
}

BSTR OnDemand::SysAllocString(const OLECHAR* text) {
    FOUND(kAutomation, SysAllocString);
    return found ? found(text) : nullptr;
}

BSTR OnDemand::SysAllocStringLen(const OLECHAR* text, UINT length) {
    FOUND(kAutomation, SysAllocStringLen);
    return found ? found(text, length) : nullptr;
}

HRESULT OnDemand::CreateStdAccessibleObject(HWND window, LONG object, REFIID interfaceId, void** made) {
    FOUND(kAccessibility, CreateStdAccessibleObject);
    if (found)
        return found(window, object, interfaceId, made);
    *made = nullptr;
    return E_FAIL;
}

LRESULT OnDemand::LresultFromObject(REFIID interfaceId, WPARAM wParam, IUnknown* object) {
    FOUND(kAccessibility, LresultFromObject);
    return found ? found(interfaceId, wParam, object) : E_FAIL;
}

UINT OnDemand::DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size) {
    FOUND(kShell, DragQueryFileW);
    return found ? found(drop, index, name, size) : 0;
}

BOOL OnDemand::DragQueryPoint(HDROP drop, POINT* point) {
    FOUND(kShell, DragQueryPoint);
    return found ? found(drop, point) : FALSE;
}

void OnDemand::DragFinish(HDROP drop) {
    FOUND(kShell, DragFinish);
    if (found)
        found(drop);
}

HRESULT OnDemand::SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, wchar_t** path) {
    FOUND(kShell, SHGetKnownFolderPath);
    if (found)
        return found(folder, flags, token, path);
    *path = nullptr;
    // With the pointer null, a caller may still pass it to CoTaskMemFree, which ignores null.
    return E_FAIL;
}

BOOL OnDemand::ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    FOUND(kShell, ShellExecuteExW);
    if (found)
        return found(info);
    // Callers learn the reason from GetLastError, which would otherwise hold a code left by some
    // earlier call.
    SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
