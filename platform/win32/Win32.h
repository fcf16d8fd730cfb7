#pragma once

// Inside the Windows backend only: the system's headers, where the layer's headers can be seen beside them.
//
// The layer gives the forms a few of the system's names (HWND for its own windows, MB_OK, IDYES, SW_HIDE...).
// Here those names are the system's: the layer's headers leave them out, and the constants have the same values
// on both sides. The layer's functions of the same names take the layer's types (TObject*, DropFiles*), so they
// never clash with the system's.

#define QUICKSHELF_SYSTEM_NAMES

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef STRICT
#define STRICT
#endif

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

// Names the system's headers turn into their ANSI or wide forms; the layer has members of these names
// (TApplication::MessageBox), which must keep them.
#undef MessageBox
