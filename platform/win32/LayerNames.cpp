// The layer's GetSystemMetrics and HWND_TOPMOST. The system's headers declare a GetSystemMetrics of the same
// signature and an HWND_TOPMOST of their own, so this file is the one of the backend that does not see them.

#include "platform/win32/LayerNames.h"

#include "platform/Screen.h"
#include "platform/WinApi.h"

#ifdef QUICKSHELF_SYSTEM_NAMES
#error "this file defines the layer's names: it must not see the system's"
#endif

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return Screen->Width();
    case SM_CYSCREEN:
        return Screen->Height();
    default:
        return 0;
    }
}

static TObject topmost;
TObject* const HWND_TOPMOST = &topmost;

bool IsLayerTopmost(const TObject* window) { return window == HWND_TOPMOST; }
