#pragma once

// Inside the Windows backend only: drops as the forms get them.

#include "platform/win32/Win32.h"

// The drop that goes to the form: the same drop when every name in it is one the forms can hold (whole UTF-16,
// so UTF-8) and the shell can open; else null, the drop finished, and the user told of each name that cannot be
// bound once the drop is over: the form is not told of such a drop at all.
HDROP WithBindableNames(HDROP drop);
