// The layer's GetSystemMetrics. The system's headers declare one of the same signature, so this file is the one
// of the backend that does not see them.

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
