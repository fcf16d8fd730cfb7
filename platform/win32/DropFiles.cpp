// The drop handle of WM_DROPFILES is the system's HDROP; the layer's DropFiles* is that handle.

#include "platform/win32/Win32.h"

#include "platform/ShellApi.h"

#include <shlobj.h>  // DROPFILES

#include <cstring>

static HDROP SystemDrop(DropFiles* drop) { return reinterpret_cast<HDROP>(drop); }

unsigned DragQueryFileA(DropFiles* drop, unsigned index, char* buffer, unsigned size) {
    return DragQueryFileA(SystemDrop(drop), index, buffer, size);
}

bool DragQueryPoint(DropFiles* drop, TPoint* point) {
    POINT at{};
    const bool inClientArea = DragQueryPoint(SystemDrop(drop), &at) != FALSE;
    if (point)
        *point = {at.x, at.y};
    return inClientArea;
}

void DragFinish(DropFiles* drop) { DragFinish(SystemDrop(drop)); }

// What the shell hands a window: a DROPFILES block in movable global memory, the names after it, each ended by
// a zero byte and the list by another. A name is never empty: an empty one would end the list.
DropFiles* NewDrop(std::vector<std::string> paths, TPoint point, bool inClientArea) {
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& path : paths)
        bytes += path.size() + 1;
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory)
        return nullptr;
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->pt = {point.x, point.y};
    files->fNC = !inClientArea;
    files->fWide = FALSE;
    char* name = reinterpret_cast<char*>(files) + sizeof(DROPFILES);
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        std::memcpy(name, path.data(), path.size());
        name += path.size() + 1;
    }
    GlobalUnlock(memory);
    return reinterpret_cast<DropFiles*>(memory);
}
