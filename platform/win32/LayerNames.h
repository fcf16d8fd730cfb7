#pragma once

// Inside the Windows backend only: the layer's own objects of the names the system also has (HWND_TOPMOST),
// for the backend's files, which see the system's under those names.

#include "platform/Types.h"

// Whether a window handle the forms passed is the layer's HWND_TOPMOST.
bool IsLayerTopmost(const TObject* window);
