#pragma once

// Files dropped from the file manager, and opening a file the way the desktop does.

#include "platform/Control.h"

#include <functional>
#include <string>
#include <vector>

// A drop of local files: WParam of WM_DROPFILES. Released with DragFinish.
struct DropFiles;

// The system's names, with the system's values; the Windows backend's files take them from the system's headers.
#ifndef QUICKSHELF_SYSTEM_NAMES
constexpr unsigned WM_DROPFILES = 0x0233;
using HDROP = DropFiles*;

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
#endif

// With the index 0xFFFFFFFF: the number of files. With a null buffer: the length of that file's path. Otherwise
// copies the path, cut to size - 1 bytes and zero-terminated, and returns the bytes copied.
unsigned DragQueryFileA(DropFiles* drop, unsigned index, char* buffer, unsigned size);
// The drop point in the client coordinates of the window that received the drop; true when inside its client area.
bool DragQueryPoint(DropFiles* drop, TPoint* point);
void DragFinish(DropFiles* drop);

// Makes the drop handle that a WM_DROPFILES message carries.
DropFiles* NewDrop(std::vector<std::string> paths, TPoint point, bool inClientArea);

// Opens a file, folder, program or address as the desktop does (operation "open"). The file is one name: never
// split, never given to a shell, never taken as an option. Returns more than 32 on success; tells the user itself
// when it cannot open it, also when the opener fails after it started.
int ShellExecuteA(TObject* owner, const char* operation, const char* file, const char* parameters,
                  const char* directory, int showCommand);

// A program to start: its path or name (looked up on PATH) and its arguments, all as bytes.
struct ProcessRequest {
    std::string program;
    std::vector<std::string> arguments;
    bool watchExit = false;  // an opener: tell the user when it ends with a failure
    bool operator==(const ProcessRequest&) const = default;
};
// Starts it without a shell; returns an empty text, or why it could not start.
using ProcessStarter = std::function<std::string(const ProcessRequest&)>;
// Tests record what would be started instead of starting it; an empty starter puts the real one back.
void SetProcessStarter(ProcessStarter starter);
