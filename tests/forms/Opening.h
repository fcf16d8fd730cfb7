#pragma once

#include "platform/ShellApi.h"

#include <string>

// What the launcher asks the system to start to open a document or a folder the desktop's way, as the process
// starter of the layer records it. Each system has its own way: qt/Opening.cpp, win32/Opening.cpp.
ProcessRequest OpenRequest(const std::string& documentOrFolder);

// A folder name the system allows that a command line would split, quote or expand; it must reach the opener
// whole.
extern const char* const kAwkwardFolderName;
