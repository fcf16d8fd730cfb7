/*
 * Asks the layer for topmost placement, with flags that leave position, size and activation alone.
 */
#include "tests/platform/win32/LayerCalls.h"

#include "platform/Application.h"
#include "platform/WinApi.h"

bool PutStayOnTopFormsOnTop() {
    return SetWindowPos(Application->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}
