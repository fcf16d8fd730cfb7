// The drop handle of WM_DROPFILES is the system's HDROP; the layer's DropFiles* is that handle. Names are read
// in UTF-16 and handed to the forms as UTF-8.

#include "platform/win32/DropFiles.h"

#include "platform/Application.h"
#include "platform/ShellApi.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/OnDemand.h"
#include "platform/win32/ShellNames.h"
#include "platform/win32/Text.h"

#include <shlobj.h>  // DROPFILES

#include <cstring>
#include <optional>
#include <string>

namespace {

HDROP SystemDrop(DropFiles* drop) { return reinterpret_cast<HDROP>(drop); }

std::wstring WideName(HDROP drop, unsigned index) {
    std::wstring name(OnDemand::DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    name.resize(OnDemand::DragQueryFileW(drop, index, name.data(), static_cast<UINT>(name.size())));
    return name;
}

// What the shell hands a window: a DROPFILES block in movable global memory, the names after it in UTF-16, each
// ended by a zero and the list by another. A name is never empty: an empty one would end the list.
HDROP MakeDrop(const std::vector<std::wstring>& names, POINT point, bool inClientArea) {
    size_t bytes = sizeof(DROPFILES) + sizeof(wchar_t);
    for (const std::wstring& name : names)
        bytes += (name.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory)
        return nullptr;
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->pt = point;
    files->fNC = !inClientArea;
    files->fWide = TRUE;
    auto* at = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    for (const std::wstring& name : names) {
        if (name.empty())
            continue;
        std::wmemcpy(at, name.data(), name.size());
        at += name.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace

unsigned DragQueryFileA(DropFiles* drop, unsigned index, char* buffer, unsigned size) {
    const HDROP system = SystemDrop(drop);
    if (index == 0xFFFFFFFFu)
        return OnDemand::DragQueryFileW(system, index, nullptr, 0);
    // A name that is not whole UTF-16 never reaches the forms (WithBindableNames); should one be asked for
    // anyway, it is no name.
    const std::optional<std::string> name = Utf8Of(WideName(system, index));
    if (!name)
        return 0;
    if (!buffer)
        return static_cast<unsigned>(name->size());
    if (size == 0)
        return 0;
    // Cut short, never inside a character.
    std::size_t length = std::min<std::size_t>(name->size(), size - 1);
    if (length < name->size())
        while (length > 0 && (static_cast<unsigned char>((*name)[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, name->data(), length);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}

bool DragQueryPoint(DropFiles* drop, TPoint* point) {
    POINT at{};
    const bool inClientArea = OnDemand::DragQueryPoint(SystemDrop(drop), &at) != FALSE;
    if (point)
        *point = {at.x, at.y};
    return inClientArea;
}

void DragFinish(DropFiles* drop) { OnDemand::DragFinish(SystemDrop(drop)); }

DropFiles* NewDrop(std::vector<std::string> paths, TPoint point, bool inClientArea) {
    std::vector<std::wstring> names;
    for (const std::string& path : paths)
        names.push_back(ShownWide(path));
    return reinterpret_cast<DropFiles*>(MakeDrop(names, POINT{point.x, point.y}, inClientArea));
}

// A drop with such a name, or with a path the shell cannot open, binds nothing, not even its other names: the
// launcher binds the last name of a drop, and would bind another file than the one the user meant. The refusal
// is told from the queue: while the drop is being delivered the source of the drag waits, and a box would keep
// it waiting.
HDROP WithBindableNames(HDROP drop) {
    const unsigned count = OnDemand::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::string> refusals;
    for (unsigned i = 0; i < count; ++i) {
        const std::wstring name = WideName(drop, i);
        if (!Utf8Of(name))
            refusals.push_back(UnrepresentableNameMessage(name));
        else if (BeyondTheShell(name))
            refusals.push_back(BeyondTheShellMessage(name));
    }
    if (refusals.empty())
        return drop;
    for (std::string& message : refusals)
        PostToQueue([message = std::move(message)] {
            Application->MessageBox(message, kNameRefusedCaption, MB_OK | MB_ICONERROR);
        });
    OnDemand::DragFinish(drop);
    return nullptr;
}
