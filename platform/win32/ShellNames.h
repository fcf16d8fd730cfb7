#pragma once

// Inside the Windows backend only: the names the shell opens.

#include "platform/win32/Win32.h"

#include <string>

// The shell takes no path of MAX_PATH characters or more, not even with the \\?\ prefix. Such a path opens by
// its short (8.3) form, which a volume that keeps short names has for it; any other name is given as it is.
std::wstring OpenableName(const std::wstring& name);

// A path of a file or folder that the shell cannot open by any name: MAX_PATH characters or more, in its short
// form too (a volume that keeps no short names, or a path that is long even in short names). It is refused when
// dropped, since a click would only say that the file is not found.
bool BeyondTheShell(const std::wstring& name);

// What the user is told of such a path when it is dropped.
std::string BeyondTheShellMessage(const std::wstring& name);
